// SMTP and POP3 through libcurl (see mailtransport.h).
#include "core/mail/mailtransport.h"

#include "core/net/curlreden.h"
#include "core/net/curlstart.h"
#include "core/mail/mailopmaak.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// Closes the connection the handle still holds along with the handle; for POP3 that is the moment
// QUIT is sent.
struct CurlVrijgeven {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
using CurlPtr = std::unique_ptr<CURL, CurlVrijgeven>;

struct LijstVrijgeven {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using LijstPtr = std::unique_ptr<curl_slist, LijstVrijgeven>;

// libcurl calls this for each piece that arrives, so one reply can take several calls. It takes a
// return value below the size offered as a failed write and stops the transfer.
size_t ontvang(char *data, size_t grootte, size_t aantal, void *doel)
{
    static_cast<QByteArray *>(doel)->append(data, qsizetype(grootte * aantal));
    return grootte * aantal;
}

struct Verzendbron {
    QByteArray tekst;
    qsizetype positie = 0;
};

// Hands libcurl the next piece of the text. With a buffer of 16384 bytes, a text of 40000 goes out
// as 16384, 16384 and 7232; the next call gives 0, which tells libcurl the text is complete.
size_t lever(char *buffer, size_t grootte, size_t aantal, void *bron)
{
    auto *b = static_cast<Verzendbron *>(bron);
    const qsizetype stuk = qMin(qsizetype(grootte * aantal), b->tekst.size() - b->positie);
    memcpy(buffer, b->tekst.constData() + b->positie, size_t(stuk));
    b->positie += stuk;
    return size_t(stuk);
}

// What every connection shares: credentials as options (never in the
// address), certificate checks, bounded waits.
void basisOpties(CURL *c, const MailInstellingen &m, const QByteArray &gebruiker, const QByteArray &wachtwoord,
                 char *foutBuffer)
{
    const long seconden = long(m.tijdslimiet.count());
    // An empty user name sets no credentials; VerstuurMail passes one when the settings ask for no
    // login.
    if (!gebruiker.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, gebruiker.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, wachtwoord.constData());
    }
    // A self-signed server is trusted by its own certificate, in place of an
    // authority file; the system's authorities stay trusted beside it, and
    // the peer and its name are checked either way.
    const QString vertrouwd = m.zelfOndertekendCertificaat.isEmpty() ? m.caBestand : m.zelfOndertekendCertificaat;
    if (!vertrouwd.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(vertrouwd).constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconden);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconden);
    // Less than 1 byte a second for the whole limit ends the transfer, so a large mail may take
    // longer than the limit as long as data keeps moving.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconden);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutBuffer);
}

// Why a transfer failed, in Dutch; libcurl's own words go to the log.
QString reden(CURLcode code, const char *foutBuffer)
{
    Log::warning(LogChannel::Mail, QString::fromUtf8(foutBuffer[0] ? foutBuffer : curl_easy_strerror(code)));
    QString tekst = core::CurlReden(code);
    // A self-signed server is trusted by its own certificate: say where that is named.
    if (code == CURLE_PEER_FAILED_VERIFICATION)
        tekst += QStringLiteral(" (een zelfondertekende mailserver wordt vertrouwd als zijn eigen certificaat (PEM-bestand) genoemd is bij "
                                "ZelfOndertekendToestaan in de groep [Mail] van Standaardinstellingen.ini)");
    return tekst;
}

// Keeps the server's last refusal (a 4xx or 5xx reply line; never what the
// client sends, so no password), for the reason of a failure.
int bewaarWeigering(CURL *, curl_infotype soort, char *data, size_t lengte, void *doel)
{
    // Each later refusal replaces the one before. "550 Mailbox unavailable" is kept without its
    // line end; a reply such as "250 OK" is passed over.
    if (soort == CURLINFO_HEADER_IN && lengte > 0 && (data[0] == '4' || data[0] == '5'))
        *static_cast<QByteArray *>(doel) = QByteArray(data, qsizetype(lengte)).trimmed();
    return 0;
}

