// The main window: creation, the pages, timers, steps and windows the
// subsystems install, the busy flag and mail timer, the send run, the status
// bar and the banner, the form launcher, the command line, and closing with
// the states kept for the next session.
#include "app/shell/frmmain.h"

#include "core/helpers/bestanden.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/forms/frmsplash.h"
#include "core/forms/frmupgrade.h"
#include "core/settings/instellingen.h"
#include "core/shell/hoofdvenster.h"
#include "core/maintenance/programmaversie.h"
#include "core/mail/verzendronde.h"
#include "masterdata/forms/codelists/frmimportcodelijst.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/forms/formstate.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"
#include "platform/system/stopsignalen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

using namespace core;
using platform::Log;
using platform::LogChannel;

namespace {

// A page whose content a subsystem installs (vulPagina).
QWidget *legePagina(const QString &naam)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(naam);
    (new QVBoxLayout(pagina))->setContentsMargins(0, 0, 0, 0);
    return pagina;
}

// Where the window's size and place are kept between sessions.
QString grootteSleutel()
{
    return platform::RegKeyVoor(QStringLiteral("frmMain"), QStringLiteral("Venster"));
}
const QString kGrootte = QStringLiteral("geometry");

} // namespace

TfrmMain::TfrmMain(const core::Modules &modules, masterdata::TDM_VBN *vbn, TfrmSplash *splash, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(modules.dm)
    , m_dialogs(modules.dialogs)
    , m_vbn(vbn)
    , m_splash(splash)
{
    setObjectName(QStringLiteral("frmMain"));
    setMinimumSize(300, 400);
    GrootteHerstellen();

    pcMain = new QTabWidget;
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->addTab(legePagina(QStringLiteral("tsEKT")), QStringLiteral("EKT"));
    pcMain->addTab(legePagina(QStringLiteral("tsFactuurarchief")), QStringLiteral("Factuurarchief"));
    pcMain->addTab(legePagina(QStringLiteral("tsOrders")), QStringLiteral("Orders"));
    pcMain->addTab(legePagina(QStringLiteral("tsEAB")), QStringLiteral("EAB's"));
    pcMain->addTab(legePagina(QStringLiteral("tsPostvakIN")), QStringLiteral("Postvak in"));
    pcMain->addTab(legePagina(QStringLiteral("tsFloridayFuncties")), QStringLiteral("Floriday Functies"));
    pcMain->setTabVisible(5, false);
    pcMain->setCurrentIndex(3);
    auto *midden = new QWidget;
    auto *middenLijn = new QVBoxLayout(midden);
    middenLijn->setContentsMargins(0, 0, 0, 0);
    middenLijn->addWidget(maakTestpaneel());
    middenLijn->addWidget(pcMain, 1);
    middenLijn->addWidget(maakBanner());
    setCentralWidget(midden);

    auto *balk = new QStatusBar;
    balk->setObjectName(QStringLiteral("StatusBar1"));
    // Each panel is as wide as its text and shares the room left in these
    // proportions: fixed widths cut the texts on a small screen.
    const int verhoudingen[] = {200, 250, 250, 250};
    for (int i = 0; i < 4; ++i) {
        m_statusPanelen[i] = new QLabel;
        m_statusPanelen[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        balk->addWidget(m_statusPanelen[i], verhoudingen[i]);
    }
    setStatusBar(balk);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &QTimer::timeout, this, &TfrmMain::TimerTimer);

    maakMenu();
    installeerEigenActies();
    installeerVerzendActies();
    MailTimerInstellen();
    platform::RegLoad_MenuItem(acEABVanOpenstaandeOrders, false);
    ZetTitel();
}

platform::Dialogs &TfrmMain::dialogs()
{
    return m_dialogs;
}

TfrmMain::~TfrmMain()
{
    delete m_splash;
}

void TfrmMain::ZetTitel()
{
    setWindowTitle(QStringLiteral("Tulvermark Pro ") + TDMAlg::Get_Versie());
}

void TfrmMain::MailTimerInstellen()
{
    const int interval = MailTimerInterval(m_dm.instellingen().mailInterval());
    if (interval > 0)
        Timer->start(interval);
    else
        Timer->stop();
}

void TfrmMain::InstellingenToepassen()
{
    m_dm.InstellingenVerversen();
    for (const auto &volger : m_instellingenVolgers)
        volger();
    MailTimerInstellen();
}

void TfrmMain::volgInstellingen(std::function<void()> volger)
{
    m_instellingenVolgers.push_back(std::move(volger));
}

void TfrmMain::volgAfsluiten(std::function<void()> volger)
{
    m_afsluitVolgers.push_back(std::move(volger));
}

void TfrmMain::installeerVensters(core::Ordervensters &vensters)
{
    if (m_ordervensters)
        throw ShellFout(QStringLiteral("Al geïnstalleerd: ordervensters"));
    m_ordervensters = &vensters;
}

void TfrmMain::installeerVensters(core::Berichtvensters &vensters)
{
    if (m_berichtvensters)
        throw ShellFout(QStringLiteral("Al geïnstalleerd: berichtvensters"));
    m_berichtvensters = &vensters;
}

void TfrmMain::installeerVensters(core::Paspoortvensters &vensters)
{
    if (m_paspoortvensters)
        throw ShellFout(QStringLiteral("Al geïnstalleerd: paspoortvensters"));
    m_paspoortvensters = &vensters;
}

void TfrmMain::installeerVensters(core::Beeldbankvensters &vensters)
{
    if (m_beeldbankvensters)
        throw ShellFout(QStringLiteral("Al geïnstalleerd: beeldbankvensters"));
    m_beeldbankvensters = &vensters;
}

// The mail timer waits while its round runs, an error dialog included, and
// is set again from the settings afterwards.
void TfrmMain::TimerTimer()
{
    if (m_bezig) {
        m_tickGemist = true;
        return;
    }
    m_tickGemist = false;
    Timer->stop();
    MailRonde();
    MailTimerInstellen();
}

void TfrmMain::SetBezig(bool bezig)
{
    m_bezig = bezig;
    m_statusPanelen[3]->setText(bezig ? QStringLiteral("busy") : QString());
    if (!bezig && m_tickGemist)
        TimerTimer();
}

void TfrmMain::MailTimerHerstarten()
{
    m_tickGemist = false;
    MailTimerInstellen();
}

void TfrmMain::MailRonde()
{
    if (m_mailronde)
        platform::voerBewaaktUitOpTimer([this] { m_mailronde(true); });
}

void TfrmMain::ToonStatus(const QString &tekst)
{
    statusTekst(0, tekst);
}

void TfrmMain::statusTekst(int paneel, const QString &tekst)
{
    m_statusPanelen[paneel]->setText(tekst);
    m_statusPanelen[paneel]->repaint();
}

QWidget *TfrmMain::maakBanner()
{
    pnlINfo = new QPushButton;
    pnlINfo->setObjectName(QStringLiteral("pnlINfo"));
    pnlINfo->setFlat(true);
    // A style sheet paints a button's background only once it draws the
    // border too: without one a flat button stays the window's grey.
    pnlINfo->setStyleSheet(
        QStringLiteral("QPushButton { background: blue; color: white; border: none; font-weight: bold; padding: 6px; }"));
    pnlINfo->hide();
    connect(pnlINfo, &QPushButton::clicked, this, [this] {
        pnlINfo->hide();
        for (int i = 0; i < pcMain->count(); ++i) {
            if (pcMain->widget(i)->objectName() == m_bannerPagina)
                pcMain->setCurrentIndex(i);
        }
    });
    return pnlINfo;
}

void TfrmMain::toonBanner(const QString &tekst, const QString &pagina)
{
    m_bannerPagina = pagina;
    pnlINfo->setText(tekst + QStringLiteral("\n(klik hier om deze melding te sluiten)"));
    pnlINfo->show();
}

void TfrmMain::installeerVerzendActies()
{
    menuActie(QStringLiteral("mail.verzenden"), [this] { Verzenden(true); });
    menuActie(QStringLiteral("mail.verzendontvang"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        Verzenden(false);
        if (m_mailronde)
            m_mailronde(false);
    });
}

void TfrmMain::installeerVerzendstap(std::function<void(core::VerzendRonde &)> stap)
{
    m_verzendstappen.push_back(std::move(stap));
}

void TfrmMain::Verzenden(bool gevraagd)
{
    core::VerzendRonde ronde;
    ronde.gevraagd = gevraagd;
    ronde.metGrower = true; // both the menu's "Verzenden" and "Verzend/Ontvang" are the grower's
    // A step that fails as a whole is told by the guard; the next step still runs.
    for (const auto &stap : m_verzendstappen)
        platform::voerBewaaktUit([&] { stap(ronde); });
    // A run where everything went clears what an earlier run left there.
    const int mislukt = ronde.verslag.aantalMislukt();
    ToonStatus(mislukt > 0 ? QStringLiteral("%1 bericht(en) niet verzonden").arg(mislukt) : QString());
    core::ToonVerzendRonde(m_dialogs, ronde);
}

void TfrmMain::ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *)> &maak, platform::Dataset *verversen)
{
    if (verversen)
        m_dm.DatasetVerversen(verversen);
    {
        core::BezigZolang bezig(*this);
        std::unique_ptr<QDialog> form = maak(this);
        form->exec();
    }
    QCoreApplication::processEvents();
}

