#pragma once
// The delivery-note editor without its window: one note of the data module
// (new or existing) with the state the editor keeps while it is open, and
// what the editor does with its lots. The lot grid edits the module's lot
// dataset directly, so every lot is stored as soon as its row is left; saving
// the note brings the note's totals and letter codes up to date.
//
// Lot numbering: a lot's extra sort codes (EAB_PARTIJ_SORTEERKODEN) are
// numbered by their position, VOLGNUMMER 5 and up, as the product's
// BRIEFPOS; positions 1 to 4 live on the lot row itself.
#include "deliverynotes/notes/invoervraag.h"
#include "deliverynotes/notes/nieuweeab.h"
#include "deliverynotes/printing/partijbrieven.h"
#include "deliverynotes/lots/partijcontrole.h"
#include "deliverynotes/lots/partijkolommen.h"
#include "deliverynotes/lots/sorteerkodecontrole.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"
#include "platform/database/transactions.h"

#include <QHash>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QVariant>
#include <QStringList>

namespace core {
class TDM;
}

namespace deliverynotes {

class TDM_EAB;

// The most lots the editor saves without its error; the message writer warns
// earlier, per message (MaxPartijenPerEAB).
inline constexpr int MaxPartijenPerBrief = 999;

struct AanvoerbriefOpties {
    bool heeftBericht = false;     // the note already has a stored EAB message
    bool hergebruikBarcodes = false;
    bool alleenInzien = false;
    bool correctie = false;
    // Just built from orders or clock transactions: the trolleys and letters
    // are computed and written at once.
    bool herberekenKarren = false;
    // Just made for this editor (from orders, clock transactions or as a
    // copy): not kept at the close, it goes as a note typed in the editor
    // does, and its transactions and order lines are free again.
    bool zojuistGemaakt = false;
};

// A lot of the note as the editor's commands need it.
struct EditorPartij {
    int nummer = 0; // the lot's NUMMER
    int productcode = 0; // its VBN product code
    int order = 0; // INTERN_ORDERNUMMER, 0 when not from an order
    int item = 0;
    QString volgletter;
    QString omschrijving;
};

class Aanvoerbrief {
public:
    // `dlg` answers the editor's questions: the dialogs of the window that
    // owns it.
    Aanvoerbrief(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, platform::Dialogs &dlg);
    Aanvoerbrief(const Aanvoerbrief &) = delete;
    Aanvoerbrief &operator=(const Aanvoerbrief &) = delete;

    // A new note from the main window's choice. On a first run the window
    // has asked the auction's first letter code before (the letters'
    // preparation, EABBarcodes::BrievenVoorbereiden), so that no empty note
    // shows in the lists meanwhile and a cancel leaves none behind.
    void Nieuw(const NieuweEABKeuze &keuze, const QDate &vandaag = QDate::currentDate());
    // An existing note. What the editor reads from here on, until the
    // grower's first write or the end of the editor (its closing included),
    // runs in one read-only transaction: a visit without a change writes nothing.
    void Openen(int eab, const AanvoerbriefOpties &opties);

    int Nummer() const { return m_nummer; }
    bool IsNieuw() const { return m_nieuw; }
    bool AlleenInzien() const { return m_opties.alleenInzien; }
    bool CodeVast() const;
    // The code the letter code field shows: nothing when viewing, else the
    // first lot's letter code, the one printed and sent; before the lots
    // have one, the note's first code when it keeps its codes (a
    // correction), else the counter's next code.
    QString Briefcode() const;
    bool A4() const { return m_a4; }
    TDM_EAB &module() const { return m_eab; }
    const AanvoerbriefOpties &Opties() const { return m_opties; }
    // The A4 mode read again from the auction's A4 choice (after "A4 printen").
    void A4Herlezen();

    // The product list filter of the note's kind (flowers or plants, visible
    // products only) unless the full list is asked for.
    static QString ProductFilter(core::TAanvoerType type, bool volledigeLijst);
    void ProductlijstFilteren(bool volledigeLijst);