// The address as the SMTP commands take it, between angle brackets. Line breaks are dropped,
// because one inside would end the command and start another.
QByteArray kaalAdres(const QString &adres)
{
    QString a = adres.trimmed();
    a.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return '<' + a.toUtf8() + '>';
}

} // namespace

void VerstuurMail(const MailInstellingen &m, const QStringList &ontvangers, const QByteArray &tekst)
{
    // Without a server the transport would only say its URL is malformed.
    if (m.smtpHost.trimmed().isEmpty())
        throw MailFout(QStringLiteral("Versturen niet mogelijk: er is geen mailserver (SMTP) ingesteld. Vul de mailserver in bij de "
                                      "algemene instellingen."));
    // Checked before any connection is made, and only when the settings ask for a login: without
    // one an unreadable password does not matter.
    if (m.authenticeren && !m.smtpWachtwoordOnleesbaar.isEmpty())
        throw GeenSleutel(QStringLiteral("Versturen niet mogelijk: ") + m.smtpWachtwoordOnleesbaar);
    zorgVoorCurl();
    Log::info(LogChannel::Mail, QStringLiteral("SMTP %1:%2 gebruiker %3%4, naar %5")
                                    .arg(m.smtpHost)
                                    .arg(m.smtpPoort)
                                    .arg(m.authenticeren ? m.smtpGebruiker : QStringLiteral("(geen)"),
                                         m.smtpTls ? QStringLiteral(" met STARTTLS") : QString(),
                                         ontvangers.join(QStringLiteral(", "))));
    CurlPtr curl(curl_easy_init());
    if (!curl)
        throw MailFout(QStringLiteral("SMTP niet beschikbaar: libcurl start niet"));
    CURL *c = curl.get();
    char fout[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + m.smtpHost.toUtf8() + ':' + QByteArray::number(m.smtpPoort);
    const QByteArray gebruiker = m.authenticeren ? m.smtpGebruiker.toUtf8() : QByteArray();
    const QByteArray wachtwoord = m.smtpWachtwoord.toUtf8();
    basisOpties(c, m, gebruiker, wachtwoord, fout);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    if (m.authenticeren)
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, so with smtpTls
    // on, the login does not go over an open line.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(m.smtpTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    const QByteArray van = kaalAdres(m.vanAdres);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, van.constData());
    curl_slist *lijst = nullptr;
    for (const QString &ontvanger : ontvangers)
        lijst = curl_slist_append(lijst, kaalAdres(ontvanger).constData());
    const LijstPtr rcpt(lijst);
    // These are the addresses the server delivers to; the To and Cc lines in the text play no part
    // in that. libcurl stops at a refused recipient, so one wrong address fails the whole mail.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    // The text must already have CR LF line ends, since libcurl is not asked to convert them here.
    // It does double a dot at the start of a line by itself.
    Verzendbron bron{tekst};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &lever);
    curl_easy_setopt(c, CURLOPT_READDATA, static_cast<void *>(&bron));
    // With a recipient list, UPLOAD is what makes libcurl send a mail instead of only asking the
    // server about the addresses.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    QByteArray weigering;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &bewaarWeigering);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, static_cast<void *>(&weigering));
    // Without VERBOSE libcurl does not call the debug function, and weigering would stay empty.
    // With the function set, the talk with the server is not printed to stderr.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        QString melding = QStringLiteral("Versturen via %1 mislukt: %2").arg(m.smtpHost, reden(code, fout));
        // A refusal carries the server's own words.
        if (!weigering.isEmpty())
            melding += QStringLiteral(" (%1)").arg(QString::fromUtf8(weigering));
        Log::error(LogChannel::Mail, melding);
        throw MailFout(melding);
    }
    Log::info(LogChannel::Mail, QStringLiteral("Verstuurd (%1 bytes)").arg(tekst.size()));
}