void TfrmMain::vulPagina(const QString &pagina, QWidget *inhoud)
{
    QWidget *blad = nullptr;
    for (int i = 0; !blad && i < pcMain->count(); ++i) {
        if (pcMain->widget(i)->objectName() == pagina)
            blad = pcMain->widget(i);
    }
    if (!blad)
        throw ShellFout(QStringLiteral("Onbekende pagina: ") + pagina);
    if (blad->layout()->count() > 0)
        throw ShellFout(QStringLiteral("Pagina al gevuld: ") + pagina);
    blad->layout()->addWidget(inhoud);
}

QTimer *TfrmMain::voegTimerToe(const QString &naam, int intervalMs, std::function<void()> actie)
{
    if (findChild<QTimer *>(naam, Qt::FindDirectChildrenOnly))
        throw ShellFout(QStringLiteral("Timer bestaat al: ") + naam);
    auto *timer = new QTimer(this);
    timer->setObjectName(naam);
    platform::verbindBewaakt(timer, std::move(actie));
    timer->start(intervalMs);
    return timer;
}

namespace {

template <typename F>
void installeerEenmaal(F &doel, F waarde, const char *naam)
{
    if (doel)
        throw ShellFout(QStringLiteral("Al geïnstalleerd: ") + QLatin1String(naam));
    doel = std::move(waarde);
}

} // namespace

