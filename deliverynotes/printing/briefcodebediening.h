#pragma once
// The commands on the note's letter codes: the current letter code stepped
// with the up-down button or typed, "Barcode Herbepalen", and "Nieuwe
// stapel : briefnummer invoer..." for a new stack of pre-printed letters
// that starts halfway the lots.
#include "core/auctions/briefnummers.h"
#include "deliverynotes/notes/invoervraag.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "platform/actions/dialogs.h"

#include <QString>

namespace deliverynotes {

class Aanvoerbrief;
class NotaKarren;

// The code after (`op`) or before the current letter code `huidig`, or why
// there is none (core::Briefcode).
core::Briefcode ActueleCodeStap(platform::Dialogs &dlg, const Aanvoerbrief &brief, const QString &huidig, bool op);
// `code` becomes the auction's last letter code; the lots' and trolleys'
// letter codes are assigned again and the distribution is marked changed.
void ActueleCodeZetten(platform::Dialogs &dlg, Aanvoerbrief &brief, NotaKarren &karren, const QString &code);
// The lots' and trolleys' letter codes assigned again and the distribution
// marked changed; with `reset` ("Barcode Herbepalen") the new-letter marks
// are cleared first.
void BriefcodesOpnieuw(Aanvoerbrief &brief, NotaKarren &karren, bool reset);

// From which lot row (1-based) a new stack starts, or why it cannot.
struct NieuweStapelStart {
    int regel = 0;    // 0: not possible, `melding` says why
    QString melding{};
};
// `regels`: the note's lot rows; `huidigeRegel`: the current row (1-based).
NieuweStapelStart NieuweStapelVanaf(bool correctieMetHergebruik, int regels, int huidigeRegel);

// The command's two questions from the row its stack starts at: the notice,
// and the input box for the code (asked by the window). A row from which no
// stack can start stops the action with its message.
struct NieuweStapelVragen {
    int regel = 0; // 1-based
    AfdrukVraag aankondiging{};
    Invoervraag invoer{};
};
NieuweStapelVragen NieuweStapelVragenVoor(const Aanvoerbrief &brief, int huidigeRegel);
// The typed code (case ignored) starts the new stack at `regel`; the lots'
// and trolleys' codes follow it. A code the auction cannot have stops the
// action with its message.
void NieuweStapelZetten(Aanvoerbrief &brief, NotaKarren &karren, int regel, const QString &invoer);

} // namespace deliverynotes
