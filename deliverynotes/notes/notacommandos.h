#pragma once
// The delivery-note list's commands on one stored note, without a window:
// the grower number a correction gives a note that had none, the removal
// message and sending the stored message once more. The page asks the
// grower, calls these and shows the result. Every message goes through
// VerstuurBericht: the marks are kept, in one transaction, only when the
// mail went.
#include "core/mail/mailinstellingen.h"
#include "platform/actions/uitkomsten.h"

#include <QSqlDatabase>
#include <QDateTime>
#include <QString>

namespace core {
class TDM;
}

namespace deliverynotes {

class TDM_EAB;

// A stored note as the list shows it: its message and where it goes.
struct OpgeslagenNota {
    int eab = 0;
    QString bericht; // the stored EAB message
    QString adres;   // the list's "Verzenden naar"
};

// The correction of a sent note without grower number gives it `kweker`.
void KwekernummerZetten(const QSqlDatabase &db, int eab, int kweker);

// The removal message: the stored message with a new interchange reference
// (from the next interchange counter) and message function 3. Once mailed,
// the deletion note (SOORT 3, sent at `moment`, waiting for its
// acknowledgement) is made and the note itself marked 'x'.
platform::ItemUitkomst VerwijderingsberichtVersturen(core::TDM &dm, TDM_EAB &eab, const core::MailInstellingen &instellingen, const OpgeslagenNota &nota,
                                                 const QDateTime &moment = QDateTime::currentDateTime());

enum class Nogmaals {
    Geselecteerd, // "Geselecteerde EAB nogmaals verzenden": marks the sending time only
    ZonderAperak, // "Nogmaals", no acknowledgement yet: a copy to the support mailbox; marks
                  // the time, the address and waiting for the acknowledgement
};

// The stored message once more to the auction.
platform::ItemUitkomst NogmaalsVersturen(core::TDM &dm, TDM_EAB &eab, const core::MailInstellingen &instellingen, const OpgeslagenNota &nota, Nogmaals soort,
                                     const QDateTime &moment = QDateTime::currentDateTime());

} // namespace deliverynotes