void TfrmMain::installeerMailronde(std::function<void(bool automatisch)> ronde)
{
    installeerEenmaal(m_mailronde, std::move(ronde), "mailronde");
}

void TfrmMain::installeerBerichtLezer(std::function<void(const QString &)> lezer)
{
    installeerEenmaal(m_berichtLezer, std::move(lezer), "berichtlezer");
}

void TfrmMain::VerwerkParameters(const QStringList &argumenten)
{
    // Each file is an action of its own: one that stops is told, and the
    // next file is still offered (at start-up no other guard is around).
    for (const QString &argument : argumenten) {
        platform::voerBewaaktUit([&] {
            switch (ActieVoorParameter(argument)) {
            case ParameterActie::Overslaan:
                break;
            case ParameterActie::BerichtInlezen:
                if (m_dialogs.confirm(QStringLiteral("Bestand inlezen ?\n") + argument) && m_berichtLezer)
                    m_berichtLezer(argument);
                break;
            case ParameterActie::ScriptUitvoeren:
                if (m_dialogs.confirm(QStringLiteral("Script uitvoeren?\n") + argument))
                    ScriptUitvoeren(argument);
                break;
            }
        });
    }
}

void TfrmMain::ScriptUitvoeren(QString bestand)
{
    const int build = Get_BuildNummer();
    const int versieVooraf = m_dm.versie().Get_DatabaseVersie();
    const QFileInfo info(bestand);
    if (info.absoluteDir() != QDir(ProgrammaMap)) {
        QString doel = ProgrammaMap + info.fileName();
        if (BestandVerplaatsenUniek(bestand, doel, true, true))
            bestand = doel;
    }
    {
        TfrmUpgrade frmUpgrade(m_dialogs, this, 999, false);
        frmUpgrade.show();
        frmUpgrade.VoerScriptUit(bestand);
    }
    if (m_dm.versie().Get_DatabaseVersie() >= build)
        return;
    if (build != versieVooraf && !m_dialogs.confirm(QStringLiteral("Versienummer bijwerken ?")))
        return;
    VersienummerBijwerkenMetVraag(m_dialogs, m_dm.versie());
}

