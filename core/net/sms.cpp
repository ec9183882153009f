/*
 * Builds a form-encoded text message, posts it through libcurl and turns the gateway's reply into
 * a result code with a Dutch reason. The alert path reads the account from ALGINST, decrypts its
 * password, sends to the address from the ini file and logs a result other than 1. The password is
 * checked first, then the address, and only after that is libcurl started, so a refused text
 * causes no network traffic. Reading and saving the account share three columns, which must have
 * been added before an account can be saved.
 */
#include "core/net/sms.h"

#include "core/net/curlreden.h"
#include "core/net/curlstart.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/settings/geheimen.h"
#include "core/net/veiligadres.h"
#include "platform/system/logging.h"

#include <QSettings>
#include <QSqlRecord>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace core {

namespace {

// The sleutel is looked up in the [Sms] group. A missing file or key gives an empty string, which
// VeiligAdres later refuses because it has no host.
QString smsInstelling(const QString &sleutel)
{
    const QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("Sms/") + sleutel).toString();
}

// libcurl may call this several times for one reply, so the pieces are appended. Returning any
// other count than it was given would end the transfer with a write error.
size_t bewaar(char *data, size_t grootte, size_t aantal, void *doel)
{
    static_cast<QByteArray *>(doel)->append(data, qsizetype(grootte * aantal));
    return grootte * aantal;
}

// Lets the unique_ptr in SendSms release the handle on every return path.
struct CurlVrij {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};

} // namespace

QString SmsVerzendadres()
{
    return smsInstelling(QStringLiteral("Verzendadres"));
}

QString SmsAccountpagina()
{
    return smsInstelling(QStringLiteral("Accountpagina"));
}

// Each value is percent-encoded as UTF-8, so a '&' or '=' inside a password or text cannot start a
// new field: the text "a&b c" becomes BODY=a%26b%20c.
QByteArray BuildSmsVerzoek(const SmsAccount &account, const QString &tekst)
{
    QByteArray inhoud;
    const auto zet = [&inhoud](const char *sleutel, const QString &waarde) {
        if (!inhoud.isEmpty())
            inhoud += '&';
        inhoud += QByteArray(sleutel) + '=' + QUrl::toPercentEncoding(waarde);
    };
    zet("OPERATION", QStringLiteral("send"));
    zet("USERNAME", account.gebruiker);
    zet("PASSWORD", account.wachtwoord);
    zet("DESTINATION", account.bestemming);
    zet("SENDER", account.afzender);
    zet("BODY", tekst);
    return inhoud;
}

// The brackets are part of each marker, so a code matches only as a whole: "<r>120</r>" gives 120,
// while "<r>101</r>" does not count as 01 and gives -1.
int SmsResultaat(const QString &antwoord)
{
    const auto bevat = [&antwoord](const char *teken) { return antwoord.indexOf(QLatin1String(teken), 1) >= 1; };
    if (bevat(">01<"))
        return 1;
    if (bevat(">100<"))
        return 100;
    if (bevat(">110<"))
        return 110;
    if (bevat(">120<"))
        return 120;
    return -1;
}