void MailBestandVersturen(const MailInstellingen &m, const QString &bestand, const QString &aan,
                          const QString &onderwerp, const QString &extraCc, const QDateTime &moment)
{
    if (aan.trimmed().isEmpty())
        throw MailFout(QStringLiteral("emailadres niet opgegeven. Versturen is niet mogelijk."));
    QFile bron(bestand);
    if (!bron.open(QIODevice::ReadOnly))
        throw MailFout(QStringLiteral("Kan %1 niet lezen: %2").arg(bestand, bron.errorString()));
    // Filled by position, in the order of the fields in MailKop: sender address, name, reply
    // address, recipients, cc, subject, date. A field added or moved there must be followed here.
    MailKop kop{m.vanAdres, m.vanNaam, {}, {aan.trimmed()}, {}, onderwerp, moment};
    if (!extraCc.trimmed().isEmpty())
        kop.cc << extraCc.trimmed();
    const QByteArray tekst = BestandsmailTekst(kop, QFileInfo(bestand).fileName(), TekstRegels(bron.readAll()));
    // Blind copies join only here, in the list of recipients; the text is already composed and
    // does not show them.
    VerstuurMail(m, kop.aan + kop.cc + m.blindeKopieen, tekst);
}

void MailDoorsturenNaarLeverancier(const MailInstellingen &m, const MailBericht &mail, const QString &onderwerpBegin,
                                   const QDateTime &moment)
{
    if (m.leverancierAdres.trimmed().isEmpty())
        throw MailFout(QStringLiteral("Geen adres van de leverancier ingesteld"));
    const QStringList info = OrigineelBerichtInfo(mail);
    const QStringList aan{m.leverancierAdres.trimmed()};
    const MailKop kop{m.vanAdres, m.vanNaam, {}, aan, {}, onderwerpBegin + QLatin1Char('(') + mail.onderwerp + QLatin1Char(')'), moment};
    VerstuurMail(m, aan, DoorgestuurdeMailTekst(kop, mail.ruw));
    const MailKop infoKop{m.vanAdres, m.vanNaam, {}, aan, {}, QStringLiteral("Kwekerinfo bij vorige mail"), moment};
    // Reached only when the first mail was sent, since VerstuurMail throws otherwise. When this
    // one fails, the first has already gone out.
    VerstuurMail(m, aan, TekstmailTekst(infoKop, info));
}

// ---- POP3 --------------------------------------------------------------------

struct Pop3Sessie::Curl {
    // One handle for the whole session: libcurl keeps its connection open between transfers, and
    // with it the login, the message numbers and the marks for deletion.
    CurlPtr handle;
    QByteArray basis; // "pop3://host:port" or "pop3s://host:port"
    QByteArray gebruiker;
    QByteArray wachtwoord;
    char fout[CURL_ERROR_SIZE] = {};
};

// By the time this returns, the login has succeeded. A failure on the way throws, and m_curl then
// frees the handle itself, though the destructor does not run.
Pop3Sessie::Pop3Sessie(const MailInstellingen &m)
    : m_curl(std::make_unique<Curl>())
    , m_instellingen(m)
{
    // A login with a password this workstation cannot read would only be refused.
    if (!m.pop3WachtwoordOnleesbaar.isEmpty())
        throw GeenSleutel(QStringLiteral("Mail ophalen niet mogelijk: ") + m.pop3WachtwoordOnleesbaar);
    zorgVoorCurl();
    if (!m.ontvangenMap.isEmpty())
        QDir().mkpath(QDir(QDir::fromNativeSeparators(m.ontvangenMap)).filePath(QStringLiteral("Overige Bestanden")));
    Log::info(LogChannel::Mail, QStringLiteral("POP3 %1:%2 gebruiker %3%4")
                                    .arg(m.pop3Host)
                                    .arg(m.pop3Poort)
                                    .arg(m.pop3Gebruiker, m.pop3Tls ? QStringLiteral(" met TLS") : QString()));
    m_curl->handle.reset(curl_easy_init());
    if (!m_curl->handle)
        throw MailFout(QStringLiteral("POP3 niet beschikbaar: libcurl start niet"));
    m_curl->basis = (m.pop3Tls ? "pop3s://" : "pop3://") + m.pop3Host.toUtf8() + ':' + QByteArray::number(m.pop3Poort);
    m_curl->gebruiker = m.pop3Gebruiker.toUtf8();
    m_curl->wachtwoord = m.pop3Wachtwoord.toUtf8();
    basisOpties(m_curl->handle.get(), m, m_curl->gebruiker, m_curl->wachtwoord, m_curl->fout);
    opdracht("/", "NOOP", true); // connects and logs in
}

