/*
 * Edits address rows through input fields bound to their columns, with a read-only grid and a row
 * of navigator buttons below them. The constructor opens the data, binds the fields and hands one
 * model to both the grid and the buttons. m_naw keeps the state of the edit and m_binder carries
 * the typed text into the record. All saving goes through bewaren(), called by the ✓ button and by
 * done(). Every way of closing ends in done(), which keeps the window open while a save is refused
 * or the user cancels.
 */
#include "core/forms/frmnawbeheer.h"

#include "core/shell/beeldbankvensters.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/forms/nawresetten.h"
#include "core/forms/gebondenvelden.h"
#include "core/forms/gridhelpers.h"
#include "core/forms/instellingenbinder.h"
#include "core/auctions/nawbeheer.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

// The database module, the settings module and the dialogs are held by reference and the image
// bank's windows by plain pointer, so they must outlive this window. Only the image bank may be
// null.
TfrmNAWBeheer::TfrmNAWBeheer(const Modules &modules, QWidget *eigenaar, Beeldbankvensters *beeldbank)
    : QDialog(eigenaar)
    , m_dm(modules.dm)
    , m_naw(modules.dm)
    , m_alg(modules.alg)
    , m_dialogs(modules.dialogs)
    , m_beeldbank(beeldbank)
{
    setObjectName(QStringLiteral("frmNAWBeheer"));
    setWindowTitle(QStringLiteral("NAW beheer"));
    resize(860, 640);
    m_naw.Openen();
    m_binder = NAWBinder(m_dm, this);

    auto *velden = new QWidget;
    auto *links = new QFormLayout;
    auto *rechts = new QFormLayout;
    auto *kolommen = new QHBoxLayout(velden);
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    // Returns the field it made, so that a caller can add a tooltip or hide what is typed.
    const auto tekst = [this](QFormLayout *form, const char *kolom, const QString &titel) {
        return GebondenTekst(*m_binder, form, kolom, titel);
    };
    const auto keuze = [this](QFormLayout *form, const char *kolom, const QString &titel, const QStringList &items, bool vrij) {
        return GebondenKeuze(*m_binder, form, kolom, titel, items, vrij);
    };

    QStringList kwekers;
    // The numbers are offered without leading zeros: a text such as 00123 appears as 123, and one
    // that is not a number as 0.
    for (const EigenKwekernummer &k : std::as_const(m_alg.EigenKwekernummers))
        kwekers << QString::number(k.kwekernummer.toInt());
    cbKweker = keuze(links, "KWEKER", QStringLiteral("Kwekernummer"), kwekers, true);
    QStringList veilingen;
    // Name and code travel in one string with a tab between them: the pair Naam and 7 becomes
    // Naam, tab, 7. A name must therefore hold no tab itself.
    for (const auto &[naam, code] : NAWVeilingen())
        veilingen << naam + QLatin1Char('\t') + code;
    keuze(links, "VEILINGCODE", QStringLiteral("Voor Veiling"), veilingen, false);
    tekst(links, "NAAM", QStringLiteral("Naam"));
    tekst(links, "ADRES", QStringLiteral("Adres"));
    tekst(links, "PC", QStringLiteral("Postkode"));
    tekst(links, "PLAATS", QStringLiteral("Woonplaats"));
    tekst(links, "TEL1", QStringLiteral("Telefoon1"));
    tekst(links, "TEL2", QStringLiteral("Telefoon (op brief)"));
    tekst(links, "FAX", QStringLiteral("Telefax"));
    tekst(links, "EMAIL", QStringLiteral("e-mail adres (op brief)"));
    tekst(rechts, "KEURMSTR", QStringLiteral("Keurmeester Code"));
    tekst(rechts, "ADMINNR", QStringLiteral("Administratienummer"));
    tekst(rechts, "EAN", QStringLiteral("EAN"));
    cbBeeldbankAccount = new QComboBox;
    cbBeeldbankAccount->setObjectName(QStringLiteral("BEELDBANKACCOUNT"));
    // Filled before it is bound, so the choices are there when the binder takes the box over. The
    // same method fills it again after the account list has been open.
    accountsVullen();
    m_binder->bind(cbBeeldbankAccount, QStringLiteral("BEELDBANKACCOUNT"));
    // "..." beside the account choice: the account list, whose changes the
    // choice then offers.
    auto *btnAccounts = new QPushButton(QStringLiteral("..."));
    btnAccounts->setObjectName(QStringLiteral("btnBeeldbankAccounts"));
    // Also what protects the click handler below, which uses m_beeldbank without a check of its
    // own.
    btnAccounts->setEnabled(m_beeldbank != nullptr);
    connect(btnAccounts, &QPushButton::clicked, this, [this] {
        platform::voerBewaaktUit([this] {
            m_beeldbank->BeeldbankAccounts(this);
            accountsVullen();
        });
    });
    auto *accountRij = new QHBoxLayout;
    accountRij->addWidget(cbBeeldbankAccount, 1);
    accountRij->addWidget(btnAccounts);
    rechts->addRow(QStringLiteral("Beeldbank Account"), accountRij);
    tekst(rechts, "FUSTVERREKENENOPNUMMER", QStringLiteral("Fusten verrekenen op nr"));
    tekst(rechts, "PLANTENPASPOORTNUMMER", QStringLiteral("Plantenpaspoortnummer"))
        ->setToolTip(QStringLiteral("9-cijferig fyotsanitair registratienummer van us bedrijf"));
    tekst(rechts, "PLANTENPASPOORTLAND", QStringLiteral("Land"));
    auto *floriday = new QGroupBox(QStringLiteral("Floriday Koppeling"));
    auto *floridayForm = new QFormLayout(floriday);
    tekst(floridayForm, "CLIENT_ID", QStringLiteral("Client ID"));
    // The secrets are stored encrypted, which takes more room than the clear
    // text: the column's width is not the limit of what may be typed.
    // Left empty, one is stored back as it was.
    for (const auto &[kolom, titel] : {std::pair{"CLIENT_SECRET", "Client Secret"}, std::pair{"API_KEY", "API Key"}}) {
        QLineEdit *geheim = tekst(floridayForm, kolom, QString::fromLatin1(titel));
        geheim->setEchoMode(QLineEdit::Password);
        geheim->setMaxLength(255);
    }
    rechts->addRow(floriday);

    auto *navigator = new QToolBar;
    // Gives each navigator button the same guard, so an action added here needs no error handling
    // of its own.
    const auto knop = [this, navigator](const QString &tekst, std::function<void()> actie) {
        navigator->addAction(tekst, this, [actie = std::move(actie)] { platform::voerBewaaktUit(actie); });
    };
    dbgNAW = new QTableView;
    // Typing happens in the bound fields only; the grid serves to look and to choose.
    dbgNAW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The buttons below keep this bare pointer and the grid shows the same model, so it must live
    // as long as they do.
    platform::DatasetModel *model = m_naw.Model(dbgNAW);
    knop(QStringLiteral("|<"), [model] { model->first(); });
    knop(QStringLiteral("<"), [model] { model->prior(); });
    knop(QStringLiteral(">"), [model] { model->next(); });
    knop(QStringLiteral(">|"), [model] { model->last(); });
    knop(QStringLiteral("+"), [this] { m_naw.Toevoegen(); });
    knop(QStringLiteral("-"), [this] {
        // The empty list is tested first, so no question is asked when there is nothing to delete.
        if (!m_naw.Leeg() && m_dialogs.confirm(QStringLiteral("Record verwijderen?")))
            m_naw.Verwijderen();
    });
    // The result can be ignored: this button never closes the window, and bewaren() has told the
    // user about a refusal.
    knop(QStringLiteral("✓"), [this] { bewaren(); });
    knop(QStringLiteral("✗"), [this] { m_naw.Annuleren(); });
    knop(QStringLiteral("↻"), [this] { m_naw.Verversen(); });

    platform::DataBinder::attachTable(dbgNAW, model);
    TitelsLeesbaar(dbgNAW);
    // A grower's name reads on one line, whole.
    dbgNAW->setWordWrap(false);
    // Needs the model already attached: without one the view has no contents to measure.
    dbgNAW->resizeColumnToContents(model->columnOf(QStringLiteral("NAAM")));

    auto *btnReset = new QPushButton(QStringLiteral("RESET"));
    auto *btnOK = new QPushButton(QStringLiteral("OK"));
    auto *btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"));
    connect(btnReset, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { ResetClick(); }); });
    // accept and reject both end in done(), and so do Escape and the window's close button, which
    // count as reject. The checks on unsaved input therefore stand there and not in these buttons.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(btnReset);
    knoppen->addStretch();
    knoppen->addWidget(btnOK);
    knoppen->addWidget(btnAnnuleren);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(velden);
    layout->addWidget(navigator);
    layout->addWidget(dbgNAW, 1);
    layout->addLayout(knoppen);

    // Comes last, when the fields and the grid are in place to show the row.
    model->first();
}

