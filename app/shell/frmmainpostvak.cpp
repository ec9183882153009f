// The main window's mail: sending the waiting notes, the mail timer's poll,
// the inbox page "Postvak in" with its information panel and banner, and
// the forced actions the user chose for single mails.
#include "app/shell/frmmain.h"

#include "core/dm.h"
#include "core/mailinstellingen.h"
#include "core/mailtransport.h"
#include "core/sms.h"
#include "core/verzendverslag.h"
#include "messaging/forms/aperaktonen.h"
#include "messaging/forms/frminfopartijopbrengst.h"
#include "messaging/ingelezenopbrengsten.h"
#include "messaging/postvak.h"
#include "platform/actiebewaking.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/logging.h"
#include "platform/uitkomsten.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using namespace core;
using namespace messaging;

namespace {

// The column numbers of the inbox list. The header labels and widths in maakPostvakPagina and the
// cells in toonPostvak are written in this same order, so a change here has to be made in all of
// them.
enum Kolom { kOntvangen, kAfzender, kOnderwerp, kTypeBericht, kImage, kToelichting, kForceerActie };

// The position in the list is the number of the forced action, so the order can't be changed
// freely. toonPostvak reads it with value(), which gives an empty text for a number outside the
// list.
const QStringList &forceerTeksten()
{
    static const QStringList teksten{QStringLiteral("verwerkt"), QString(), QStringLiteral("nogmaals inlezen"),
                                     QStringLiteral("verwijderen van server")};
    return teksten;
}

// The forced action is chosen from a list ("dbcbForceerActie").
class ForceerActieKeuze : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each entry carries the action's number beside its text; the number is what goes back to the
    // mailbox, the text is only for display.
    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(ouder);
        combo->setObjectName(QStringLiteral("dbcbForceerActie"));
        for (const int actie : {faVerwerkt, faNogmaalsInlezen, faVerwijderen})
            combo->addItem(forceerTeksten().at(actie), actie);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // An action that is not among the three choices gives -1 here, and the box then opens with
        // nothing chosen.
        combo->setCurrentIndex(combo->findData(index.data(Qt::UserRole)));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // Storing the number sets off itemChanged, through which the mailbox hears the choice.
        // With nothing chosen the number is invalid and that handler skips it. The text is set
        // separately because the cell shows only the display role.
        model->setData(index, combo->currentData(), Qt::UserRole);
        model->setData(index, combo->currentText(), Qt::DisplayRole);
    }
};

// Restores the cursor, the status text and the flags of a mail action also
// when it ends with an error.
template <typename F>
struct Naderhand {
    F f;
    // Runs on every way out of the block, also during an exception; the function must therefore
    // not throw itself, as that would end the program.
    ~Naderhand() { f(); }
};
// Lets the type be deduced from the lambda in the braces, which an aggregate like this needs
// before C++20.
template <typename F>
Naderhand(F) -> Naderhand<F>;

} // namespace

