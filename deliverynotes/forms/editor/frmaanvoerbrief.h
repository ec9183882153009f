#pragma once
// The delivery-note editor "Aanvoerbrief": the note's header, the product
// pick and the lot grid, with the editor's actions. The window stays thin:
// its handlers read the controls and call the editor logic (aanvoerbrief.h).
#include "deliverynotes/editor/aanvoerbrief.h"
#include "masterdata/modules.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "deliverynotes/lots/partijfotocodes.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;

namespace core {
class Beeldbankvensters;
class Ordervensters;
}

namespace platform {
class DataBinder;
}

namespace deliverynotes {

class AanvoerbriefKop;
class KarverdelingGrid;
class PartijGridModel;
class StroomBalk;

class TfrmAanvoerbrief : public QDialog {
    Q_OBJECT
public:
    // `ordervensters`: the orders' windows for "Bestelling" and the lot's
    // order button (the shell's, nullptr when the orders are not installed);
    // `beeldbank`: the image bank's windows (the shell's), without which the
    // photo buttons stay off.
    // A new note from the main window's choice.
    TfrmAanvoerbrief(QWidget *eigenaar, const masterdata::Modules &modules, TDM_EAB &eab, const NieuweEABKeuze &keuze,
                     core::Ordervensters *ordervensters,
                     core::Beeldbankvensters *beeldbank = nullptr);
    // An existing note.
    TfrmAanvoerbrief(QWidget *eigenaar, const masterdata::Modules &modules, TDM_EAB &module, int eab, const AanvoerbriefOpties &opties,
                     core::Ordervensters *ordervensters,
                     core::Beeldbankvensters *beeldbank = nullptr);
    ~TfrmAanvoerbrief() override;

    Aanvoerbrief &brief() { return m_brief; }

    // The lot rows that stay in sight down to a laptop screen less its task bar.
    static constexpr int MinimaalZichtbarePartijen = 8;

    // The user's lot-grid layout and the default one, in the program folder.
    static QString LayoutBestand();
    static QString DefaultLayoutBestand();

    // The "Handgeschreven" road (make the EAB without printing; true when
    // made) that "Sluiten" offers after a correction.

    void acSluitenExecute();
    void acAnnulerenExecute();
    void Verversen();

    // Printing (frmaanvoerbriefafdrukken.cpp).
    void acAfdrukkenExecute(AfdrukModus modus);
    // One run of the printing road; the note and its trolleys shown again.
    Afdrukroute::Uitkomst Afdrukken(AfdrukModus modus);
    void acPDFModeExecute();
    NotaKarren &karren() { return m_karren; }

protected:
    void done(int resultaat) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void opbouwen();
    QWidget *maakKop();
    QWidget *maakWerkbalk();
    // The header, the lots and the trolleys share the height (verdeelHoogte).
    void verdeelHoogte();
    // The column layout menu: save, load, the default columns, moving columns.
    QToolButton *maakLayoutKnop();
    QWidget *maakProductkeuze();
    void maakGrid();
    void toonControle();
    void kolommenTonen();
    int titelBreedte(int kolom) const;
    void layoutLaden(const QString &bestand);
    void layoutBewaren();
    void bewaakt(const std::function<void()> &actie);
    // The field being typed in takes its value (and asks its own question)
    // now, before an action checks the note: one question at a time.
    void invoerAfronden();

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    // Handed on, with the note's module, to the header's pick lists, the
    // product form, the lot details and the passport window.
    const masterdata::Modules m_modules;
    Aanvoerbrief m_brief;
    core::Ordervensters *m_ordervensters;
    core::Beeldbankvensters *m_beeldbank;
    std::unique_ptr<platform::DataBinder> m_binder;
    PartijGridModel *m_model = nullptr;
    QTableView *tgPartijregels = nullptr;
    // The header, the lots and the trolleys; the grower's own division stands.
    QSplitter *m_verdeling = nullptr;
    bool m_verdelingGekozen = false;
    QLineEdit *lucbProducten = nullptr;
    QLineEdit *edActuelecode = nullptr;
    // "Veilgroep": free text with the site's auction groups to choose from.
    QComboBox *lucbVeilgroep = nullptr;
    void veilgroepenVullen();
    QLabel *lbControle = nullptr;
    QAction *acPartijToevoegen = nullptr;
    QAction *acRegelVerwijderen = nullptr;
    QAction *acPartijDetails = nullptr;
    QAction *acPartijregelOpslaan = nullptr;
    QAction *acSorteerkoden = nullptr;
    bool m_sluitenToegestaan = false;
    std::function<bool()> m_maakEAB;
    QByteArray m_ontwerpLayout; // the grid's own columns, before any saved layout
    NotaKarren m_karren{m_dm, m_dialogs, m_brief};
    KarverdelingGrid *m_karverdeling = nullptr;
    QAction *acAfdrukken = nullptr;
    void maakAfdrukActies(StroomBalk *balk);
    bool VolgendeBrief();
    // Header panels per auction and kind, pickers, CAAC and clean-up.
    AanvoerbriefKop *m_kop = nullptr;

    // ---- Actions on lots: add, delete, details, sort codes, store as product,
    // orders, photo codes, column buttons, support (frmaanvoerbriefpartijen.cpp) ----
public:
    void acPartijToevoegenExecute();
    void acRegelVerwijderenExecute();
    void acPartijregelOpslaanExecute();
    void acSorteerkodenExecute();
    void acPartijDetailsExecute();
    void acBestellingToevoegenExecute();
    // The button of lot-grid column `nummer` (27 sort codes, 33 order response) on grid row `rij`.
    void tgPartijregelsButtonClick(int nummer, int rij);
    void acVBN_ProductinfoExecute();
    void acF4Execute();
    void acF5Execute();

private:
    // Every lot's missing mandatory sort-code values from the products, told when any was filled.
    void SorteerkodenVullen();
    // Stores the current lot (or only a new code) as a product, opens the
    // product form on it and offers to take it over into the lot.
    void partijregelOpslaan(const QString &voorstel, bool vanPartij);
    void partijActiesInstalleren();
    void partijTekstenOpbouwen();
    void fotocodesIngevoerd(int rij, const QString &oud, const QString &nieuw);
    // The photo-code column's texts of `kolommen`, its validity questions asked.
    QHash<int, QString> fotocodeTeksten(const Fotokolommen &kolommen);
    std::unique_ptr<PartijFotocodes> m_fotocodes;

    // ---- Header rules and view switches (frmaanvoerbriefbediening.cpp) ----
public:
    // The set-up block dialog ("..." beside the auction group).
    void SpeedButton1Click();

private:
    // Shows, enables and names the controls that depend on the note's state.
    void bedieningToepassen();
    // A note opened only to look at: every command that changes, prints,
    // makes or sends is off.
    void alleenInzienToepassen();
    void vestigingGekozen(const QVariant &veilingnummer);
    void aanvoertypeGekozen(const QVariant &code);
    void weergaveInstalleren();
    // The product pick's completion from the (filtered) product list.
    void productcodesVullen();

    // Print options, the A4 switches and the letter-code commands (forms/afdrukopties.h).
    friend class AfdrukOptiesMenu;
    class AfdrukOptiesMenu *m_afdrukOpties = nullptr;
};

} // namespace deliverynotes
