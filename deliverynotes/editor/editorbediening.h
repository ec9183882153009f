#pragma once
// Which of the delivery-note editor's controls show, are usable and what they
// read, for the state of the note: the per-trolley controls after the
// trolleys were computed again on opening, the renames of a "today for
// tomorrow" note, and the titles and boxes of the trolley page.
#include "core/helpers/utype.h"

#include <QString>

#include <optional>

namespace deliverynotes {

struct EditorToestand {
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    bool bdo = false;
    bool iedereKarEenBrief = true;
    bool grotePartij = false;
    bool bemiddeld = false;          // a mediated sale (Connect)
    bool monsterkarVoorKlok = false; // the note has a sample trolley before the clock
    bool vandaagVoorMorgen = false;  // message type "today for tomorrow" (commercial)
    bool karrenHerberekend = false;  // opened with its trolleys and letters computed again
};

struct EditorBediening {
    // The trolley grid's containers row.
    bool fustenRij = true;
    // "Op iedere kar een brief".
    bool iedereKarEenBriefZichtbaar = true;
    bool iedereKarEenBriefBruikbaar = true;
    // "Monsterkar voor Klok (Denenveilen)".
    bool monsterkarVoorKlok = true;
    // The site combo and its label.
    bool vestiging = true;
    QString vestigingLabel;
    // The delivery-kind panel and the print action.
    bool aanvoertype = true;
    bool afdrukken = true;
    // The "Handgeschreven" action's text and hint.
    QString maakTekst;
    QString maakHint;
    // The trolley page: the titles of the totals and loading boxes, and
    // which boxes show.
    QString totalenTitel;
    QString beladingTitel;
    bool belading = false;       // loading per trolley
    bool restkar = false;
    bool monsterkar = false;     // the sample-trolley panel
    bool karvolgnummer = false;  // "Optioneel : Karvolgnr"
    friend bool operator==(const EditorBediening &, const EditorBediening &) = default;
};

EditorBediening EditorBedieningVoor(const EditorToestand &t);

class Aanvoerbrief;
// The state of the editor's current note (its header row must be open).
EditorToestand EditorToestandVan(const Aanvoerbrief &brief);

// Choosing a delivery kind (its code): the note's BDO mark follows whether the
// kind is a BDO kind. The new mark when it changes, nothing otherwise.
std::optional<bool> BdoNaAanvoertype(bool bdo, int aanvoertypeCode);

// The value the set-up block dialog starts from: OPSTELBLOK as a number,
// 0 when empty or not a number.
int HuidigOpstelblok(const QString &opstelblok);

} // namespace deliverynotes
