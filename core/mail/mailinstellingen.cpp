// Mail settings from ALGINST and the installation (see mailinstellingen.h).
#include "core/mail/mailinstellingen.h"

#include "core/settings/datafolders.h"
#include "core/settings/geheimen.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/system/logging.h"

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
    // The presence of the key decides, not its value: a key the user left empty still hides the
    // shipped one. The default is used only when neither file has the key.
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
    // Text that is empty or no number gives 0, so the struct's default port 25 does not survive
    // this line; the POP3 port below works the same way.
    m.smtpPoort = i.smtpPoort().trimmed().toInt();
    m.smtpGebruiker = i.smtpGebruiker();
    m.smtpWachtwoord = i.smtpWachtwoord().trimmed();
    m.authenticeren = i.authenticeren();
    m.smtpTls = i.SMTPMetSSL();
    if (i.kopieenVersturen()) {
        // The copy addresses are numbered from 1 to 3 and gaps are skipped: with only the third
        // filled, the list holds one entry.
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
    // Tells a password that cannot be read from one that was not set: it looks at the stored
    // column itself, and only a filled column for which Leesbaar gives nothing yields a reason.
    // That reason must not be empty, because an empty text means readable, hence the general
    // sentence as fallback.
    const auto onleesbaar = [&dm](const char *kolom) {
        const QString opgeslagen = dm.cdsAlginst->text(kolom);
        if (opgeslagen.isEmpty() || !Leesbaar(opgeslagen).isEmpty())
            return QString();
        const QString reden = geheimen().OnleesbaarReden();
        return reden.isEmpty() ? QStringLiteral("Het opgeslagen wachtwoord is op deze computer niet te lezen.") : reden;
    };
    m.smtpWachtwoordOnleesbaar = onleesbaar("AUTH_WW");
    m.pop3WachtwoordOnleesbaar = onleesbaar("EM_PASSW");
    m.caBestand = installatieWaarde(QStringLiteral("Mail/CaBestand"), QString()).toString();
    m.zelfOndertekendCertificaat = installatieWaarde(QStringLiteral("Mail/ZelfOndertekendToestaan"), QString()).toString().trimmed();
    // An older installation said only yes or no: that names no certificate to trust.
    const QString &ja = m.zelfOndertekendCertificaat;
    // The name ja refers to the field itself, so the comparisons must come before the clear.
    // "True" logs a warning and is cleared, "false" is cleared silently, and any other text stays
    // as the certificate file.
    if (ja.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || ja.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        if (ja.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            platform::Log::warning(platform::LogChannel::Mail,
                                   QStringLiteral("[Mail] ZelfOndertekendToestaan noemt geen certificaat: een zelfondertekende mailserver "
                                                  "wordt alleen vertrouwd met zijn eigen certificaatbestand"));
        m.zelfOndertekendCertificaat.clear();
    }
    m.leverancierAdres = installatieWaarde(QStringLiteral("Mail/LeverancierAdres"), QString()).toString();
    return m;
}

} // namespace core
