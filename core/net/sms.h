#pragma once
// New-order alerts by SMS through the gateway's HTTP interface: the request
// for an account and a text, and the gateway's answer as a result code.
#include <QByteArray>
#include <QString>

#include <optional>

namespace core {

class TDM;

struct SmsAccount {
    QString gebruiker;
    QString wachtwoord; // a credential: never logged
    QString afzender;
    QString bestemming;
};

// The gateway's send service: the installation setting [Sms] Verzendadres of
// "Standaardinstellingen.ini" (its path ends in "SyncTextService").
QString SmsVerzendadres();
// The page where a grower opens an account ([Sms] Accountpagina).
QString SmsAccountpagina();

// The form body POSTed to the gateway, so the password is in no address:
// OPERATION=send&USERNAME=…&PASSWORD=…&DESTINATION=…&SENDER=…&BODY=…
QByteArray BuildSmsVerzoek(const SmsAccount &account, const QString &tekst);

// 1 accepted (">01<"), 100, 110 or 120 the gateway's refusals, -1 anything
// else; the markers count from the reply's second character on.
int SmsResultaat(const QString &antwoord);

// What became of a text: the gateway's result and why it was not accepted
// (in Dutch; empty on 1).
struct SmsUitkomst {
    int resultaat;
    QString reden;
};

// Sends the text; 0 without a password (no request), -1 when the address is
// neither https nor the local machine (no request), when the gateway does
// not answer within a few seconds or answers something unknown.
SmsUitkomst SendSms(const QString &adres, const SmsAccount &account, const QString &tekst);

// The account the SMS settings keep in ALGINST (SMS_USER, SMS_WW, SMS_TEL; the
// grower's own number is sender and destination); nullopt when the settings
// window has not added those columns yet.
std::optional<SmsAccount> SmsAccountUitAlginst(TDM &dm);

// Adds the account's columns to ALGINST of an older database; throws
// platform::SqlFout when the database refuses.
void VoegSmsKolommenToe(TDM &dm);

// Keeps the account in ALGINST, the password encrypted; the destination is
// not kept (the grower's own number is both). Throws platform::SqlFout at the
// first column the database refuses.
void BewaarSmsAccount(TDM &dm, const SmsAccount &account);

// The new-order alert: `tekst` to the grower's own number, when an account
// with a password is set up; a failure is logged, never shown.
void SmsAlert(TDM &dm, const QString &tekst);

} // namespace core