// Ending the handle ends the connection with QUIT, which makes deletions final.
Pop3Sessie::~Pop3Sessie() = default;

// Every command of the session goes through here. The handle remembers its options, so each call
// sets address, command and reply handling again. An empty commando resets the command to
// libcurl's own: pad "/3" alone then sends RETR 3, and with "DELE" it sends DELE 3.
QByteArray Pop3Sessie::opdracht(const QByteArray &pad, const QByteArray &commando, bool zonderAntwoord)
{
    CURL *c = m_curl->handle.get();
    const QByteArray url = m_curl->basis + pad;
    QByteArray antwoord;
    // Otherwise the text of an earlier failure could be given as the reason for this one.
    m_curl->fout[0] = '\0';
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, commando.isEmpty() ? nullptr : commando.constData());
    // NOOP and DELE answer with one line; without NOBODY libcurl would go on waiting for a listing
    // or message after it.
    curl_easy_setopt(c, CURLOPT_NOBODY, zonderAntwoord ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ontvang);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void *>(&antwoord));
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        const QString melding = QStringLiteral("POP3 %1 %2 mislukt: %3")
                                    .arg(QString::fromLatin1(commando.isEmpty() ? QByteArray("RETR") : commando),
                                         QString::fromLatin1(pad), reden(code, m_curl->fout));
        Log::error(LogChannel::Mail, melding);
        throw MailFout(melding);
    }
    return antwoord;
}

QList<QPair<int, QString>> Pop3Sessie::Uidl()
{
    QList<QPair<int, QString>> lijst;
    // A line such as "2 abc" followed by CR gives number 2 and id abc. Lines that do not start
    // with a number or lack an id are skipped, among them the empty piece after the last LF.
    for (const QByteArray &regel : opdracht("/", "UIDL").split('\n')) {
        const QList<QByteArray> delen = regel.trimmed().split(' ');
        bool getal = false;
        const int nummer = delen.value(0).toInt(&getal);
        if (getal && delen.size() >= 2)
            lijst.append({nummer, QString::fromLatin1(delen.at(1))});
    }
    return lijst;
}

QByteArray Pop3Sessie::Ophalen(int nummer)
{
    return opdracht('/' + QByteArray::number(nummer), {});
}

void Pop3Sessie::Verwijderen(int nummer)
{
    opdracht('/' + QByteArray::number(nummer), "DELE", true);
}

namespace {

QStringList alleenIds(const QList<QPair<int, QString>> &lijst)
{
    QStringList ids;
    for (const auto &[nummer, id] : lijst)
        ids << id;
    return ids;
}

MailBericht metId(MailBericht mail)
{
    if (mail.messageId.isEmpty())
        mail.messageId = Get_MessageID(mail);
    return mail;
}

} // namespace

bool MailboxGewijzigd(const MailInstellingen &m, const QString &vorige, QStringList &ids)
{
    Pop3Sessie sessie(m);
    ids = alleenIds(sessie.Uidl());
    // The order counts too: with vorige "a,b", both "a,b,c" and "b,a" count as changed. An empty
    // mailbox joins to an empty text.
    return ids.join(QLatin1Char(',')) != vorige;
}

