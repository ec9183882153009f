// Outgoing mail text (see mailopmaak.h).
#include "core/mail/mailopmaak.h"

#include <QCryptographicHash>
#include <QLocale>

namespace core {

namespace {

// Mail text needs CR LF at each line end on every platform; the builders below add it to lines
// that come without one.
const QByteArray crlf = "\r\n";

// A header value on one line: line breaks become spaces.
QString eenRegel(QString waarde)
{
    waarde.replace(QLatin1Char('\r'), QLatin1Char(' '));
    waarde.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return waarde.trimmed();
}

bool isAscii(const QString &tekst)
{
    for (const QChar c : tekst) {
        if (c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// ASCII as it is; anything else as an RFC 2047 encoded word.
QByteArray kopWaarde(const QString &waarde)
{
    const QString regel = eenRegel(waarde);
    if (isAscii(regel))
        return regel.toLatin1();
    // Base64 of the UTF-8 bytes leaves only ASCII in the header: "é" is C3 A9 and becomes
    // =?UTF-8?B?w6k=?=.
    return "=?UTF-8?B?" + regel.toUtf8().toBase64() + "?=";
}

QByteArray adres(const QString &naam, const QString &adres)
{
    const QByteArray mailbox = '<' + eenRegel(adres).toLatin1() + '>';
    const QString schoon = eenRegel(naam);
    if (schoon.isEmpty())
        return mailbox;
    // An encoded word is not decoded inside quotes, so a name with other characters goes without
    // them.
    if (!isAscii(schoon))
        return kopWaarde(schoon) + ' ' + mailbox;
    QString geciteerd = schoon;
    // Backslashes go first: the other way round, the backslash put before a quote would itself be
    // doubled. The name a"b\c becomes a\"b\\c.
    geciteerd.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + geciteerd.toLatin1() + "\" " + mailbox;
}

QByteArray adressen(const QStringList &lijst)
{
    QList<QByteArray> delen;
    for (const QString &a : lijst)
        delen << eenRegel(a).toLatin1();
    return delen.join(", ");
}

// "Mon, 14 Dec 2026 21:05:00 +0100"
QByteArray datumTekst(const QDateTime &moment)
{
    // The C locale keeps day and month names English, as mail dates need, whatever language the PC
    // runs in.
    const QLocale c = QLocale::c();
    // offsetFromUtc counts seconds; from here on it is whole minutes. -12600 seconds gives -210,
    // and the sign, 210 / 60 and 210 % 60 make "-0330".
    const int offset = moment.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(moment, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// The header lines that all four mail builders start with. No blank line follows yet, so each
// builder can add its MIME headers before closing the header block.
QByteArray adreskoppen(const MailKop &kop)
{
    QByteArray tekst = "From: " + adres(kop.vanNaam, kop.vanAdres) + crlf;
    if (!kop.antwoordAan.trimmed().isEmpty())
        tekst += "Reply-To: " + eenRegel(kop.antwoordAan).toLatin1() + crlf;
    tekst += "To: " + adressen(kop.aan) + crlf;
    if (!kop.cc.isEmpty())
        tekst += "Cc: " + adressen(kop.cc) + crlf;
    tekst += "Subject: " + kopWaarde(kop.onderwerp) + crlf;
    tekst += "Date: " + datumTekst(kop.datum) + crlf;
    return tekst;
}

// File names in headers: without quotes and line breaks of their own.
QByteArray bestandsnaamKop(const QString &naam)
{
    QString schoon = eenRegel(naam);
    // A quote in the name would end the quoted filename value early.
    schoon.remove(QLatin1Char('"'));
    return schoon.toUtf8();
}

} // namespace

QList<QByteArray> TekstRegels(const QByteArray &inhoud)
{
    QByteArray tekst = inhoud;
    // CR LF goes first, or each one would count as two line ends.
    tekst.replace("\r\n", "\n").replace('\r', '\n');
    // Only one closing line end is dropped: "a\n\n" gives "a" and an empty line, while "\n" alone
    // gives no lines at all.
    if (tekst.endsWith('\n'))
        tekst.chop(1);
    if (tekst.isEmpty())
        return {};
    return tekst.split('\n');
}

QByteArray BestandsmailTekst(const MailKop &kop, const QString &bestandsnaam, const QList<QByteArray> &regels)
{
    const QByteArray naam = bestandsnaamKop(bestandsnaam);
    QByteArray tekst = adreskoppen(kop);
    tekst += "MIME-Version: 1.0" + crlf;
    tekst += "Content-Type: Application/EDIFACT; name=" + naam + crlf;
    tekst += "Content-Transfer-Encoding: 7BIT" + crlf;
    tekst += "Content-Disposition: attachment; filename=\"" + naam + '"' + crlf;
    tekst += "X-Mailer: " + kMailer + crlf;
    tekst += crlf;
    for (const QByteArray &regel : regels)
        tekst += regel + crlf;
    return tekst;
}

QByteArray DoorgestuurdeMailTekst(const MailKop &kop, const QByteArray &origineel)
{
    QByteArray ruw = origineel;
    // Line ends go to LF for the search and the splitting, and come back as CR LF when each line
    // is written.
    ruw.replace("\r\n", "\n");
    const int scheiding = ruw.indexOf("\n\n");
    // Without an empty line the whole text counts as headers and the body stays empty.
    const QByteArray koppen = scheiding < 0 ? ruw : ruw.left(scheiding);
    QByteArray romp = scheiding < 0 ? QByteArray() : ruw.mid(scheiding + 2);
    // The loop below ends each line itself, so the last line end would otherwise add an empty
    // line.
    if (romp.endsWith('\n'))
        romp.chop(1);

    // Only the headers that say how the contents read go along.
    QByteArray mime;
    bool meenemen = false;
    for (const QByteArray &regel : koppen.split('\n')) {
        // A folded header line starts with a space or tab and keeps the choice made for the header
        // it belongs to: a boundary on the second line of Content-Type goes along with it.
        const bool vervolg = !regel.isEmpty() && (regel.at(0) == ' ' || regel.at(0) == '\t');
        if (!vervolg) {
            const QByteArray naam = regel.left(regel.indexOf(':')).trimmed().toLower();
            meenemen = naam == "mime-version" || naam.startsWith("content-");
        }
        if (meenemen)
            mime += regel + crlf;
    }
    QByteArray tekst = adreskoppen(kop) + mime + "X-Mailer: " + kMailer + crlf + crlf;
    for (const QByteArray &regel : romp.split('\n'))
        tekst += regel + crlf;
    return tekst;
}

QByteArray TekstmailTekst(const MailKop &kop, const QStringList &regels)
{
    QByteArray tekst = adreskoppen(kop);
    tekst += "MIME-Version: 1.0" + crlf;
    tekst += "Content-Type: text/plain; charset=UTF-8" + crlf;
    tekst += "Content-Transfer-Encoding: 8bit" + crlf;
    tekst += "X-Mailer: " + kMailer + crlf;
    tekst += crlf;
    for (const QString &regel : regels)
        tekst += regel.toUtf8() + crlf;
    return tekst;
}

QByteArray BijlagenmailTekst(const MailKop &kop, const QStringList &regels, const QList<MailBijlage> &bijlagen)
{
    QByteArray tekstdeel;
    for (const QString &regel : regels)
        tekstdeel += regel.toUtf8() + crlf;
    // Boundaries that the parts cannot contain: made from their contents.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(tekstdeel);
    for (const MailBijlage &bijlage : bijlagen)
        hash.addData(bijlage.inhoud);
    const QByteArray kenmerk = hash.result().toHex();
    // The two levels need different boundaries, or the end of the inner part could be read as that
    // of the outer.
    const QByteArray gemengd = "=_gemengd_" + kenmerk;
    const QByteArray alternatief = "=_alternatief_" + kenmerk;

    QByteArray tekst = adreskoppen(kop);
    tekst += "MIME-Version: 1.0" + crlf;
    tekst += "Content-Type: multipart/mixed; boundary=\"" + gemengd + '"' + crlf;
    tekst += "X-Mailer: " + kMailer + crlf;
    tekst += crlf;
    tekst += "--" + gemengd + crlf;
    tekst += "Content-Type: multipart/alternative; boundary=\"" + alternatief + '"' + crlf + crlf;
    tekst += "--" + alternatief + crlf;
    tekst += "Content-Type: text/plain; charset=UTF-8" + crlf;
    tekst += "Content-Transfer-Encoding: 8bit" + crlf + crlf;
    tekst += tekstdeel;
    tekst += "--" + alternatief + "--" + crlf;
    for (const MailBijlage &bijlage : bijlagen) {
        const QByteArray naam = bestandsnaamKop(bijlage.naam);
        tekst += "--" + gemengd + crlf;
        tekst += "Content-Type: " + bijlage.contentType + "; name=\"" + naam + '"' + crlf;
        tekst += "Content-Transfer-Encoding: base64" + crlf;
        tekst += "Content-Disposition: attachment; filename=\"" + naam + '"' + crlf + crlf;
        const QByteArray base64 = bijlage.inhoud.toBase64();
        // Base64 lines hold at most 76 characters, the limit MIME sets: 58 bytes give 80
        // characters, so lines of 76 and 4. An empty file writes no lines.
        for (qsizetype i = 0; i < base64.size(); i += 76)
            tekst += base64.mid(i, 76) + crlf;
    }
    tekst += "--" + gemengd + "--" + crlf;
    return tekst;
}

} // namespace core
