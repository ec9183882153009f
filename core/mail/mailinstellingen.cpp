// Mail settings from ALGINST and the installation (see mailinstellingen.h).
#include "core/mail/mailinstellingen.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {

QString veld(TDM &dm, const char *naam)
{
    return dm.cdsAlginst->fieldByName(QString::fromLatin1(naam)).asString();
}

// The user's own value first, else the one the installation ships.
QVariant installatieWaarde(const QString &sleutel, const QVariant &standaard)
{
    const QSettings eigen(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + QStringLiteral("/Tulvermark/mail.ini"),
                          QSettings::IniFormat);
    if (eigen.contains(sleutel))
        return eigen.value(sleutel);
    const QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return ini.value(sleutel, standaard);
}

} // namespace

MailInstellingen MailInstellingenUitAlginst(TDM &dm)
{
    MailInstellingen m;
    m.vanAdres = veld(dm, "EM_ADRES").trimmed();
    m.vanNaam = veld(dm, "NAAM").trimmed();
    m.smtpHost = veld(dm, "SNMTP_HOST").trimmed();
    m.smtpPoort = veld(dm, "SNMTP_PORT").trimmed().toInt();
    m.smtpGebruiker = veld(dm, "EM_ID");
    m.smtpWachtwoord = veld(dm, "AUTH_WW").trimmed();
    m.authenticeren = veld(dm, "AUTHENT").trimmed() == QStringLiteral("J");
    m.smtpTls = dm.SMTPMetSSL();
    if (veld(dm, "EMAIL_CC").trimmed() == QStringLiteral("J")) {
        for (const char *cc : {"CC_1", "CC_2", "CC_3"}) {
            const QString adres = veld(dm, cc).trimmed();
            if (!adres.isEmpty())
                m.blindeKopieen << adres;
        }
    }
    m.pop3Host = veld(dm, "POP3_HOST").trimmed();
    m.pop3Poort = veld(dm, "POP3_PORT").trimmed().toInt();
    m.pop3Gebruiker = veld(dm, "EM_ID_HAAL");
    m.pop3Wachtwoord = veld(dm, "EM_PASSW");
    m.pop3Tls = dm.POP3MetSSL();
    m.ontvangenMap = veld(dm, "DIR3").trimmed();
    m.caBestand = installatieWaarde(QStringLiteral("Mail/CaBestand"), QString()).toString();
    m.zelfOndertekendToestaan = installatieWaarde(QStringLiteral("Mail/ZelfOndertekendToestaan"), false).toBool();
    m.leverancierAdres = installatieWaarde(QStringLiteral("Mail/LeverancierAdres"), QString()).toString();
    return m;
}

} // namespace core