    // The items of the header's lists ("text\tcode") for the note's auction
    // and kind.
    static QStringList BerichttypeItems(core::TVeiling veiling, bool klok);
    static QStringList AanvoertypeItems(core::TVeiling veiling, bool klok);

    // The caption of the editor.
    QString Titel() const;
    // Read when the note opens (it asks the database).
    const NotaKolomKeuze &KolomKeuze() const { return m_kolomKeuze; }
    // Read again, after lots from orders were added.
    void KolomKeuzeBijwerken();
    // Every header assignment of the editor: writes only a different value,
    // clears for an empty one, and writes nothing to a closed dataset.
    void ZetVeld(const QString &veld, const QVariant &waarde);

    // Adds a lot for the product with `kode` (the product pick, Enter).
    // Returns false when no lot was added; a note that takes one lot only
    // stops the action with its message. An unknown code lands in
    // `onbekendeKode`, asking nothing: the window asks whether it becomes a
    // new product ("Partijregel opslaan" without a lot).
    bool PartijToevoegen(const QString &kode, QString *onbekendeKode = nullptr);
    // The lot's extra sort codes (positions 5 and up) become the product's.
    void ExtraSorteerkodenVanProduct(int partij, int produkt);

    // The grower's own code of the current lot's product (empty when none):
    // the proposal of "Partijregel opslaan".
    QString EigenKodeVanPartij() const;
    // The lot rows in the grid's order: how many, the current one (-1 while
    // the lots are not open), moving to one, and one's values (empty out of range).
    int AantalPartijen() const;
    int HuidigePartij() const;
    void NaarPartij(int rij);
    EditorPartij PartijOp(int rij) const;
    // The own codes of the (filtered) product list, for the product pick.
    QStringList Productcodes() const;
    // "Toon volledige (eigen) productlijst": the product list read again and
    // filtered for the note, or shown whole.
    void VolledigeProductlijst(bool aan);

    // "Partijregel opslaan": stores the current lot (with `vanPartij`; else
    // only the code) as the product with own code `kode`, a new one or an
    // existing one. Leaves that product loaded and current in the product
    // list for the product form; its number, or 0 when there is no code or
    // the product cannot be found (then with the reason).
    struct Partijproduct {
        int produkt = 0;
        QString reden; // why there is none, for the grower; empty when the user stopped
    };
    Partijproduct PartijregelNaarProduct(const QString &kode, bool vanPartij);
    // Before it: the question whether to overwrite the existing product that
    // has code `kode` (another than the lot's own), none when no product is
    // overwritten. The lot being typed is posted first.
    std::optional<QString> PartijregelVraag(const QString &kode, bool vanPartij);
    // After the product form: the current lot takes product `produkt`, or,
    // with `nieuwePartij`, a lot is added for it. False when nothing changed.
    bool ProductOvernemen(int produkt, bool nieuwePartij);
    // Fills the current lot (in edit) from product `produkt`. A note without
    // an auction group takes the product's; a product whose group differs
    // from the note's leaves that question to the window (OpstelblokVraag).
    void ProductNaarPartij(int produkt);
    // After a road that filled a lot from a product: the question whether
    // the note takes the product's auction group, none when nothing differs;
    // then the grower's answer.
    std::optional<QString> OpstelblokVraag() const;
    void OpstelblokOvernemen(bool overnemen);
    // The grid's product-code cell: finds the product by its code and fills
    // the current lot from it; false for an unknown code.
    bool ProductcodeIngevoerd(const QString &kode);

    // Letter codes and follow letters of all lots (briefcodes.cpp); with `reset` the
    // new-letter marks are cleared first. A note that reuses its codes keeps
    // them (letters beyond them draw on); any other note takes the counter's
    // code as it stands now and the codes after it.
    void BarcodesBepalen(bool reset);
    // Before the codes are assigned (BarcodesBepalen) to a note whose first
    // new letter takes the counter's code: the input box for the auction's
    // first code when its counter is still empty on a first run. The answer
    // goes to the counter (EABBarcodes::EersteBarkodeZetten) before the codes
    // are assigned, which then ask nothing.
    std::optional<Invoervraag> EersteBarcodeVraag();

