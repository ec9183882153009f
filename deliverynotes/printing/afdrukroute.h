#pragma once
// The printing road of the delivery-note editor: "Afdrukken", "Voorbeeld"
// and "Handgeschreven". The note is saved and checked and its letters go
// through the auction's print form. The window then asks the grower whether
// the paper came out right and hands the answer back: only then is the
// electronic delivery note (EAB) made and stored with the note, the letters
// marked printed and the auction's letter-number counter moved on. Every
// failing step stops the action with its reason, told once by the guard; the
// note then keeps no new message.
//
// The road asks nothing itself. It goes in steps, and a step that needs the
// grower's word returns its question; the window asks it and goes on to the
// next step only when the grower does (AfdrukrouteVolgen).
#include "core/helpers/utype.h"
#include "deliverynotes/notes/dmeabbarcode.h"
#include "deliverynotes/notes/invoervraag.h"
#include "deliverynotes/printing/briefafdruk.h"
#include "deliverynotes/lots/partijcontrole.h"
#include "platform/actions/dialogs.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace deliverynotes {

class Aanvoerbrief;

// The print action's tag.
enum class AfdrukModus { Afdrukken = 0, Voorbeeld = 1, Handgeschreven = 2 };

// The editor's print options (menu "instellingen").
struct AfdrukInstellingen {
    bool naw = false;
    bool prijs = false;
    bool aanvullendeInfo = false;       // "Aanvullende Productinfo afdrukken op Aanvoerbrief (VBA)"
    bool koperOrdernummer = false;
    bool a4Kopie = false;
    bool blancoA4 = false;              // "Blanco A4-papier  (Aalsmeer)"
    bool karvolgnummerAfdrukken = false; // "Afdrukken op brief"
    int eersteKarvolgnummer = 1;
    QString fhBriefTekst{};
    bool bloemistenklok = false;        // visible and checked
};

// The A4 copy settings of the settings row.
struct A4KopieInstellingen {
    QString fhA4Copy{};                   // FH_A4_COPY: 'J'/'N' per site position
    int fhKlok = 0, fhBemiddeld = 0;    // FH_KOPIE_K, FH_KOPIE_B
    int vbaKlok = 0, vbaBemiddeld = 0;  // VBA_COPY_K, VBA_COPY_B
    int plantionKlok = 0, plantionBemiddeld = 0; // PLANTION_COPY_KLOK, PLANTION_COPY_BB
};
A4KopieInstellingen A4KopieInstellingenUitAlginst(core::TDM &dm);

// The number of A4 copies the settings give for a note at `vestiging`.
int A4KopieenVanInstelling(core::TVestiging vestiging, bool klok, const A4KopieInstellingen &instellingen);
// What the print form is asked for: with "A4 Kopie" that number, at least 1; without it none.
int A4Kopieen(bool a4Kopie, int vanInstelling);

// The options handed to the print form of the note's auction.
BriefAfdrukOpties AfdrukOptiesVan(core::TVeiling veiling, bool a4, const AfdrukInstellingen &instellingen, bool voorbeeld,
                                  int kopieen);

// What the checks before printing look at, besides the lot checks.
struct AfdrukControleWaarden {
    bool bemiddeld = false;
    QString kopernummer{};
    bool klok = false;
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    QString opstelblok{};
    bool iedereKarEenBrief = true;
    bool bdo = false;
    int karren = 0;
    bool kwaliteitOntbreekt = false;
    bool kwekerOntbreekt = false; // the note has no grower number
};
struct AfdrukControle {
    QStringList fouten{};
    QStringList waarschuwingen{};
    bool iedereKarEenBriefZetten = false; // one trolley: the note silently takes one letter per trolley
};
AfdrukControle ControleerVoorAfdrukken(const AfdrukControleWaarden &waarden, const Controlemeldingen &partijen);

// The first feature code that occurs twice (case ignored) among `codes`.
std::optional<QString> DubbeleSorteerkode(QStringList codes);
QString DubbeleSorteerkodeMelding(const QString &code, int partij);

// Whether `code` is on a printed letter of a note other than `nota`.
bool BarcodeOpAndereEAB(const QSqlDatabase &db, const QString &code, int nota);

// A question the road needs answered before its next step, as the window
// asks it. The road goes on only when the grower answers `doorgaan`.
struct AfdrukVraag {
    QString tekst{};
    platform::Buttons knoppen = platform::Buttons::OkCancel;
    platform::DialogIcon icoon = platform::DialogIcon::Warning;
    platform::Answer standaard = platform::Answer::Ok;
    platform::Answer doorgaan = platform::Answer::Ok;
};

// The grower's verdict on the paper, asked by the window once the road has
// printed, and whether the counter moves on after a wrong print.
inline const QString VraagCorrectAfgedrukt = QStringLiteral("Is de brief correct afgedrukt ? ");
inline const QString VraagBarcodeOphogen = QStringLiteral("Barcode ophogen ?");