// Builds the inbox page and returns it without a parent, for the caller to place. maakMenu must
// have run, since the toolbar takes its actions from the menu; installeerMailActies must come
// later, since it fills the list made here.
QWidget *TfrmMain::maakPostvakPagina()
{
    // The mailbox gets the function that reads the mail settings, not a set of settings read now.
    m_postvak = std::make_unique<Postvak>(&MailInstellingenUitAlginst, EdiMailLezer());

    auto *pagina = new QWidget;
    auto *lijn = new QVBoxLayout(pagina);
    lijn->setContentsMargins(0, 0, 0, 0);
    auto *balk = new QToolBar;
    balk->setObjectName(QStringLiteral("tbPostvakIn"));
    balk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lijn->addWidget(balk);

    auto *midden = new QHBoxLayout;
    lijn->addLayout(midden, 1);
    m_postvakModel = new QStandardItemModel(0, 7, this);
    m_postvakModel->setHorizontalHeaderLabels({QStringLiteral("Ontvangen"), QStringLiteral("Afzender"), QStringLiteral("Onderwerp"),
                                               QStringLiteral("TypeBericht"), QString(), QStringLiteral("Toelichting"),
                                               QStringLiteral("ForceerActie")});
    dbgPostvakIn = new QTableView;
    dbgPostvakIn->setObjectName(QStringLiteral("dbgPostvakIn"));
    dbgPostvakIn->setModel(m_postvakModel);
    dbgPostvakIn->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPostvakIn->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A single click already opens the choice list. Only the ForceerActie cells react, because
    // toonPostvak makes the others read-only.
    dbgPostvakIn->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The table does not take ownership of a column delegate; giving it the table as parent is
    // what frees it.
    dbgPostvakIn->setItemDelegateForColumn(kForceerActie, new ForceerActieKeuze(dbgPostvakIn));
    dbgPostvakIn->setSortingEnabled(true);
    dbgPostvakIn->verticalHeader()->hide();
    // Widths in characters, turned into pixels with 8 extra: at an average of 7 pixels a character
    // the first column becomes 21 * 7 + 8 = 155.
    const int breedtes[] = {21, 39, 31, 25, 2, 34, 17};
    const int teken = dbgPostvakIn->fontMetrics().averageCharWidth();
    for (int k = 0; k < 7; ++k)
        dbgPostvakIn->setColumnWidth(k, breedtes[k] * teken + 8);
    midden->addWidget(dbgPostvakIn, 1);
    // Hears each change to a cell in the list, and passes on only a valid action number in the
    // ForceerActie column. The mail is named by the index stored in the cell, not by its row,
    // because sorting moves the rows.
    connect(m_postvakModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (item->column() == kForceerActie && item->data(Qt::UserRole).isValid())
            m_postvak->ZetForceerActie(item->data(Qt::UserRole + 1).toInt(), item->data(Qt::UserRole).toInt());
    });
    connect(dbgPostvakIn, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        platform::voerBewaaktUit([this, index] { dbgPostvakInDblClick(index.row()); });
    });

    pnlMailInfo = new QWidget;
    pnlMailInfo->setObjectName(QStringLiteral("pnlMailInfo"));
    auto *infoLijn = new QVBoxLayout(pnlMailInfo);
    auto *sluitInfo = new QPushButton(QStringLiteral("x"));
    sluitInfo->setObjectName(QStringLiteral("Label13"));
    sluitInfo->setFlat(true);
    infoLijn->addWidget(sluitInfo, 0, Qt::AlignRight);
    memInfo = new QPlainTextEdit;
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    infoLijn->addWidget(memInfo);
    pnlMailInfo->setMaximumWidth(300);
    // Hidden until InfoRegel has something to write in it.
    pnlMailInfo->hide();
    midden->addWidget(pnlMailInfo);

    balk->addAction(MenuActie(QStringLiteral("beheer.sluiten")));
    balk->addAction(MenuActie(QStringLiteral("mail.check")));
    balk->addAction(MenuActie(QStringLiteral("mail.alleopnieuw")));
    balk->addAction(MenuActie(QStringLiteral("mail.verwijderen")));
    // A button of its own, not a menu action, so ForceerActiesUitvoeren can switch it off without
    // touching a menu item.
    tbVerwerk = new QToolButton;
    tbVerwerk->setObjectName(QStringLiteral("tbVerwerk"));
    tbVerwerk->setText(QStringLiteral("Berichten verwerken"));
    balk->addWidget(tbVerwerk);
    auto *aperakLezen = new QToolButton;
    aperakLezen->setObjectName(QStringLiteral("ToolButton18"));
    aperakLezen->setText(QStringLiteral("Aperak_Lezen"));
    balk->addWidget(aperakLezen);
    auto *infoKnop = new QToolButton;
    infoKnop->setObjectName(QStringLiteral("Label14"));
    infoKnop->setText(QStringLiteral("i"));
    infoKnop->hide();
    balk->addWidget(infoKnop);

    connect(tbVerwerk, &QToolButton::clicked, this, [this] { platform::voerBewaaktUit([this] { ForceerActiesUitvoeren(); }); });
    // Works on the current mail whatever its type; without a current mail the click does nothing.
    connect(aperakLezen, &QToolButton::clicked, this, [this] {
        platform::voerBewaaktUit([this] {
            if (const PostvakRegel *regel = huidigeMail())
                messaging::ToonAperakVanMail(this, regel->id);
        });
    });
    // The panel and the "i" button change places: closing the one brings up the other.
    connect(sluitInfo, &QPushButton::clicked, this, [this, infoKnop] {
        pnlMailInfo->hide();
        infoKnop->show();
    });
    connect(infoKnop, &QToolButton::clicked, this, [this, infoKnop] {
        pnlMailInfo->show();
        infoKnop->hide();
    });
    return pagina;
}

