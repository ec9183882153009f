#pragma once
// The main window: the pages of the program (clock transactions, invoice
// archive, orders, delivery notes, inbox), the delivery-note pages per auction
// with grower numbers, sites and transport means, the menu bar from which the
// other windows open, the busy flag with the mail timer, and the control
// states that carry over to the next session.
#include "core/utype.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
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

namespace platform {
class Dataset;
}

namespace core {

class TfrmSplash;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Needs the central data module; the settings module (DMAlg) provides the
    // grower numbers and the version. The splash, when given, is freed the
    // first time the window shows.
    explicit TfrmMain(TfrmSplash *splash = nullptr, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The files named on the command line: a ".qxs" script runs after the
    // user agrees, any other existing file is offered to the message reader.
    void VerwerkParameters(const QStringList &argumenten);

    // Hooks filled by the parts of the program that poll the mailbox, read
    // message files and open a note's sale results; unset, a mail tick does
    // nothing, an offered file is not read and the result panel stays hidden.
    std::function<void()> MailPollen;
    std::function<void(const QString &bestand)> BerichtBestandInlezen;
    // Opens the current note's results; true when there are any.
    std::function<bool()> OpbrengstInfoOpenen;

    // Lets a menu item run `actie` and enables it. The path is the menu's
    // captions, e.g. {"Gegevensbeheer", "Kopers"}; false when no such item.
    bool RegistreerMenuActie(const QStringList &menuPad, std::function<void()> actie);
    QAction *MenuActie(const QStringList &menuPad) const;

    // Shows a window modally under the busy flag, owned by this window, after
    // refreshing the dataset it edits (when given). The flag is released
    // whatever the window does, also when creating or running it throws.
    void ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *eigenaar)> &maak,
                  platform::Dataset *verversen = nullptr);
    template <typename Form>
    void ToonForm(platform::Dataset *verversen = nullptr)
    {
        ToonForm([](QWidget *eigenaar) { return std::make_unique<Form>(eigenaar); }, verversen);
    }

    void SetBezig(bool bezig);
    bool Bezig() const { return m_bezig; }
    void SetMailOphalen(bool ophalen);
    void ToonStatus(const QString &tekst);

    TVeiling VeilingVanTabblad() const;
    void EABInstellingenLaden();
    void ToonVeilingKnoppen();
    void ToonTransportKeuzes();
    void ToonTransportGroep();
    void MailTimerInstellen();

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

    // frmmainmenu.cpp
    void maakMenu();
    void acTestExecute();
    void MaakSnelkoppelingClick();

    void TimerTimer();
    bool FormCloseQuery();
    void FormClose();
    void ScriptUitvoeren(QString bestand);
    void ZetTitel();

    TfrmSplash *m_splash;
    bool m_bezig = false;
    bool m_mailOphalen = false;
    bool m_tickGemist = false;
    bool m_testModus = false;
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

    QHash<QString, QAction *> m_menuActies; // by the joined menu path
    QMenu *mnTestfuncties;
    QAction *acEABVanOpenstaandeOrders;
};

} // namespace core
