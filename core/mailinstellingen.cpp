// Mail settings from ALGINST and the installation (see mailinstellingen.h).
#include "core/mailinstellingen.h"

#include "core/datafolders.h"
#include "core/dm.h"
#include "platform/dataset.h"
#include "platform/field.h"

#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {

// Reads from the record `cdsAlginst` stands on at the moment of the call, so `DM` must exist
// before any settings are asked for.
QString veld(const char *naam)
{
    return DM->cdsAlginst->fieldByName(QString::fromLatin1(naam)).asString();
}

// The user's own value first, else the one the installation ships.
QVariant installatieWaarde(const QString &sleutel, const QVariant &standaard)
{
    const QSettings eigen(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + QStringLiteral("/Tulvermark/mail.ini"),
                          QSettings::IniFormat);
    // Tests for the key rather than for a value: a key that is present but empty in the user's
    // file still overrides the installation's one.
    if (eigen.contains(sleutel))
        return eigen.value(sleutel);
    // The folder and file name are joined without a separator, so `ProgrammaMap` has to end in
    // one.
    const QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return ini.value(sleutel, standaard);
}

} // namespace

MailInstellingen MailInstellingenUitAlginst()
{
    MailInstellingen m;
    m.vanAdres = veld("EM_ADRES").trimmed();
    m.vanNaam = veld("NAAM").trimmed();
    m.smtpHost = veld("SNMTP_HOST").trimmed();
    // Text that is not a whole number gives 0, and so does an empty field: "587" becomes 587,
    // "abc" becomes 0.
    m.smtpPoort = veld("SNMTP_PORT").trimmed().toInt();
    m.smtpGebruiker = veld("EM_ID");
    m.smtpWachtwoord = veld("AUTH_WW").trimmed();
    m.authenticeren = veld("AUTHENT").trimmed() == QStringLiteral("J");
    m.smtpTls = DM->SMTPMetSSL();
    // Without "J" the list stays empty, even if addresses are filled in. With it, blank fields are
    // skipped: CC_1 and CC_3 filled gives two entries, in that order.
    if (veld("EMAIL_CC").trimmed() == QStringLiteral("J")) {
        for (const char *cc : {"CC_1", "CC_2", "CC_3"}) {
            const QString adres = veld(cc).trimmed();
            if (!adres.isEmpty())
                m.blindeKopieen << adres;
        }
    }
    m.pop3Host = veld("POP3_HOST").trimmed();
    m.pop3Poort = veld("POP3_PORT").trimmed().toInt();
    m.pop3Gebruiker = veld("EM_ID_HAAL");
    m.pop3Wachtwoord = veld("EM_PASSW");
    m.pop3Tls = DM->POP3MetSSL();
    m.ontvangenMap = veld("DIR3").trimmed();
    // These last three come from the ini files instead of ALGINST; a key found in neither file
    // gives an empty text or false.
    m.caBestand = installatieWaarde(QStringLiteral("Mail/CaBestand"), QString()).toString();
    m.zelfOndertekendToestaan = installatieWaarde(QStringLiteral("Mail/ZelfOndertekendToestaan"), false).toBool();
    m.leverancierAdres = installatieWaarde(QStringLiteral("Mail/LeverancierAdres"), QString()).toString();
    return m;
}

} // namespace core
