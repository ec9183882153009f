// Mail settings from ALGINST and the installation (see mailinstellingen.h).
#include "core/mail/mailinstellingen.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {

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
    const Instellingen i = dm.instellingen();
    MailInstellingen m;
    m.vanAdres = i.mailAdres().trimmed();
    m.vanNaam = i.naam().trimmed();
    m.smtpHost = i.smtpHost().trimmed();
    m.smtpPoort = i.smtpPoort().trimmed().toInt();
    m.smtpGebruiker = i.smtpGebruiker();
    m.smtpWachtwoord = i.smtpWachtwoord().trimmed();
    m.authenticeren = i.authenticeren();
    m.smtpTls = i.SMTPMetSSL();
    if (i.kopieenVersturen()) {
        for (int nummer = 1; nummer <= 3; ++nummer) {
            const QString adres = i.kopieAdres(nummer).trimmed();
            if (!adres.isEmpty())
                m.blindeKopieen << adres;
        }
    }
    m.pop3Host = i.pop3Host().trimmed();
    m.pop3Poort = i.pop3Poort().trimmed().toInt();
    m.pop3Gebruiker = i.pop3Gebruiker();
    m.pop3Wachtwoord = i.pop3Wachtwoord();
    m.pop3Tls = i.POP3MetSSL();
    m.ontvangenMap = i.ontvangenMap().trimmed();
    m.caBestand = installatieWaarde(QStringLiteral("Mail/CaBestand"), QString()).toString();
    m.zelfOndertekendToestaan = installatieWaarde(QStringLiteral("Mail/ZelfOndertekendToestaan"), false).toBool();
    m.leverancierAdres = installatieWaarde(QStringLiteral("Mail/LeverancierAdres"), QString()).toString();
    return m;
}

} // namespace core