SmsUitkomst SendSms(const QString &adres, const SmsAccount &account, const QString &tekst)
{
    const auto uitkomst = [](int resultaat, const QString &waarom) { return SmsUitkomst{resultaat, waarom}; };
    if (account.wachtwoord.isEmpty())
        return uitkomst(0, QStringLiteral("Er is geen wachtwoord opgegeven."));
    // An empty address, as from a missing ini setting, also ends here.
    if (!VeiligAdres(adres)) {
        const QString waarom = QStringLiteral("Het wachtwoord gaat alleen over https, niet naar ") + adres;
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("SMS niet verstuurd: ") + waarom);
        return uitkomst(-1, waarom);
    }
    zorgVoorCurl();
    std::unique_ptr<CURL, CurlVrij> curl(curl_easy_init());
    if (!curl)
        return uitkomst(-1, QStringLiteral("De verbinding met de SMS-dienst kon niet worden opgezet."));
    const QByteArray url = adres.toUtf8();
    // Must stay alive until curl_easy_perform returns: libcurl keeps only the pointer given as
    // CURLOPT_POSTFIELDS, not a copy.
    const QByteArray inhoud = BuildSmsVerzoek(account, tekst);
    QByteArray antwoord;
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, inhoud.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(inhoud.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &bewaar);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &antwoord);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    // Covers the whole exchange, connecting included: a connection that takes 8 seconds leaves 12
    // for the answer.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
    // Keeps libcurl from using signals for its timeouts, which do not go together with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        const QString waarom = QStringLiteral("De SMS-dienst is niet bereikt: ") + core::CurlReden(code);
        platform::Log::warning(platform::LogChannel::General,
                               QStringLiteral("SMS niet verstuurd: %1 (%2)").arg(waarom, QString::fromUtf8(curl_easy_strerror(code))));
        return uitkomst(-1, waarom);
    }
    // The HTTP status is not looked at; an error page without a known marker ends as -1, like any
    // other unknown reply.
    const int resultaat = SmsResultaat(QString::fromUtf8(antwoord));
    if (resultaat == 1)
        return uitkomst(1, QString());
    if (resultaat == -1)
        return uitkomst(-1, QStringLiteral("Het antwoord van de SMS-dienst is niet herkend."));
    return uitkomst(resultaat, QStringLiteral("De SMS-dienst weigert de aanvraag (code %1).").arg(resultaat));
}

std::optional<SmsAccount> SmsAccountUitAlginst(TDM &dm)
{
    std::vector<QSqlRecord> rijen;
    try {
        rijen = platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select SMS_USER, SMS_WW, SMS_TEL from ALGINST")).rijen();
    } catch (const platform::SqlFout &) {
        // An older database without the account's columns: no account (the
        // reason is in the SQL log).
        return std::nullopt;
    }
    if (rijen.empty())
        return std::nullopt;
    // Only the first row counts. The value indexes below follow the column order of the select.
    const QSqlRecord &rij = rijen.front();
    const QString nummer = rij.value(2).toString();
    return SmsAccount{rij.value(0).toString(), geheimen().Ontsleutel(rij.value(1).toString()), nummer, nummer};
}

void VoegSmsKolommenToe(TDM &dm)
{
    dm.ExecSQL(QStringLiteral("alter table alginst add sms_user VARCHAR(100)"));
    dm.ExecSQL(QStringLiteral("alter table alginst add sms_ww   VARCHAR(200)"));
    dm.ExecSQL(QStringLiteral("alter table alginst add sms_tel  VARCHAR(100)"));
}

// The updates have no where clause, so every row of ALGINST gets the account. They insert nothing:
// an empty table stays empty.
void BewaarSmsAccount(TDM &dm, const SmsAccount &account)
{
    // Bound values: the password must not reach the SQL log.
    const QList<std::pair<QString, QString>> kolommen{
        {QStringLiteral("SMS_USER"), account.gebruiker},
        {QStringLiteral("SMS_WW"), geheimen().Versleutel(account.wachtwoord)},
        {QStringLiteral("SMS_TEL"), account.afzender},
    };
    // Only the column name, from the fixed list above, goes into the statement's text; the value
    // is bound to the question mark.
    for (const auto &[kolom, waarde] : kolommen)
        dm.ExecSQL(QStringLiteral("update ALGINST set %1 = ?").arg(kolom), {waarde});
}

// Blocks the caller while SendSms runs, which can take up to its 20-second limit.
void SmsAlert(TDM &dm, const QString &tekst)
{
    const std::optional<SmsAccount> account = SmsAccountUitAlginst(dm);
    if (!account || account->wachtwoord.isEmpty())
        return;
    const int resultaat = SendSms(SmsVerzendadres(), *account, tekst).resultaat;
    if (resultaat != 1)
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("SMS-melding niet aangenomen (%1)").arg(resultaat));
}

} // namespace core
