#pragma once
// The raw text of the mails the program sends, composed byte for byte: a
// message file as the body of a one-part mail that mail programs and the
// auctions take for an attached file, a forwarded mail with its original
// contents, and a plain text mail. Header values never carry a line break
// of their own (a value from outside cannot add a header).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct MailKop {
    QString vanAdres;
    QString vanNaam;
    QString antwoordAan; // Reply-To; left out when empty
    QStringList aan;
    QStringList cc;      // blind copies are no header: they only travel as recipients
    QString onderwerp;
    QDateTime datum;
};

// The mailer the program names in its mails.
inline const QByteArray kMailer = "Application/EDIFACT";

// A message file as mail: its lines (without their line ends) as the body,
// each ended by CR LF, content type "Application/EDIFACT; name=<file>",
// 7BIT, and the file named again as attachment.
QByteArray BestandsmailTekst(const MailKop &kop, const QString &bestandsnaam, const QList<QByteArray> &regels);

// A received mail sent on with new sender, recipients, subject and date; its
// MIME headers and body stay as they were.
QByteArray DoorgestuurdeMailTekst(const MailKop &kop, const QByteArray &origineel);

// A short text mail ("text/plain", UTF-8), one body line per entry.
QByteArray TekstmailTekst(const MailKop &kop, const QStringList &regels);

// A text mail with files: "multipart/mixed" whose first part is an
// alternative part holding the text ("text/plain", UTF-8), followed by one
// base64 part per file with its content type and name.
struct MailBijlage {
    QString naam;
    QByteArray inhoud;
    QByteArray contentType = "text/plain";
};
QByteArray BijlagenmailTekst(const MailKop &kop, const QStringList &regels, const QList<MailBijlage> &bijlagen);

// The lines of a text file without their line ends (CR LF, LF or CR).
QList<QByteArray> TekstRegels(const QByteArray &inhoud);

} // namespace core
