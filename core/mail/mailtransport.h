#pragma once
// Mail over SMTP (STARTTLS when the settings ask) and POP3 (TLS from the
// first byte when the settings ask), through libcurl. Server certificates
// are always checked; a self-signed server passes only by its own
// certificate, named in the installation's settings. Every wait
// for a server is bounded by the settings' time limit. Passwords travel as
// options and never reach the log.
//
// Failures to connect, log in or transfer are thrown as MailFout, except
// where a routine says it reports them itself.
#include "core/mail/mailbericht.h"
#include "core/mail/mailinstellingen.h"
#include "platform/actions/uitkomsten.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace platform {
class Dialogs;
}

namespace core {

class MailFout : public std::runtime_error {
public:
    explicit MailFout(const QString &melding)
        : std::runtime_error(melding.toStdString())
    {
    }
};

// The stored password cannot be read on this workstation (its key file is
// missing or another one): nothing was sent to the server.
class GeenSleutel : public MailFout {
public:
    using MailFout::MailFout;
};

// Sends a composed mail text to the recipients (To, Cc and blind copies).
void VerstuurMail(const MailInstellingen &instellingen, const QStringList &ontvangers, const QByteArray &tekst);

// A message file as mail to `aan` (blind copies as the settings say, plus
// `extraCc` as carbon copy when given). An empty address is refused, and a
// failure to connect or send reported, by MailFout with the reason ("emailadres
// niet opgegeven. Versturen is niet mogelijk.").
void MailBestandVersturen(const MailInstellingen &instellingen, const QString &bestand, const QString &aan,
                          const QString &onderwerp, const QString &extraCc = {},
                          const QDateTime &moment = QDateTime::currentDateTime());

// Sends a received mail on to the supplier's mailbox, then a second mail
// with the lines that describe the original. Errors are thrown.
void MailDoorsturenNaarLeverancier(const MailInstellingen &instellingen, const MailBericht &mail,
                                   const QString &onderwerpBegin,
                                   const QDateTime &moment = QDateTime::currentDateTime());

// One POP3 session: the message numbers stay the same for its lifetime, and
// deletions become final when it ends (QUIT).
class Pop3Sessie {
public:
    // Logs in; MailFout when it cannot.
    explicit Pop3Sessie(const MailInstellingen &instellingen);
    ~Pop3Sessie();
    Pop3Sessie(const Pop3Sessie &) = delete;
    Pop3Sessie &operator=(const Pop3Sessie &) = delete;

    // Message number and unique id of every mail on the server.
    QList<QPair<int, QString>> Uidl();
    QByteArray Ophalen(int nummer);
    void Verwijderen(int nummer);

private:
    QByteArray opdracht(const QByteArray &pad, const QByteArray &commando, bool zonderAntwoord = false);

    struct Curl;
    std::unique_ptr<Curl> m_curl;
    MailInstellingen m_instellingen;
};

// Fills `ids` with the server's unique ids and answers whether they differ,
// joined by commas, from `vorige`. Errors are thrown.
bool MailboxGewijzigd(const MailInstellingen &instellingen, const QString &vorige, QStringList &ids);

// Every mail on the server, header and content, with the unique ids in
// `ids`; nothing is deleted. A mail without message id gets the one
// Get_MessageID makes. Errors are reported through `dialogs` ("Fout bij
// ophalen van mail. Controleer uw account-instellingen" and the reason); the
// mails fetched so far are kept.
QList<MailBericht> MailsOphalen(platform::Dialogs &dialogs, const MailInstellingen &instellingen, QStringList &ids);

// The mail with this unique id, fetched whole again. Errors are thrown,
// also when the server no longer holds it.
MailBericht MailOphalen(const MailInstellingen &instellingen, const QString &uidl);

// Deletes the mails whose server unique id (UIDL) is in `uidls`: exactly
// those mails, also when another mail has the same message id. One outcome
// per unique id (the item is the id): deleted, or not with the server's
// reason (a server that cannot be reached fails them all; a single failed
// deletion does not stop the others). Each failure is also logged.
platform::Uitkomsten MailsVerwijderen(const MailInstellingen &instellingen, const QStringList &uidls);

} // namespace core
