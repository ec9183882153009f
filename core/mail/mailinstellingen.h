#pragma once
// Everything the mail transport needs to know, read from the settings row
// ALGINST and the installation's [Mail] settings in one place, so the
// transport itself can be used (and tested) without a database.
#include <QString>
#include <QStringList>

#include <chrono>

namespace core {

class TDM;

struct MailInstellingen {
    QString vanAdres;          // EM_ADRES
    QString vanNaam;           // NAAM
    QString smtpHost;          // SNMTP_HOST
    int smtpPoort = 25;        // SNMTP_PORT
    QString smtpGebruiker;     // EM_ID
    QString smtpWachtwoord;    // AUTH_WW, blanks trimmed
    bool authenticeren = false; // AUTHENT = 'J': AUTH LOGIN
    bool smtpTls = false;      // STARTTLS after connecting (Instellingen::SMTPMetSSL)
    QStringList blindeKopieen; // CC_1..CC_3 when EMAIL_CC = 'J', empty ones left out

    QString pop3Host;          // POP3_HOST
    int pop3Poort = 110;       // POP3_PORT (0 when not set)
    QString pop3Gebruiker;     // EM_ID_HAAL
    QString pop3Wachtwoord;    // EM_PASSW
    // Why a stored password cannot be read on this workstation (its key is
    // missing or another one): no login is tried with it. Empty: readable.
    QString smtpWachtwoordOnleesbaar;
    QString pop3WachtwoordOnleesbaar;
    bool pop3Tls = false;      // TLS from the first byte (Instellingen::POP3MetSSL)
    QString ontvangenMap;      // DIR3: its "Overige Bestanden" folder is made for POP3

    // Server certificates are always checked, against the system's
    // authorities or the file named here (a company's own authority).
    QString caBestand;
    // A self-signed server's own certificate (a PEM file), trusted as if it
    // were an authority: that one server is accepted, with its name checked,
    // and checking is never switched off. Empty: none.
    QString zelfOndertekendCertificaat;
    // Where "forward to the supplier" sends a mail.
    QString leverancierAdres;

    std::chrono::seconds tijdslimiet{30};
};

// The settings of the central data module and "Standaardinstellingen.ini"
// ([Mail] CaBestand, ZelfOndertekendToestaan (the certificate file),
// LeverancierAdres; the user's
// own config file "Tulvermark/mail.ini" wins).
MailInstellingen MailInstellingenUitAlginst(TDM &dm);

} // namespace core
