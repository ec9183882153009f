#pragma once
// The steps that notes made without the editor share (from order lines and
// from clock transactions): the new note's header, the product kind of the
// note, and the trolleys and letters written as a whole.
#include "core/helpers/utype.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB;

struct TNieuweNota {
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    core::TVestiging vestiging = core::TVestiging::vesOnbepaald;
    core::TAanvoerType aanvoerType = core::TAanvoerType::atOnbepaald;
    core::TBerichtType berichtType = core::TBerichtType::btOnbepaald;
    core::TTransportmiddel transport = core::TTransportmiddel::tmOnbepaald;
    QDateTime aanvoerdatum;
    int kwekernummer = 0;
    QString koperNummer;
    QString koperNaam;
    QString eanKoper;
    int ekt = 0; // the clock transaction the note is made from; 0 none
    // Clock kinds (atOnbepaald to atPlantenKlokGP) do not fit a note from an
    // order: warned and no letter per trolley. From a clock transaction they
    // get a letter per trolley.
    bool uitOrder = false;
    // Filled by NieuweNotaVoorbereiden.
    QDate veildag;
};

// What a lot's preparation found about the note it goes to: the note it
// makes, if any, and the note's product kind before and with the lot.
struct TVoorbereidePartij {
    std::optional<TNieuweNota> nieuweNota; // the note this lot makes
    QString snijbloemenVoor;               // the note's product kind before the lot
    QString snijbloemen;                   // and with it
    // The product whose kind only the grower can tell (SnijbloemVraag, asked
    // by the window); empty once the kind is known.
    std::optional<int> vraagProduct;
    // The kind without an answer: what the grower's visible products are.
    QString zonderAntwoord;

    // The kind with the grower's answer to SnijbloemVraag: Ja a cut flower,
    // Nee a plant; any other answer takes zonderAntwoord, and says so.
    void SoortBeantwoorden(platform::Dialogs &dlg, platform::Answer antwoord);
};

// What the note a lot goes to holds before the lot is added, as the lot's
// checks need it: on file already, or made by the lots prepared before it in
// the same run.
struct TNotaStand {
    int eab = 0;          // the note on file; 0 while it is still to be made
    bool gepland = false; // a lot prepared before makes the note
    QString eanKoper;
    QString snijbloemen;
    QList<QPair<int, int>> bestellingen; // order and line of the lots prepared before

    // The lot to prepare makes the note.
    bool nieuw() const { return eab == 0 && !gepland; }
    // A lot was prepared for the note: the note exists for the next one,
    // with the lot's product kind (and, when the lot makes it, its buyer).
    void partijVoorbereid(const TVoorbereidePartij &partij);
};

// The delivery time of day of the auction's settings (LEVERTIJD_VBA,
// LEVERTIJD_FH, LEVERTIJD_PLA); midnight when empty or unreadable, and after
// a message for any other auction.
QTime Aflevertijd(platform::Dialogs &dlg, core::TDM &dm, core::TVeiling veiling);

// What a new note's header needs from the grower or the auction calendar,
// told or asked before the note is written: its auction day, and the warning
// for a clock kind on a note from an order.
void NieuweNotaVoorbereiden(platform::Dialogs &dlg, core::TDM &dm, TNieuweNota &nota);

// The buyer and product kind of note `eab` on file.
TNotaStand NotaStandLezen(const QSqlDatabase &db, int eab);

// Inserts the new note (prepared by NieuweNotaVoorbereiden) with its header
// and returns its NUMMER.
int VoegNieuweNotaToe(core::TDM &dm, const TNieuweNota &nota);

// SNYBLOEMEN of note kind `huidig` with a lot of `productcode`, into
// `partij`: from the product's VBN application, else the grower's products,
// else `huidig` when it is set, else the auction's settings. When none of
// them decides, only the grower can tell: the lot keeps the question
// (TVoorbereidePartij::vraagProduct). Asks nothing.
void SoortBepalen(TVoorbereidePartij &partij, core::TDM &dm, masterdata::TDM_VBN &vbn, int productcode, core::TVeiling veiling,
                  const QString &huidig);
// The question about a product nothing decides, asked with Ja and Nee.
QString SnijbloemVraag(int productcode);

// A letter holds 5 lots at FloraHolland and 4 at Aalsmeer: the lot at
// 1-based position `positie` starts a new letter.
bool StartNieuweBrief(int positie, core::TVeiling veiling);

// Replaces the trolleys and letters of note `eab` (the module's current
// note, `a4` as EABBarcodes::BrievenVoorbereiden answered before) in the
// caller's transaction, telling through `meldingen` (told once it has
// ended): one trolley per
// entry of `fustenPerKar`, and `brieven` letters on the first trolley, or one
// letter per trolley with `briefPerKar`. The letters take the auction's next
// barcodes; the counter and the stock of A4 FloraHolland letter numbers
// move only when the note is made. Stores AANTALKARREN,
// AANTALPLATEN and FUSTENTOTAAL.
void VervangKarrenEnBrieven(platform::UitgesteldeMeldingen &meldingen, core::TDM &dm, TDM_EAB &module, int eab, bool a4, const std::vector<int> &fustenPerKar, int brieven,
                            bool briefPerKar, int platen, int fustenTotaal);

} // namespace deliverynotes