class Afdrukroute {
public:
    Afdrukroute(core::TDM &dm, masterdata::TDM_VBN &vbn, Aanvoerbrief &brief);

    enum class Uitkomst {
        Gestopt,        // the grower stopped at a question, or a check or a failure stopped the road
        Voorbeeld,      // previewed; nothing changed
        Afgedrukt,      // on paper: AfdrukGoed or AfdrukFout follows the grower's verdict
        Handgeschreven, // no paper: AfdrukGoed follows at once
        Gemaakt,        // confirmed: the message is stored, the letters printed
        NietCorrect,    // the print was declared wrong
    };

    // The steps in their order; each one that returns a question goes on to
    // the next only when the grower answers it to go on.
    //
    // As the print finds the note: a note sent already is printed only once
    // the grower has been reminded to check its codes and send it again.
    std::optional<AfdrukVraag> Voorbereiden();
    // The letters draw the counter's code next: on a first run, when the
    // auction has no code yet, the input box for its first one. The window
    // hands the grower's answer to EersteBarcodeZetten, which stores it (no
    // answer stops the action as the box's cancel does).
    std::optional<Invoervraag> EersteBarcode();
    void EersteBarcodeZetten(const std::optional<QString> &antwoord);
    // The letters take the codes of the sheets the stack shows now (or the
    // codes the note reuses) and the note is made ready to be saved with
    // them; the counter moves past them at once, so that no other
    // workstation draws them (CodesTeruggeven gives them back when no message
    // is made of them). Stops, before anything is saved, when a code is on a
    // printed letter of another note. Returns the save's container question
    // (a confirmation), if any.
    std::optional<QString> Controleren(platform::Dialogs &dlg);
    // Saves the note with the grower's answer to that question (a "Nee"
    // stops the action silently; a note only looked at is not saved) and
    // stops at a missing entry. Returns the warnings of the checks, to be
    // confirmed.
    std::optional<AfdrukVraag> Opslaan(bool doorgaan);
    // `acAfdrukkenExecute` up to the paper, once the checks are confirmed.
    // Hand-written letters need no paper and no verdict: their message is
    // made next (AfdrukGoed). A refusal or failure stops the action
    // (platform::ActieGestopt) with its one message for the guard.
    Uitkomst Afdrukken(platform::Dialogs &dlg, AfdrukModus modus, const AfdrukInstellingen &instellingen, const BriefBestemming &bestemming);
    // Before the message is made: a note sent already has its sent message
    // replaced by the new one.
    std::optional<AfdrukVraag> VoorMaken() const;
    // The paper came out right: makes and stores the message (Gemaakt). A
    // correction that is made is told to the note (`Aanvoerbrief::EABGemaakt`).
    // A failure stops the action (platform::ActieGestopt) with its reason,
    // which the guard shows once.
    Uitkomst AfdrukGoed(platform::Dialogs &dlg);
    // The paper came out wrong and the counter moves on: past the spoilt
    // sheets, the note taking the next ones for the reprint, saved with them
    // as Controleren and Opslaan do (the container question returned, the
    // answer handed to OpgehoogdOpslaan). Without moving on, the reprint goes
    // on the same sheets, with the same codes.
    std::optional<QString> Ophogen(platform::Dialogs &dlg);
    void OpgehoogdOpslaan(bool doorgaan);
    // The paper came out wrong: the note keeps no first and last code.
    Uitkomst AfdrukFout();
    // The road ended without a message made of the letters (a preview, a
    // stop, a wrong print, a failure): the codes they took for this print go
    // back to the counter, while it still stands where this print moved it.
    // Spoilt sheets the counter moved past (Ophogen) stay behind it.
    void CodesTeruggeven();

    // Moves the auction's letter-number counter past the note (when it still
    // stands on one of the note's codes).
    void BarcodeOphogen(platform::Dialogs &dlg, bool a4);

private:
    // The checks that stop the print; returns the warnings to confirm.
    QStringList controlesVoorAfdrukken();
    // Stops the action when a lot carries one feature code twice.
    void sorteerkodenControleren() const;
    void EABMaken(platform::Dialogs &dlg, bool a4);
    // Stops the action when a code cannot go on paper.
    void codesControleren(const QStringList &codes) const;
    // The letters take the codes the stack shows now, reserved for them.
    void codesTrekken(platform::Dialogs &dlg);

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    Aanvoerbrief &m_brief;
    // As the print found the note: already sent, and printed on A4.
    bool m_wasVerzonden = false;
    bool m_a4 = false;
    // The codes this print took from the counter, while no message is made of them.
    std::optional<EABBarcodes::Reservering> m_reservering;
};

} // namespace deliverynotes