// The message over new orders, hidden until MailUitkomstTonen fills it. A click hides it and goes
// to the orders page, which is found by object name so that the order of the tabs doesn't matter;
// without such a page the current tab stays.
QWidget *TfrmMain::maakBanner()
{
    pnlINfo = new QPushButton;
    pnlINfo->setObjectName(QStringLiteral("pnlINfo"));
    pnlINfo->setFlat(true);
    pnlINfo->setAutoFillBackground(true);
    pnlINfo->setStyleSheet(QStringLiteral("QPushButton { background: blue; color: white; font-weight: bold; padding: 6px; }"));
    pnlINfo->hide();
    connect(pnlINfo, &QPushButton::clicked, this, [this] {
        pnlINfo->hide();
        for (int i = 0; i < pcMain->count(); ++i) {
            if (pcMain->widget(i)->objectName() == QStringLiteral("tsOrders"))
                pcMain->setCurrentIndex(i);
        }
    });
    return pnlINfo;
}

// Puts the mail actions behind their menu items. It needs both the menu and the inbox page,
// because menuActie throws for a missing item and toonPostvak fills the table.
void TfrmMain::installeerMailActies()
{
    menuActie(QStringLiteral("mail.verzenden"), [this] { Verzenden(true); });
    menuActie(QStringLiteral("mail.verzendontvang"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors stack in Qt, so the one MailOphalen sets and restores inside this
        // action leaves this one in place.
        Naderhand cursor{[] { QApplication::restoreOverrideCursor(); }};
        // Sends first and without asking for a word when nothing was waiting; then it fetches, but
        // only if the check finds new mail.
        Verzenden(false);
        if (MailControleren(false))
            MailOphalen();
    });
    menuActie(QStringLiteral("mail.check"), [this] {
        InfoRegel(QStringLiteral("check mail"));
        if (MailControleren(true))
            MailOphalen();
    });
    // Unlike the check, this fetches without first asking whether there is anything new.
    menuActie(QStringLiteral("mail.alleopnieuw"), [this] {
        m_postvak->Legen();
        toonPostvak();
        MailOphalen();
    });
    menuActie(QStringLiteral("mail.verwijderen"), [this] { acBerichtVerwijderenExecute(); });
    menuActie(QStringLiteral("info.doorsturen"), [this] {
        const PostvakRegel *regel = huidigeMail();
        if (!regel) {
            platform::dialogs().showMessage(QStringLiteral("Selecteer eerst een mailbericht (in Postvak IN) "));
            return;
        }
        try {
            const MailInstellingen instellingen = MailInstellingenUitAlginst();
            // The mail is fetched again from the server by its uidl. The core:: prefix is needed:
            // without it the name means this window's own MailOphalen, which takes no arguments.
            MailDoorsturenNaarLeverancier(instellingen, core::MailOphalen(instellingen, regel->uidl), QStringLiteral("FW:"));
            platform::dialogs().showMessage(QStringLiteral("Bericht is doorgestuurd naar uw leverancier"));
        } catch (const std::exception &fout) {
            platform::dialogs().error(QStringLiteral("Fout bij doorsturen van mail: ") + QString::fromUtf8(fout.what()));
        }
    });
    // Has to come after the menuActie call for that item, which enables it even when the list is
    // empty.
    toonPostvak(); // "Bericht verwijderen" waits for a mail in the list
}