// Three cases follow once the fields are in the record. A row being edited is checked and posted;
// with no edit and no kept input there is nothing to do and the answer is true; input kept from an
// earlier failed save is written again. The failures caught below become false, which done() takes
// as a reason to stay open.
bool TfrmNAWBeheer::bewaren()
{
    try {
        // Must come first: the tests below judge the record, not the fields, and would otherwise
        // miss text that is still only on the screen.
        m_binder->updateRecord();
        if (m_naw.InBewerking()) {
            // A row no note can use is not kept: the grower hears what to fill in.
            if (const QString onvolledig = m_naw.Onvolledig(); !onvolledig.isEmpty()) {
                m_dialogs.warning(onvolledig);
                return false;
            }
            // When this throws, the refresh of the grower numbers further down is skipped and one
            // of the handlers decides what the user hears.
            m_naw.Posten();
        } else if (!m_naw.Onbewaard()) {
            return true;
        } else if (const std::optional<Bewaarfout> fout = m_naw.OnbewaardSchrijven()) {
            // Input kept after a save the database did not take (its
            // connection was lost) is written now, or refused and told again:
            // OK never closes over it unsaved.
            ToonBewaarfout(*fout, m_dialogs);
            return false;
        }
        // A new or changed grower number is offered at once.
        m_alg.VulEigenKwekernummers();
        return true;
    } catch (const platform::SilentAbort &) {
        // Refused and told (another workstation changed the row): the grower chose.
        return false;
    } catch (const platform::ActieGestopt &gestopt) {
        platform::toon(gestopt, m_dialogs);
        return false;
    } catch (const platform::VerbindingVerbroken &fout) {
        // Nothing stored; the input stays in the window for the next OK.
        m_dialogs.warning(fout.reden());
        return false;
    } catch (const platform::GegevensBezet &fout) {
        m_dialogs.warning(fout.reden());
        return false;
    } catch (const std::exception &fout) {
        // Stands last because it takes everything derived from std::exception. Placed higher, it
        // could catch the cases above and replace their own message, or their silence, with this
        // general one.
        m_dialogs.warningWithDetail(QStringLiteral("Onbekende fout bij het bewaren. Controleer de gegevens"),
                                    QString::fromUtf8(fout.what()));
        return false;
    }
}