void TfrmMain::GrootteHerstellen()
{
    const QByteArray bewaard =
        QByteArray::fromBase64(platform::RegistryState::readString(grootteSleutel(), kGrootte).toLatin1());
    if (!bewaard.isEmpty() && restoreGeometry(bewaard))
        return;
    // First start: a comfortable size within the screen, maximized.
    QSize grootte(1280, 860);
    if (const QScreen *scherm = screen())
        grootte = grootte.boundedTo(scherm->availableSize());
    resize(grootte);
    setWindowState(Qt::WindowMaximized);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    SetBezig(false);
    m_tickGemist = false;
    delete m_splash;
    m_splash = nullptr;
}

void TfrmMain::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_getekend)
        return;
    m_getekend = true;
    // The moment the grower has the program in front of him, once the round
    // of events that paints it is done: how long a start-up took can be read
    // from the log.
    QTimer::singleShot(0, this, [] { Log::info(LogChannel::General, QStringLiteral("Hoofdvenster getoond")); });
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery()
{
    // The session ends (log-out, SIGTERM, SIGINT): nobody is there to answer,
    // and the watchdog gives closing a few seconds. The window closes the
    // normal way, with its settings and layouts saved; unsent notes wait for
    // the next session, the VBN import for the next close.
    if (platform::stopGevraagd())
        return true;
    int onverzonden = 0;
    try {
        onverzonden = AantalAfgedruktNietVerzonden(m_dm);
    } catch (const platform::ActieGestopt &gestopt) {
        // A connection that cannot be reopened is told, and closing goes on.
        platform::toon(gestopt, m_dialogs);
    } catch (const std::exception &fout) {
        // A database that cannot answer must not keep the program open.
        Log::warning(LogChannel::General, QString::fromUtf8(fout.what()));
    }
    const bool afsluiten =
        onverzonden > 0 ? m_dialogs.ask(QStringLiteral("Niet alle EAB's zijn verzonden. U kunt dit bij een volgende "
                                                       "sessie alsnog doen.\nProgramma afsluiten ?"),
                                        platform::Buttons::YesNo, platform::DialogIcon::Warning)
                              == platform::Answer::Yes
                        : m_dialogs.confirm(QStringLiteral("Tulvermark Afsluiten?"));
    if (!afsluiten)
        return false;
    bool doorgaan = true;
    platform::voerBewaaktUit([&] {
        if (m_vbn)
            doorgaan = masterdata::VBNImportBijAfsluiten(m_dm, *m_vbn, QDate::currentDate(), m_dialogs);
    });
    return doorgaan;
}

void TfrmMain::FormClose()
{
    for (const auto &volger : m_afsluitVolgers)
        volger();
    platform::RegSave_MenuItem(acEABVanOpenstaandeOrders);
    platform::RegistryState::writeString(grootteSleutel(), kGrootte, QString::fromLatin1(saveGeometry().toBase64()));
}

} // namespace app