// The check runs with `melden` off, so a round that finds nothing new stays silent. A failed check
// is written in the panel, not in a dialog.
void TfrmMain::MailRonde()
{
    if (MailControleren(false))
        MailOphalen();
}

// Adds a line such as "09:05  :check mail" and brings the panel up, also when the user had closed
// it.
void TfrmMain::InfoRegel(const QString &tekst)
{
    memInfo->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral("  :") + tekst);
    pnlMailInfo->show();
}

// Steps run in the order in which they were installed.
void TfrmMain::installeerVerzendstap(std::function<void(core::VerzendRonde &)> stap)
{
    m_verzendstappen.push_back(std::move(stap));
}

// All steps share one `ronde`, in which they leave their results, so the user gets a single
// summary at the end however many steps there are.
void TfrmMain::Verzenden(bool gevraagd)
{
    core::VerzendRonde ronde;
    ronde.gevraagd = gevraagd;
    // A step that fails as a whole is told by the guard; the next step still runs.
    for (const auto &stap : m_verzendstappen)
        platform::voerBewaaktUit([&] { stap(ronde); });
    if (const int mislukt = ronde.verslag.aantalMislukt(); mislukt > 0)
        ToonStatus(QStringLiteral("%1 bericht(en) niet verzonden").arg(mislukt));
    core::ToonVerzendRonde(ronde);
}

// True only when the server has new mail. False covers three cases: the program is busy, the check
// failed, or there is nothing new; callers fetch only on true.
bool TfrmMain::MailControleren(bool melden)
{
    if (m_bezig)
        return false;
    int aantal = 0;
    bool nieuw = false;
    // The failure has already been shown by mailboxControleren. `melden` governs only the message
    // that nothing is new.
    if (!mailboxControleren(aantal, nieuw).isEmpty())
        return false;
    if (melden && !nieuw)
        platform::dialogs().showMessage(QStringLiteral("Er zijn geen nieuwe berichten"));
    return nieuw;
}

// Asks the server and updates the status panels. An empty result means success; otherwise it is
// the reason, and the caller must not use `aantal` and `nieuw`. Only a MailFout is turned into a
// reason; other exceptions go on to the caller.
QString TfrmMain::mailboxControleren(int &aantal, bool &nieuw)
{
    try {
        nieuw = m_postvak->MailControleren(aantal);
    } catch (const MailFout &fout) {
        const QString reden = QString::fromUtf8(fout.what());
        m_statusPanelen[3]->setText(QStringLiteral("Fout bij inloggen. Controleer Account/Mail instellingen."));
        // The server's own answer tells the grower what to mend.
        InfoRegel(QStringLiteral("ERROR: Controleer instellingen. ") + reden);
        return reden;
    }
    m_statusPanelen[3]->setText(QStringLiteral("Aantal berichten op server:%1   ").arg(aantal));
    // Set only after a successful check, so the time shown is that of the last check that worked.
    m_statusPanelen[1]->setText(QStringLiteral("Laatste keer gecontroleerd: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")));
    return {};
}