// Returning without calling QDialog::done keeps the window open. OK saves without asking, while
// leaving any other way asks first, but only when a row is being edited.
void TfrmNAWBeheer::done(int resultaat)
{
    if (resultaat == QDialog::Accepted) {
        if (!bewaren())
            return;
    } else if (m_naw.InBewerking()) {
        switch (m_dialogs.ask(QStringLiteral("Wijzigingen bewaren?"), platform::Buttons::YesNoCancel, platform::DialogIcon::Confirmation)) {
        case platform::Answer::Yes:
            if (!bewaren())
                return;
            break;
        case platform::Answer::No:
            // Drops the edit and lets the window close.
            m_naw.Annuleren();
            break;
        // Cancel, or a question closed without an answer: back to the window with the edit
        // untouched.
        default:
            return;
        }
    }
    // Input kept after a save the database did not take goes with the
    // window: the list shows what is stored.
    if (resultaat != QDialog::Accepted && m_naw.Onbewaard())
        platform::voerBewaaktUit([this] { m_naw.OnbewaardVergeten(); });
    // The result is passed on unchanged. Someone who presses Annuleren and then answers Yes has
    // the row stored, yet the caller still receives Rejected; it cannot conclude from this that
    // nothing was changed.
    QDialog::done(resultaat);
}

void TfrmNAWBeheer::accountsVullen()
{
    // Clearing and filling a combo box changes its current item and signals that. Without the
    // block, listeners could take this for a choice by the user. It holds until the method ends,
    // the refresh included.
    const QSignalBlocker stil(cbBeeldbankAccount);
    // Makes a repeated call replace the list rather than add to it. If the accounts are not open,
    // the box stays empty.
    cbBeeldbankAccount->clear();
    if (m_dm.beeldbankopslag().BeeldbankAccountsGeopend()) {
        // The description shown, the number as the item's value (as the binder keeps it).
        for (const BeeldbankAccount &account : m_dm.beeldbankopslag().BeeldbankAccounts())
            cbBeeldbankAccount->addItem(account.omschrijving, QString::number(account.nummer));
    }
    // Clearing lost the selection, and the first item added became the current one. The refresh
    // puts the account of the current row back.
    m_binder->refresh();
}

void TfrmNAWBeheer::ResetClick()
{
    NAWResetten(m_dm, m_alg, m_dialogs);
}

} // namespace core
