#pragma once
// The one road a stored message takes out of the program: the file in the
// outgoing folder, the mail, and then the marks that say it went, all marks
// in one transaction. Every send path (the send run, the resend commands, the
// removal message, clock transactions, order responses, invoices) goes
// through here, so each reports the same way: sent, or not sent with the
// writer's or the server's reason.
#include "core/mail/mailinstellingen.h"
#include "platform/actions/uitkomsten.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace deliverynotes {

struct UitgaandBericht {
    QString wat;       // how the report names it: "EAB 12"
    QByteArray inhoud; // the bytes of the file, in the character set the message declares
    QString bestand;   // the full path in the outgoing folder
    QString adres;
    QString cc;
    QString onderwerp;
    QString bcc{};             // a blind copy; empty for none
    // With a text the mail carries it, and the file as an attachment of
    // type `bijlageType` (an invoice PDF); without, the file is the mail.
    QStringList tekst{};
    QByteArray bijlageType{};
};

// Writes the file (making its folder), mails it and, only when the mail
// went, runs `markeer` inside one transaction on connection `verbinding`
// (the central module's, whose database `markeer` writes in).
// A failing mark (a refused statement, or a platform::SqlFout `markeer`
// throws with its reason) is rolled back and reported with that reason: the
// message then counts as not sent, so the next run offers it again. A silent
// abort inside `markeer` (the action was stopped) rolls back and ends the
// action.
platform::ItemUitkomst VerstuurBericht(const core::MailInstellingen &instellingen, const UitgaandBericht &bericht,
                                   const QString &verbinding, const std::function<void()> &markeer,
                                   const QDateTime &moment = QDateTime::currentDateTime());

// The same road for a message its writer has put in the outgoing folder
// already (`bericht.bestand`; `inhoud` is not used).
platform::ItemUitkomst VerstuurGeschrevenBericht(const core::MailInstellingen &instellingen, const UitgaandBericht &bericht,
                                             const QString &verbinding, const std::function<void()> &markeer,
                                             const QDateTime &moment = QDateTime::currentDateTime());

} // namespace deliverynotes