// Fetches the mail, refreshes the list and then tells the outcome. The settings and the busy flags
// are tested before anything is changed, so an early return leaves nothing to undo.
void TfrmMain::MailOphalen()
{
    const platform::Field &poort = DM->cdsAlginst->fieldByName(QStringLiteral("POP3_PORT"));
    // A host of spaces alone counts as empty; of the port only its presence is tested.
    if (DM->cdsAlginst->fieldByName(QStringLiteral("POP3_HOST")).asString().trimmed().isEmpty() || poort.isNull()) {
        m_statusPanelen[3]->setText(QStringLiteral("pop-mailinstellingen incompleet"));
        InfoRegel(QStringLiteral("FOUT: pop-mailinstellingen incompleet."));
        return;
    }
    if (m_bezig || m_mailOphalen)
        return;
    SetBezig(true);
    SetMailOphalen(true);
    m_tickGemist = false;
    m_statusPanelen[1]->setText(QStringLiteral("Laatste keer opgehaald: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")));
    InfoRegel(QStringLiteral("mail ophalen"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the block because it is needed after the clean-up has run.
    MailUitkomst uitkomst;
    {
        // Runs before the outcome is told, so the windows and dialogs that follow open with the
        // normal cursor and the busy flag released. It also runs when fetching throws; in that
        // case no outcome is shown.
        Naderhand opruimen{[this] {
            QApplication::restoreOverrideCursor();
            SetMailOphalen(false);
            SetBezig(false);
            MailTimerInstellen();
        }};
        uitkomst = m_postvak->MailOphalen();
        toonPostvak();
    }
    MailUitkomstTonen(uitkomst, false);
}

// Tells the result of a fetch (`opnieuw` false) or of the forced actions (`opnieuw` true). The
// difference is in the wording and in the channel: after the forced actions the user gets dialogs,
// after a fetch lines in the panel.
void TfrmMain::MailUitkomstTonen(const MailUitkomst &uitkomst, bool opnieuw)
{
    for (const QString &regel : uitkomst.infoRegels)
        InfoRegel(regel);
    if (!uitkomst.verwijderd.allesGelukt()) {
        const QString tekst = QStringLiteral("Niet alle mails zijn van de server verwijderd");
        // The grower's own "Berichten verwerken" hears it at once; the mail
        // round, which must not wait on a dialog, tells it in the panel.
        if (opnieuw) {
            platform::dialogs().warning(tekst + QStringLiteral("\n\n") + platform::samenvatting(uitkomst.verwijderd));
        } else {
            for (const platform::ItemUitkomst &u : uitkomst.verwijderd.items()) {
                if (!u.gelukt)
                    InfoRegel(tekst + QStringLiteral(": ") + u.item + QStringLiteral(": ") + u.reden);
            }
        }
    }
    for (const QString &id : uitkomst.aperaksTonen)
        messaging::ToonAperakVanMail(this, id);
    const int n = uitkomst.nieuweOrders;
    if (n >= 1) {
        // The banner leads to the Orders list: it shows the new orders.
        if (QAction *verversen = MenuActie(QStringLiteral("orders.verversen")); verversen && verversen->isEnabled())
            verversen->trigger();
        QApplication::beep(); // the order signal; no sound file ships with the program
        // The text follows the number: 1 gives the singular sentence, 3 gives " Er zijn 3 nieuwe
        // orders ".
        if (opnieuw)
            pnlINfo->setText(n == 1 ? QStringLiteral("De order is opnieuw ingelezen")
                                    : QStringLiteral(" Er zijn %1 orders opniwue ingelezen ").arg(n));
        else
            pnlINfo->setText(n == 1 ? QStringLiteral("Er is een nieuwe order ") : QStringLiteral(" Er zijn %1 nieuwe orders ").arg(n));
        // The SMS takes the text before the line about clicking is added, which makes sense only
        // on the screen.
        core::SmsAlert(pnlINfo->text());
        pnlINfo->setText(pnlINfo->text() + QStringLiteral("\n(klik hier om deze melding te sluiten)"));
        pnlINfo->show();
    }
    if (uitkomst.resultaten > 0 || !uitkomst.opbrengstIds.isEmpty()) {
        if (opnieuw)
            platform::dialogs().showMessage(uitkomst.opbrengstIds.isEmpty()
                                                ? QStringLiteral("Er zijn nieuwe opbrengstgegevens opgehaald. Zie overzichten voor de gegevens...")
                                                : QStringLiteral("Opbrengstgegevens verwerkt."));
        else
            InfoRegel(uitkomst.opbrengstIds.isEmpty() ? QStringLiteral("Nieuwe opbrengstgegevens.")
                                                      : QStringLiteral("Nieuwe opbrengstgegevens opgehaald"));
        // The identifiers go along as one text with commas: "12" and "15" become "12,15".
        messaging::ToonIngelezenOpbrengsten(this, uitkomst.opbrengstIds.join(QLatin1Char(',')));
    }
}

// Carries out the actions chosen in the list. The inner block ends before the outcome is told, so
// the busy guard is gone by the time a dialog opens.
void TfrmMain::ForceerActiesUitvoeren()
{
    MailUitkomst uitkomst;
    {
        core::BezigZolang bezig(*this);
        uitkomst = m_postvak->ForceerActiesUitvoeren();
        toonPostvak();
    }
    MailUitkomstTonen(uitkomst, true);
    // Not reached when the run throws, so after such a failure the button can still be used.
    tbVerwerk->setEnabled(false); // until the program starts again
}

// The mail at the cursor of the list, or nullptr without one. The pointer goes into the mailbox's
// own list, so it must not be kept across a fetch or a deletion.
const PostvakRegel *TfrmMain::huidigeMail() const
{
    const QModelIndex huidig = dbgPostvakIn->currentIndex();
    if (!huidig.isValid())
        return nullptr;
    // The row on screen is not the index in the mailbox: after sorting, the top row may well be
    // mail 5. The real index travels with the ForceerActie cell.
    const int rij = m_postvakModel->item(huidig.row(), kForceerActie)->data(Qt::UserRole + 1).toInt();
    return &m_postvak->regels().at(rij);
}

// The row passed in is not used; the current mail is. Type 1 opens the yields, type 2 the Aperak,
// and anything else, or no mail at all, gets the message.
void TfrmMain::dbgPostvakInDblClick(int)
{
    const PostvakRegel *regel = huidigeMail();
    if (regel && regel->typenr == 1)
        messaging::ToonIngelezenOpbrengsten(this, messaging::OpbrengstBerichtVanMail(regel->id));
    else if (regel && regel->typenr == 2)
        messaging::ToonAperakVanMail(this, regel->id);
    else
        platform::dialogs().showMessage(QStringLiteral("Selecteer een EDA of een Aperak om de gegevens in te zien."));
}

// Deletes the selected mails after a confirmation, then checks the mailbox and fetches if its
// count differs from the list. Nothing is changed before the user agrees.
void TfrmMain::acBerichtVerwijderenExecute()
{
    if (!huidigeMail()) {
        platform::dialogs().showMessage(QStringLiteral("Er zijn geen berichten geselecteerd om te verwijderen"));
        return;
    }
    QModelIndexList gekozen = dbgPostvakIn->selectionModel()->selectedRows();
    if (gekozen.isEmpty()) {
        // A mail can be current without being selected. Selecting it shows the user which one the
        // question is about.
        dbgPostvakIn->selectRow(dbgPostvakIn->currentIndex().row());
        gekozen = dbgPostvakIn->selectionModel()->selectedRows();
    }
    QList<int> rijen;
    // Rows are turned into mailbox indexes now, while the table still matches the mailbox;
    // toonPostvak rebuilds it later.
    for (const QModelIndex &index : std::as_const(gekozen))
        rijen << m_postvakModel->item(index.row(), kForceerActie)->data(Qt::UserRole + 1).toInt();
    QString vraag;
    if (rijen.size() == 1) {
        const PostvakRegel &r = m_postvak->regels().at(rijen.first());
        // Both texts are filled in by one arg call, so a "%2" inside a sender's name is not taken
        // for a place to fill.
        vraag = QStringLiteral("Bericht verwijderen ?\nAfzender: %1 \nOnderwerp: %2").arg(r.afzender, r.onderwerp);
    } else {
        vraag = QStringLiteral("Weet u zeker dat u deze %1 geselecteerde berichten wilt verwijderen?").arg(rijen.size());
    }
    if (!platform::dialogs().confirm(vraag))
        return;
    platform::Uitkomsten verwijderd;
    {
        core::BezigZolang bezig(*this);
        ToonStatus(QStringLiteral("Bezig met mail verwijderen..."));
        // Declared after the busy guard and so destroyed before it: the status text is cleared
        // first, then the guard ends.
        Naderhand status{[this] { ToonStatus(QString()); }};
        verwijderd = m_postvak->Verwijderen(rijen);
        dbgPostvakIn->clearSelection();
        toonPostvak();
    }
    // What went wrong, deleting and checking the mailbox after it, in one dialog.
    QStringList fouten;
    if (!verwijderd.allesGelukt())
        fouten << QStringLiteral("De berichten zijn niet (alle) van de server verwijderd en blijven in de lijst staan. Controleer de "
                                 "verbinding met de mailserver en probeer het nogmaals.\n\n")
                + platform::samenvatting(verwijderd);
    int aantal = 0;
    bool nieuw = false;
    // This also refreshes the status panels. Only the count is used below; `nieuw` is there for
    // the call.
    const QString controleFout = mailboxControleren(aantal, nieuw);
    if (!controleFout.isEmpty())
        fouten << QStringLiteral("Fout bij inloggen. Controleer Account/Mail instellingen.\n") + controleFout;
    if (!fouten.isEmpty())
        platform::dialogs().warning(fouten.join(QStringLiteral("\n\n")));
    // Without an answer from the server there is no count to compare.
    if (!controleFout.isEmpty())
        return;
    m_tickGemist = false;
    // With 12 mails on the server and 10 in the list a fetch follows; with equal numbers it is
    // left out.
    if (aantal != m_postvak->regels().size())
        MailOphalen();
}

// Rebuilds the whole list from the mailbox. Call it after each change to the mailbox, because the
// cells carry indexes into its list.
void TfrmMain::toonPostvak()
{
    // Removes the rows only; clearing the model would take the column headers with it.
    m_postvakModel->removeRows(0, m_postvakModel->rowCount());
    dbgPostvakIn->setSortingEnabled(false);
    const QList<PostvakRegel> &regels = m_postvak->regels();
    for (int i = 0; i < regels.size(); ++i) {
        const PostvakRegel &r = regels[i];
        QList<QStandardItem *> rij;
        auto *ontvangen = new QStandardItem;
        // Stored as the value itself and not as formatted text, so sorting compares what the
        // mailbox holds.
        ontvangen->setData(r.ontvangen, Qt::DisplayRole);
        rij << ontvangen << new QStandardItem(r.afzender) << new QStandardItem(r.onderwerp)
            << new QStandardItem(r.typeBericht) << new QStandardItem(r.image >= 0 ? QString::number(r.image) : QString())
            << new QStandardItem(r.toelichting) << new QStandardItem(forceerTeksten().value(r.forceerActie));
        // First every cell is made read-only; the ForceerActie cell is opened again below, so that
        // has to stay after this loop. Bold marks a mail whose algElezen is false.
        for (QStandardItem *item : rij) {
            item->setEditable(false);
            QFont font = item->font();
            font.setBold(!r.algElezen);
            item->setFont(font);
        }
        // 1 colours the type green, 2 orange and 3 red; other values keep the normal colour.
        if (r.image >= 1 && r.image <= 3)
            rij[kTypeBericht]->setForeground(r.image == 1 ? QColor(Qt::green) : r.image == 2 ? QColor(255, 128, 0) : QColor(Qt::red));
        rij[kForceerActie]->setEditable(true);
        rij[kForceerActie]->setData(r.forceerActie, Qt::UserRole);
        // The index in the mailbox, which stays right however the rows are sorted. huidigeMail,
        // the deletion and the itemChanged handler all read it.
        rij[kForceerActie]->setData(i, Qt::UserRole + 1);
        // The row joins the model only when it is complete. Until then its items belong to no
        // model, so filling them does not set off itemChanged.
        m_postvakModel->appendRow(rij);
    }
    dbgPostvakIn->setSortingEnabled(true);
    // Each rebuild puts the newest mail on top again, whatever column the user had sorted by.
    dbgPostvakIn->sortByColumn(kOntvangen, Qt::DescendingOrder);
    MenuActie(QStringLiteral("mail.verwijderen"))->setEnabled(!regels.isEmpty());
}

} // namespace app
