#pragma once
// The rules of the general settings form that hold no window: the carrier
// letter of an auction, the mail providers, the standard EDI addresses of
// the auctions, and the two image-bank accounts the form shows.
#include "core/helpers/utype.h"

#include <QList>
#include <QString>

#include <utility>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

// One letter per auction holds the carriers in use: A/a Danish containers,
// N/n trolleys, S/s both; a capital says "geen" is ticked too.
struct Vervoerders {
    bool deens = false;
    bool stapel = false;
    bool geen = false;
    friend bool operator==(const Vervoerders &, const Vervoerders &) = default;
};
Vervoerders VervoerdersUitLetter(const QString &letter); // empty counts as "S"
QString LetterUitVervoerders(const Vervoerders &vervoerders);

struct MailProvider {
    QString naam;
    QString smtp;
    QString pop3; // empty: the provider offers no POP3
    int smtpPoort = 25;
    int pop3Poort = 110;
    bool tls = false; // also: authentication required for sending
};
// The fixed list; entry 0 is empty.
const QList<MailProvider> &MailProviders();

// The auctions' standard EDI addresses, installation settings of the group
// [Veiling] in "Standaardinstellingen.ini" (the subject is always "FLOWAV;QUB").
struct EdiStandaard {
    QString naaldwijk;
    QString rijnsburg;
    QString eelde;
    QString rheinMaas;
    QString aalsmeer;
    QString plantion;
    QString ai2;
    QString onderwerp = QStringLiteral("FLOWAV;QUB");
};
EdiStandaard EdiStandaardAdressen();

// The settings columns that "Default" of an auction fills, each with its
// standard value from `s`; a new settings row gets the same values.
QList<std::pair<const char *, QString>> EdiStandaardWaarden(TVeiling veiling, const EdiStandaard &s);

// The supplier's test mailbox ([Mail] TestAdres) and the Plantion image
// bank's default password ([Beeldbank] PlantionWachtwoord).
QString LeverancierTestAdres();
QString PlantionStandaardWachtwoord();

// The fields of the two image-bank accounts the form shows.
struct BeeldbankVelden {
    QString ean1;
    QString login1;
    QString wachtwoord1;
    QString ean2;
    QString wachtwoord2; // empty when it is the default
};
// Checks and repairs the accounts as the form opens (account 1 the
// FloraHolland bank "F", account 2 the Plantion bank "P", made when missing)
// and returns their fields; what was wrong is told through `dialogs`.
BeeldbankVelden BeeldbankAccountsOpenen(TDM &dm, platform::Dialogs &dialogs);
// Stores the fields; an empty Plantion password stores the default.
void BeeldbankAccountsBewaren(TDM &dm, const BeeldbankVelden &velden, platform::Dialogs &dialogs);

} // namespace core
