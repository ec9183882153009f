#pragma once
// A received mail as the program keeps it: its header lines, sender, subject,
// date, message id, and the contents the message reader needs (the body of a
// mail without parts, else its attachments). Built from the raw text the
// POP3 server gives, with GMime as the MIME parser.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct MailBericht {
    QString uidl;              // the server's unique id of the mail (UIDL)
    QStringList kopregels;     // "Name: value", folded lines joined
    QString afzenderAdres;     // "kweker@example.nl"
    QString afzenderNaam;      // "Kwekerij de Tulp"; empty without one
    QString onderwerp;
    QDateTime datum;           // invalid when the mail has no readable date
    QString messageId;         // the Message-ID header as sent, trimmed
    bool heeftDelen = false;   // a multipart mail
    QByteArray tekst;          // the decoded body of a mail without parts
    QList<QByteArray> bijlagen; // the decoded attachments of a multipart mail
    QByteArray ruw;            // the whole mail as received

    // The sender as text: "Naam <adres>", or the address alone.
    QString afzenderTekst() const;
};

// Parses a raw mail (RFC 5322 with MIME). A text that holds no mail at all
// gives a message with only `ruw` filled.
MailBericht LeesMail(const QByteArray &ruw);

// The identifier of a mail: its Message-ID, extended with the "id" clauses of
// its Received lines when the sender's Message-ID cannot tell mails apart
// (empty, equal to the subject, or the subject with two characters added).
QString Get_MessageID(const MailBericht &mail);

// The key under which what a mail carried is stored (MAIL_ID): its message id
// with a digest of its content, "<id>#<12 hex digits>". Two mails with one
// message id (a confirmation, then a rejection) are then two mails, and a mail
// counts as read only when its own content was stored.
QString MailSleutel(const MailBericht &mail);

// The eight lines that describe a mail when it is forwarded.
QStringList OrigineelBerichtInfo(const MailBericht &mail);

} // namespace core