QList<MailBericht> MailsOphalen(platform::Dialogs &dialogs, const MailInstellingen &m, QStringList &ids)
{
    QList<MailBericht> mails;
    try {
        Pop3Sessie sessie(m);
        const QList<QPair<int, QString>> lijst = sessie.Uidl();
        // Filled before the first mail is fetched, so after a failure halfway ids can name more
        // mails than the result holds. When login or listing fails, it keeps what the caller put
        // in.
        ids = alleenIds(lijst);
        for (const auto &[nummer, uidl] : lijst) {
            MailBericht mail = metId(LeesMail(sessie.Ophalen(nummer)));
            mail.uidl = uidl;
            mails << mail;
        }
    } catch (const GeenSleutel &fout) {
        // Not the account: the key file is what to mend.
        Log::error(LogChannel::Mail, QString::fromUtf8(fout.what()));
        // This handler stands before the one for MailFout, its base class, which would otherwise
        // catch the error and point to the account settings.
        dialogs.error(QString::fromUtf8(fout.what()));
    } catch (const MailFout &fout) {
        const QString reden = QString::fromUtf8(fout.what());
        Log::error(LogChannel::Mail, QStringLiteral("Fout bij ophalen van mail: ") + reden);
        dialogs.error(QStringLiteral("Fout bij ophalen van mail. Controleer uw account-instellingen\n\n") + reden);
    }
    return mails;
}

MailBericht MailOphalen(const MailInstellingen &m, const QString &uidl)
{
    Pop3Sessie sessie(m);
    // The number is looked up again, because one from an earlier session may now belong to another
    // mail.
    for (const auto &[nummer, id] : sessie.Uidl()) {
        if (id == uidl) {
            MailBericht mail = metId(LeesMail(sessie.Ophalen(nummer)));
            mail.uidl = uidl;
            return mail;
        }
    }
    throw MailFout(QStringLiteral("Mail %1 staat niet meer op de server").arg(uidl));
}

platform::Uitkomsten MailsVerwijderen(const MailInstellingen &m, const QStringList &uidls)
{
    platform::Uitkomsten uitkomsten;
    QStringList over = uidls;
    try {
        Pop3Sessie sessie(m);
        for (const auto &[nummer, uidl] : sessie.Uidl()) {
            // A matched id leaves over before its deletion is tried, so it gets its outcome here
            // and is not reported again as missing. Mails that were not asked for are passed over.
            if (!over.removeOne(uidl))
                continue;
            try {
                sessie.Verwijderen(nummer);
                uitkomsten.gelukt(uidl);
            } catch (const MailFout &fout) {
                // The others still go; the caller hears which did not, and why.
                uitkomsten.mislukt(uidl, QString::fromUtf8(fout.what()));
            }
        }
        for (const QString &uidl : std::as_const(over))
            uitkomsten.mislukt(uidl, QStringLiteral("Mail staat niet (meer) op de server"));
    } catch (const MailFout &fout) {
        // A failed login or listing comes here, an unreadable password included; a failed deletion
        // is caught inside the loop. No id has been matched yet, so over is still complete.
        for (const QString &uidl : std::as_const(over))
            uitkomsten.mislukt(uidl, QString::fromUtf8(fout.what()));
    }
    for (const platform::ItemUitkomst &u : uitkomsten.items()) {
        if (!u.gelukt)
            Log::warning(LogChannel::Mail, QStringLiteral("Mail %1 niet verwijderd: %2").arg(u.item, u.reden));
    }
    Log::info(LogChannel::Mail, QStringLiteral("%1 van %2 mails verwijderd").arg(uitkomsten.aantalGelukt()).arg(uidls.size()));
    return uitkomsten;
}

} // namespace core
