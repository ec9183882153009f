#pragma once
// Letter codes: the barcode every paper letter carries to the auction. Each
// auction numbers its letters its own way; these routines hand out the next
// or previous code, take FloraHolland A4 numbers from the stock in
// BRIEFNUMMERS, warn when a number was used on an earlier note, check a typed
// code, and tell whether an auction's letters are printed on A4.
//
// A code that cannot be drawn comes back with its reason, which the caller
// tells once; the used-before warning goes through the `dialogs` the caller
// passes, and the code stands.
#include "core/helpers/utype.h"
#include "platform/actions/abort.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

// The ten digits and the 23 capitals without I, O and U.
inline const QString Alfabet33 = QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTVWXYZ");
inline const QString AlfabetLetters23 = QStringLiteral("ABCDEFGHJKLMNPQRSTVWXYZ");
inline const QString AlfabetCijfers = QStringLiteral("0123456789");

// One step of `c` within `alfabet` (up or down). Stepping past the end wraps
// to the other end and sets `carry`; a character outside the alphabet moves to
// the nearest symbol in that direction ('I' up gives 'J').
QChar VolgendSymbool(QChar c, const QString &alfabet, bool op, bool &carry);

// A code handed out, or why none could be: the letter then gets `code` all
// the same ("0" or empty), and the caller tells `reden` in its kind of box
// (platform::toon).
struct Briefcode {
    QString code;
    std::optional<platform::ActieGestopt> reden;
};

// The notes and the letter-number stock below are read on `db`.

// The next (op) or previous code for the auction; "" for Onbepaald, with the
// error "Veiling onbekend. Barcode onbepaald.".
Briefcode Get_VolgendeBarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, TVeiling veiling, const QString &huidig, bool a4, bool op, int skip);

// Five digits (Aalsmeer, Ai2) or six (Plantion), wrapping from the maximum to
// 1 and back; the new number gets the used-before check against note `eab`.
// A current code that is not all digits gives "0" with a warning.
Briefcode Get_VolgendeVBABarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op);
Briefcode Get_VolgendeAi2Barcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op);
Briefcode Get_VolgendePlantionBarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op);

// FloraHolland. With `a4`: the stock number at position `skip` (0 the first)
// among the numbers note `eab` has reserved and then the free ones, each in
// stock order (a number another note reserved is not free); "0" with an
// error when the stock is used up.
// Otherwise the six positions counted with carry: digit-final codes (three of
// Alfabet33, three digits) and letter-final codes (five of Alfabet33, a
// letter); past the end of the range the sequence starts again. "" for an
// empty code, and with an error for an invalid one.
Briefcode Get_VolgendeFHBarcode(const QSqlDatabase &db, int eab, const QString &huidig, bool op, bool a4, int skip);

// A stock number is free while it is neither used nor reserved for a note.
inline const QString VrijBriefnummer = QStringLiteral("(GEBRUIKT = 'N' or GEBRUIKT is null) and EAB is null");

// The number of free A4 letter numbers in stock.
int Get_AantalVrijeBriefnummers(TDM &dm);

// Warns when another printed note of the auction has `briefnummer` within
// its letter range. Never fails: database errors are logged and ignored.
void ControleerVBABriefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer);
void ControleerAi2Briefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer);
void ControleerPlantionBriefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer);

// Why a typed code is no letter code of Aalsmeer, Plantion or FloraHolland;
// empty for a valid code, and for Ai2 and Onbepaald, which cannot be checked.
QString BriefcodeFout(const QString &code, TVeiling veiling);
// Stops the action on a typed code that is invalid (an error with the
// reason) or whose auction cannot be checked (a warning that says so).
void ControleerBriefcode(const QString &code, TVeiling veiling);

// Whether the auction's letters are printed on A4 (from the settings row);
// none for Onbepaald, which the caller tells as A4OnbepaaldMelding() and
// prints as not on A4.
std::optional<bool> A4Printen(TDM &dm, TVeiling veiling);
QString A4OnbepaaldMelding();
// Whether the auction's letters are printed on blank A4 paper.
bool A4BlancoPrinten(TDM &dm, TVeiling veiling);

} // namespace core
