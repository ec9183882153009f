#pragma once
// The barcode the next letter of an auction gets, kept per auction in the
// settings row, and the codes a stored note takes for good.
#include "core/helpers/utype.h"
#include "deliverynotes/notes/invoervraag.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <optional>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}
namespace deliverynotes {

class TDM_EAB;

class EABBarcodes {
public:
    // The auction of `nota`'s current note decides which counter is meant.
    EABBarcodes(core::TDM &dm, TDM_EAB &nota);

    // The code the next letter draws; a note of no known auction has none
    // and stops the action with its message.
    QString EerstvolgendeBarkode(platform::Dialogs &dlg, bool a4);
    QString EerstvolgendeBarkodeVanVeiling(platform::Dialogs &dlg, core::TVeiling veiling, bool a4);
    // Before letters of `veiling` are written: whether they are A4 letters
    // (undetermined is told, and taken as not), and, when the auction has
    // no letter code yet on a first run, the input box for the grower's first
    // code. The window asks it and hands the answer to EersteBarkodeZetten
    // before the note is built, so that letters written later in a
    // transaction draw it without a question.
    struct BriefVoorbereiding {
        bool a4 = false;
        std::optional<Invoervraag> eersteBarkode{};
    };
    BriefVoorbereiding BrievenVoorbereiden(platform::Dialogs &dlg, core::TVeiling veiling);
    // The input box for `veiling`'s first letter code, when its counter (for
    // `a4` letters) is still empty on a first run; nullopt when the next
    // code needs no answer.
    std::optional<Invoervraag> EersteBarkodeNodig(core::TVeiling veiling, bool a4) const;
    // The grower's answer to that box becomes the counter at once, so the
    // grower is asked once; returns it (or, when another workstation set the
    // counter meanwhile, the counter as it stands). No answer stops the action: a
    // made-up code would end up on paper.
    QString EersteBarkodeZetten(core::TVeiling veiling, const std::optional<QString> &antwoord);
    // Stores the next barcode of the current note's auction in the settings
    // row; an A4 number that is not higher than the stored one is refused.
    void Set_BarcodeInDB(platform::Dialogs &dlg, const QString &code);
    // Once note `eab` is made: an auction counter that still stands on one of
    // the codes of its stored letters moves past the note. A counter
    // elsewhere was moved on already, or set by the grower.
    void BarcodesInnemen(platform::Dialogs &dlg, int eab, bool a4);

    // The codes a note's letters took from its auction's counter: the value
    // the counter stood on and the one past the note's codes it moved to.
    // Or, for FloraHolland's A4 letters, the stock numbers reserved for note
    // `voorraadNota` (no counter).
    struct Reservering {
        QString kolom;
        QString gelezen;
        QString volgende;
        int voorraadNota = 0;
    };
    // Draws the current note's letter codes with `trekken` (which stores and
    // returns them) and moves the counter past them in one statement, only
    // while it still stands on the value the draw read: a code on this note's
    // letters is never drawn by another workstation. When another workstation
    // moved the counter meanwhile, the codes are drawn again from where it
    // stands now. FloraHolland's A4 numbers are reserved in the stock for the
    // note, each only while free or already the note's; one another
    // workstation reserved meanwhile sends the draw round again, and numbers
    // the note held but no longer draws are free again. nullopt: the note
    // took nothing from a counter (codes of its own), or the counter may not
    // move there (it stays, and making the note tells the refusal).
    std::optional<Reservering> TrekkenEnReserveren(platform::Dialogs &dlg, bool a4, const std::function<QStringList()> &trekken);
    // Reserved codes that went on no message go back: the counter returns to
    // them, but only while it still stands where the reservation put it (a
    // counter another workstation or the grower moved on stays). Stock
    // numbers the note holds and did not use are free again.
    void Teruggeven(const Reservering &reservering);

private:
    // A counter as another workstation may have moved it since this one
    // started: read from the database when a code is drawn.
    QString teller(const char *kolom) const;
    // Sets the counter in `kolom` to `naar` only while it stands on `van`;
    // whether it did.
    bool tellerVerzetten(const QString &kolom, const QString &van, const QString &naar);
    void instellingenVolgen();
    // Reserves stock numbers `codes` for `nota`; false when another note
    // holds or used one of them meanwhile. A code not in the stock is the
    // note's own.
    bool voorraadReserveren(int nota, const QStringList &codes);
    // The grower's first code becomes the counter when it is still empty;
    // the counter as it stands.
    QString eersteTeller(const char *kolom, const QString &eerste);
    // Asks the grower for the auction's first letter code and stores it.
    QString eersteBarkodeVragen(platform::Dialogs &dlg, core::TVeiling veiling);

    core::TDM &m_dm;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