    // A new stack of pre-printed letters: lot row `rij` (0-based view row)
    // starts a letter with `code`, and the letters after it follow that code.
    // Kept until another note is opened or made.
    void NieuweStapel(int rij, const QString &code);

    // Run when a product with shelves (LEGBORDEN above 0) was taken into a lot.
    std::function<void(int legborden)> LegbordenVanProduct;

    // Saving, in two steps for the window that asks between them: the lots
    // posted and checked, returning the container question a note of more
    // than 9999 containers needs (a confirmation); then, with the grower's
    // answer, the totals and letter codes written, or on a "Nee" the action
    // stopped silently.
    std::optional<QString> OpslaanVoorbereiden();
    void OpslaanAfronden(bool doorgaan);
    // Run at the end of every save: writes the trolleys and letters.
    std::function<void()> NaOpslaan;
    // The note's totals (first and last letter code, lots, containers) from
    // the stored lots; part of saving, also run while lots are typed in.
    void TotalenBijwerken();

    // Deleting the current lot, in steps for the window that asks between
    // them: whether there is a lot to delete (not when only looked at), the
    // lot as the question names it (its letter code and follow letter, or
    // its row), and the delete itself with its order link, after which the
    // lots take their letter codes again; false when the database refused
    // it (told already). Saving before and after is the window's.
    bool PartijVerwijderbaar() const;
    QString HuidigePartijNaam() const;
    bool PartijVerwijderen();

    // The checks of every lot (or lot `regel`, 1-based), sort codes included
    // (partijregelcontrole.cpp).
    // With `vullen` a missing mandatory sort-code value is taken from the
    // grower's products of the same VBN product (VerplichteWaardeZoeken) and
    // written into the lot.
    Controlemeldingen PartijregelsControleren(int regel = 0, bool vullen = false);
    // "Negeer sorteerkode controle": the sort-code messages stay out of the
    // check's lists (the cells keep their colours; values are still filled).
    void ZetNegeerSorteerkodeControle(bool negeer) { m_negeerSorteerkodeControle = negeer; }
    bool NegeerSorteerkodeControle() const { return m_negeerSorteerkodeControle; }
    // The value for sort-code position `positie` (1-4) of the lot at view row
    // `rij`: the highest value at that position among the grower's products
    // with the lot's VBN product code, looking first at visible products with
    // the lot's values of positions 1 and 2, then wider; empty when none has one.
    QString VerplichteWaardeZoeken(int rij, int positie);
    // The sort-code outcome of one position (1-6) of the lot at view row `rij`.
    SorteerkodeUitkomst SorteerkodeVanRij(int rij, int positie);
    // The column numbers of the lot at view row `rij` whose value is wrong.
    QList<int> FouteKolommen(int rij);

    // Whether the note has lots stored (a note not kept has none left).
    bool HeeftBewaardePartijen() const;
    // What closing the editor leaves to the grower: nothing (a note only
    // looked at, or one whose message is made), whether to keep a note not
    // made yet that has lots, or nothing to keep (a note without lots).
    enum class Sluitkeuze { Sluiten, BewarenVragen, NietBewaren };
    Sluitkeuze SluitenVoorbereiden();
    // The grower keeps nothing: a note this editor created is removed with
    // its links; an existing note stays.
    void NietBewaren();
    // "Sluiten" of a correction: no EAB message was made since the note
    // opened, so the window asks whether to make it now.
    bool CorrectieZonderEAB() const;
    // The EAB message of this note was made while the editor is open.
    void EABGemaakt() { m_eabGemaakt = true; }
    // After a close that went ahead: the note's datasets are closed.
    void Afsluiten();

