#pragma once
// The main window's delivery-note page: one page per auction route with its
// note buttons, the site, grower-number and transport choices beside them,
// the list filters, the note list with its commands and colours, the sale
// results of the selected note, the unsent totals and the letter-number
// stock. The main window only hosts it (core::Shell); the page keeps its own
// states for the next session and reaches the windows of the orders and the
// messages through the shell.
#include "core/helpers/utype.h"
#include "deliverynotes/modules.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace core {
class Shell;
}

namespace deliverynotes {

struct AanvoerbriefOpties;
struct NotaknopOpties;

class TfrmEABPagina : public QWidget {
    Q_OBJECT
public:
    // Reads the page's saved states and opens the note list. Its parent is
    // the shell's window until the page is placed, so the states are kept
    // under that window's name. The settings module `alg` of `modules` offers
    // the grower's own numbers.
    TfrmEABPagina(core::Shell &shell, const masterdata::Modules &modules, TDM_EAB &eab);

    core::TVeiling VeilingVanTabblad() const;
    void EABInstellingenLaden();
    void ToonVeilingKnoppen();
    // A hidden page never stays current: the first page shown becomes it.
    void ZichtbarePaginaKiezen();
    void ToonTransportKeuzes();
    void ToonTransportGroep();
    // The settings were changed: grower numbers, pages and panels, sites,
    // carriers and the letter-number stock follow them.
    void InstellingenToepassen();
    // The choices of the page and the list's column layout, for the next session.
    void StatenBewaren();

    // The road into the delivery-note editor (eabpaginanieuw.cpp): a new
    // note for the note button with `tag` after the page's checks, or an
    // existing note; afterwards the list is filtered again.
    void NieuweAanvoerbrief(int tag);
    void OpenAanvoerbrief(int eab, AanvoerbriefOpties opties);
    // The transport group of the auction; a group without choice gets its
    // first visible one, with a message. tmOnbepaald when there is none.
    core::TTransportmiddel Transportmiddel(core::TVeiling veiling);
    core::TVestiging GekozenVestiging() const;
    // The grower number chosen on the active page; 0 when none.
    int GekozenKwekernummer() const;

    // The note list (eabpaginalijst.cpp).
    int EABFilterCode() const;
    void FilterEABOverzicht();
    // The unsent totals; they also follow every reload of the list.
    void TotalenBijwerken();
    // The number of the list's current note; 0 without one.
    int HuidigeEAB() const;
    void acEAB_InzienExecute();
    void tbEABCorrectieClick();
    void tbHergebruikClick();
    void acEAB_VerwijderenExecute();
    void acEAB_VerwijderdingsberichtExecute();
    void acEAB_NogmaalsVersturenExecute();
    void acNogmaalsSturenExecute();
    void acEAB_AperakExecute();
    // The note's clock transactions in the viewer "EKT data inzien  ".
    void btnEKTInfoClick();
    // The letter-number stock panel (FloraHolland A4 letters); a low stock
    // is refilled once when `bijvullen` is set.
    void BriefnummerVoorraadTonen(bool bijvullen = true);
    // The note list's column layout into "QX_Grids.ini" (section "Main_Grids2").
    void KolomSettingsBewaren();
    static QString GridsBestand();

protected:
    bool event(QEvent *event) override;

private:
    struct TransportGroep {
        core::TVeiling veiling;
        QString kolom;
        QGroupBox *groep;
        QRadioButton *deenseContainer;
        QRadioButton *stapelwagen;
        QRadioButton *geen;
        int marker = 0; // -1: fewer than two choices, the box stays hidden
    };
    struct KwekerKeuze {
        core::TVeiling veiling;
        QWidget *paneel;
        QComboBox *combo;
    };

    // eabpagina.cpp
    QWidget *maakNotaPaginas();
    QWidget *maakKeuzes();
    QWidget *maakFilters();
    void VulKwekernummers();
    void VulVestigingen();
    void ToonKwekerPanelen();
    void ToonVestigingPanelen();
    void BewaarTransportKeuzes();
    void pcEABChange();
    void tiCheckOpbrengstInfoTimer();
    void OpbrengstPaneelVerbreden();
    // eabpaginalijst.cpp
    QWidget *maakEABLijst();
    QWidget *maakOpbrengstPaneel();
    void dbgEABinfoDblClick();
    void KolomSettingsLaden();
    void LijstKolommenInrichten();
    void ToonEABActies();
    // eabpaginanieuw.cpp
    NotaknopOpties notaknopOpties() const;
    // eabpaginabriefvoorraad.cpp
    QWidget *maakBriefVoorraad();

    core::Shell &m_shell;
    core::TDM &m_dm;
    TDM_EAB &m_eab;
    core::TDMAlg &m_alg;
    platform::Dialogs &m_dialogs;
    // Handed on, with the note module, to the editor and the passport window.
    const masterdata::Modules m_modules;
    bool m_opgebouwd = false; // set at the end of the constructor
    bool m_totalenBezig = false;

    QTabWidget *pcEAB;
    QLabel *lbEAB_Tekst;
    QWidget *pnlFH_Vestiging;
    QWidget *pnlVBA_Vestiging;
    QComboBox *dbcbVestiging_FH;
    QComboBox *dbcbVestiging_VBA;
    QComboBox *cbEABFilter_Soort;
    QComboBox *cbEABFilter_Periode;
    QComboBox *cbNalevering;
    QCheckBox *cbFHBB_BDO;
    QCheckBox *cbFH_IB;
    QCheckBox *cbEAB_OpbrengstWeergeven;
    QWidget *pnlEAB_OpbrengstInfo;
    QTableView *dbgEABinfo;
    QLabel *lbKarren;
    QLabel *lbFusten;
    QLabel *lbPartijen;
    QWidget *pnlBriefVoorraad;
    QLabel *lbBriefVoorraad;
    QLabel *lbBriefDagen;
    QProgressBar *pbBriefVoorraad;
    QHash<QString, QAction *> m_eabActies; // by object name
    QButtonGroup *rgAanvoertype_FH;
    QRadioButton *rbVBA_DIS;
    QRadioButton *rbVBA_BDO;
    QRadioButton *rbVBA_LOG_Plus;
    QList<TransportGroep> m_transport;
    QList<KwekerKeuze> m_kwekers;
    // The grower-number choice of the shown auction tab, and how many it offers.
    const KwekerKeuze *KwekerKeuzeVanTabblad() const;
    int KwekernummersVoorTabblad() const;
    // Panels and check boxes with the settings column that shows them.
    QList<QPair<QWidget *, QString>> m_schakelbaar;
    QTimer *tiCheckOpbrengstInfo;
};

// Puts the page on the main window ("tsEAB") with the letter-number menu
// item and the labels, which are signed with the page's grower number.
// Returns the page.
TfrmEABPagina &installeerEABPagina(core::Shell &shell, const Modules &modules);

} // namespace deliverynotes
