#pragma once
// The main window: the pages of the program (clock transactions, invoice
// archive, orders, delivery notes, inbox), the delivery-note pages per auction
// with grower numbers, sites and transport means, the menu bar from which the
// other windows open, the busy flag with the mail timer, and the control
// states that carry over to the next session. It is the shell every subsystem
// installs its pages, menu actions and timers into (core/shell.h).
#include "core/shell.h"
#include "core/utype.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace core {
class TfrmSplash;
}
namespace deliverynotes {
struct NotaknopOpties;
}

namespace app {

using core::TVeiling;
class Postvak;
struct PostvakRegel;
struct MailUitkomst;

class TfrmMain : public QMainWindow, public core::Shell {
    Q_OBJECT
public:
    // Needs the central data module; the settings module (DMAlg) provides the
    // grower numbers and the version. The splash, when given, is freed the
    // first time the window shows.
    explicit TfrmMain(core::TfrmSplash *splash = nullptr, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // core::Shell
    QWidget *venster() override { return this; }
    void vulPagina(const QString &pagina, QWidget *inhoud) override;
    void menuActie(const QString &id, std::function<void()> actie) override;
    QTimer *voegTimerToe(const QString &naam, int intervalMs, std::function<void()> actie) override;
    void installeerMailronde(std::function<void()> ronde) override;
    void installeerBerichtLezer(std::function<void(const QString &bestand)> lezer) override;
    void installeerVerzendstap(std::function<void(core::VerzendRonde &ronde)> stap) override;
    void SetBezig(bool bezig) override;
    void volgTestModus(std::function<void(bool aan)> volger) override;
    using core::Shell::ToonForm;
    // The flag is released whatever the window does, also when creating or
    // running it throws (the exception then goes on to the caller).
    void ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *eigenaar)> &maak,
                  platform::Dataset *verversen = nullptr) override;

    // The menu item of an identifier; nullptr when the menu has none.
    QAction *MenuActie(const QString &id) const;

    // The files named on the command line: a ".qxs" script runs after the
    // user agrees, any other existing file is offered to the message reader.
    void VerwerkParameters(const QStringList &argumenten);

    bool Bezig() const { return m_bezig; }
    void SetMailOphalen(bool ophalen);
    void ToonStatus(const QString &tekst);

    TVeiling VeilingVanTabblad() const;
    void EABInstellingenLaden();
    void ToonVeilingKnoppen();
    // A hidden page never stays current: the first page shown becomes it.
    void ZichtbarePaginaKiezen();
    void ToonTransportKeuzes();
    void ToonTransportGroep();
    void MailTimerInstellen();

    // The road into the delivery-note editor (frmmaineabnieuw.cpp): a new
    // note for the note button with `tag` after the page's checks, or an
    // existing note; afterwards the list is filtered again.
    void NieuweAanvoerbrief(int tag);
    void OpenAanvoerbrief(int eab, bool hergebruikBarcodes, bool alleenInzien, bool correctie);
    // The transport group of the auction; a group without choice gets its
    // first visible one, with a message. tmOnbepaald when there is none.
    core::TTransportmiddel Transportmiddel(TVeiling veiling);
    core::TVestiging GekozenVestiging() const;
    int GekozenKwekernummer() const override;

    // The note list (frmmaineablijst.cpp).
    int EABFilterCode() const;
    void FilterEABOverzicht();
    void TotalenBijwerken() override;
    void InstellingenToepassen() override;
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
    // The letter-number stock panel (FloraHolland A4 letters).
    // The letter-number stock panel; a low stock is refilled once when
    // `bijvullen` is set.
    void BriefnummerVoorraadTonen(bool bijvullen = true);
    // The note list's column layout into "QX_Grids.ini" (section "Main_Grids2").
    void KolomSettingsBewaren();
    static QString GridsBestand();

    // Mail (frmmainpostvak.cpp): the send run over every installed step
    // with its one summary (`gevraagd`: the grower also hears that nothing
    // was waiting; a failure is always told), the mailbox check (true when
    // the server holds unknown mail), the mail run, the forced actions of
    // the inbox, and a line in the information panel.
    void Verzenden(bool gevraagd);
    bool MailControleren(bool melden);
    void MailOphalen();
    // The mail timer's work: the check, and the run when there is new mail.
    void MailRonde();
    void ForceerActiesUitvoeren();
    void InfoRegel(const QString &tekst);
    Postvak &postvak() { return *m_postvak; }

    // The size of the window on its first start, and the one it had when it
    // was last closed afterwards.
    void GrootteHerstellen();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct TransportGroep {
        TVeiling veiling;
        QString kolom;
        QGroupBox *groep;
        QRadioButton *deenseContainer;
        QRadioButton *stapelwagen;
        QRadioButton *geen;
        int marker = 0; // -1: fewer than two choices, the box stays hidden
    };
    struct KwekerKeuze {
        TVeiling veiling;
        QWidget *paneel;
        QComboBox *combo;
    };

    // frmmaineab.cpp
    QWidget *maakEABPagina();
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
    QWidget *maakEABLijst();
    QWidget *maakOpbrengstPaneel();
    QWidget *maakBriefVoorraad();
    deliverynotes::NotaknopOpties notaknopOpties() const;
    void dbgEABinfoDblClick();
    void KolomSettingsLaden();
    void LijstKolommenInrichten();
    void ToonEABActies();

    // frmmainmenu.cpp
    void maakMenu();
    void installeerEigenActies();
    void acTestExecute();
    void MaakSnelkoppelingClick();
    void SorteerkenmerkenConversie();

    // frmmainpostvak.cpp
    QWidget *maakPostvakPagina();
    QWidget *maakBanner();
    void installeerMailActies();
    void toonPostvak();
    void MailUitkomstTonen(const MailUitkomst &uitkomst, bool opnieuw);
    const PostvakRegel *huidigeMail() const;
    void dbgPostvakInDblClick(int rij);
    void acBerichtVerwijderenExecute();

    void TimerTimer();
    bool FormCloseQuery();
    void ForceerVerwijderenBijAfsluiten();
    void FormClose();
    void ScriptUitvoeren(QString bestand);
    void ZetTitel();

    core::TfrmSplash *m_splash;
    std::function<void()> m_mailronde;
    std::function<void(const QString &)> m_berichtLezer;
    std::vector<std::function<void(core::VerzendRonde &)>> m_verzendstappen;
    bool m_bezig = false;
    bool m_mailOphalen = false;
    bool m_tickGemist = false;
    bool m_testModus = false;
    std::vector<std::function<void(bool)>> m_testModusVolgers;
    bool m_opgebouwd = false; // set at the end of the constructor

    QTabWidget *pcMain;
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
    // Panels and check boxes with the settings column that shows them.
    QList<QPair<QWidget *, QString>> m_schakelbaar;

    QTimer *Timer;
    QTimer *tiCheckOpbrengstInfo;
    QLabel *m_statusPanelen[4];

    struct MenuItem {
        QAction *actie;
        bool geinstalleerd = false;
    };
    QHash<QString, MenuItem> m_menuItems; // by identifier
    std::unique_ptr<Postvak> m_postvak;
    QTableView *dbgPostvakIn;
    QStandardItemModel *m_postvakModel;
    QWidget *pnlMailInfo;
    QPlainTextEdit *memInfo;
    QToolButton *tbVerwerk;
    QPushButton *pnlINfo;

    QMenu *mnTestfuncties;
    QAction *acEABVanOpenstaandeOrders;
};

} // namespace app