    // The header's quality, CAAC photo code, location, buyer and transport
    // picks, and cleaning the note (briefkop.cpp).
    // The note's quality choice ("A1", "A2", "B1" or empty): every lot takes
    // it when the note is saved.
    QString Kwaliteit() const { return m_kwaliteit; }
    void ZetKwaliteit(const QString &kwaliteit) { m_kwaliteit = kwaliteit.trimmed(); }
    // "CAAC": the lots of an Aalsmeer note start their photo codes with the
    // CAAC photo code.
    bool Caac() const { return m_caac; }
    void ZetCaac(bool aan) { m_caac = aan; }
    bool CaacFotocode() const;
    // A location chosen from the list (NUMMER) for the button with `tag`:
    // 1 delivery, 2 intermediate, 3 final location (on a Plantion note its
    // company code, as the final-location combo stores it).
    void LocatieGekozen(int tag, int locatie);
    // A buyer chosen from the list for the button with `tag`: 4 the location
    // code of the delivery terms, 5 the fiscal representative.
    void KoperVoorLocatieGekozen(int tag, int koper);
    // The delivery-location combo's text: a location's description takes that
    // location, an empty text clears it. Other text changes nothing yet: it
    // returns the question whether to print that text only, which the window
    // asks before AfleverlocatieAlleenPrinten.
    std::optional<QString> AfleverlocatieIngevoerd(const QString &tekst);
    // The text goes on the letter only: no location is sent with the message.
    void AfleverlocatieAlleenPrinten(const QString &tekst);
    // The buyer button or the buyer combo: both store the buyer's name, GLN
    // and administration number. Returns the "EKT" label's text, empty when
    // the buyer gets no clock transactions.
    QString KoperGekozen(int koper);
    // "af bedrijf" or "Vervolgtransport".
    void TransporteurGekozen(int transporteur, bool vervolg);
    // A site chosen in the header (its auction number): stored and posted at
    // once when it differs from the note's. True when it changed.
    bool VestigingGekozen(int veilingnummer);
    // A delivery kind chosen in the header (its code): the BDO mark follows.
    // True when it changed.
    bool AanvoertypeGekozen(int aanvoertypeCode);
    // The set-up block chosen in its dialog.
    void OpstelblokGekozen(int opstelblok);
    // "Deze brief opschonen": empties the buyer, transport and locations;
    // the window then deletes every lot, going to the first one each time
    // (false when none is left).
    void KopOpschonen();
    bool NaarEerstePartij();

private:
    // The lot row's four sort-code fields and their values.
    static constexpr const char *SK[] = {"SK1", "SK2", "SK3", "SK4"};
    static constexpr const char *SKW[] = {"SK1_WAARDE", "SK2_WAARDE", "SK3_WAARDE", "SK4_WAARDE"};

    void na_openen();
    bool partijVanProduct(int produkt);
    QString veld(const char *naam) const;
    QStringList letterCodes(int aantal, int stapelBrief);
    // The letters the lots start (with `reset` the new-letter marks cleared
    // first) and the letter the new stack starts (-1: none).
    std::pair<std::vector<PartijBrief>, int> brievenIndelen(bool reset) const;
    const masterdata::VBNSorteerkoden *vbnRegels(int productcode);
    QVariant waardeOp(int rij, const QString &veld) const;
    // Code and value of sort-code position `positie` (1-6) of the lot at view row `rij`.
    std::pair<QString, QString> sorteerkodeOp(int rij, int positie);

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_eab;
    platform::Dialogs &m_dlg;
    int m_nummer = 0;
    bool m_nieuw = false;
    bool m_doorEditorGemaakt = false; // this editor created the note
    bool m_a4 = false;
    bool m_negeerSorteerkodeControle = false;
    bool m_eabGemaakt = false;
    NotaKolomKeuze m_kolomKeuze;
    AanvoerbriefOpties m_opties;
    QStringList m_eigenBarcodes; // this note's letter codes, reused in view and correction with reuse
    QString m_kwaliteit;
    bool m_caac = false;
    void kwaliteitVanProduct(const QString &productKwaliteit);
    void kwaliteitToepassen();
    QString m_vorigeProductFilter;
    bool m_vorigFilterAan = false;
    QHash<int, masterdata::VBNSorteerkoden> m_vbnRegels; // per VBN product code
    int m_stapelRij = -1; // the new stack's lot row and first code
    QString m_stapelCode;
    std::optional<int> m_opstelblokVoorstel; // the product's auction group the window asks about
    platform::Leestransactie m_bezoek;
};

} // namespace deliverynotes
