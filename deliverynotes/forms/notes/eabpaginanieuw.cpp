// The road from the delivery-note page into the editor: a new note from a
// note button after the page's checks (letter-number stock, kind, transport,
// site, grower number), or an existing note from the list.
#include "deliverynotes/forms/notes/eabpagina.h"

#include "core/auctions/briefnummers.h"
#include "core/auctions/nawbeheer.h"
#include "core/database/dm.h"
#include "core/forms/vestigingcombos.h"
#include "core/settings/instellingen.h"
#include "core/shell/shell.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/notes/notaknoppen.h"
#include "platform/actions/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace deliverynotes {

using core::TBerichtType;
using core::TTransportmiddel;
using core::TVestiging;
using core::TVeiling;

namespace {

// A check box that does not exist under this name counts as off, so callers need no test of their
// own.
bool isAan(const QWidget *venster, const char *naam)
{
    const auto *vink = venster->findChild<QCheckBox *>(QString::fromLatin1(naam));
    return vink && vink->isChecked();
}

// The editor under the busy flag; an error inside it is followed by the
// clean-up of what it left half made, then goes on to the action guard.
template <typename Maak>
void toonEditor(platform::Dialogs &dialogs, core::Shell &shell, const QSqlDatabase &db, TfrmEABPagina &pagina, Maak maak)
{
    core::BezigZolang bezig(shell);
    try {
        // The editor is made inside the try, so an error in its constructor also leads to the
        // clean-up. As a local of this block it is destroyed before the catch begins, and the
        // clean-up does not run under a living editor.
        std::unique_ptr<TfrmAanvoerbrief> editor = maak();
        editor->exec();
    } catch (...) {
        const Opruiming op = WezenOpruimen(db);
        // One removed note passes without a message; two or more are reported with their number.
        // The lot lines below follow the same rule.
        if (op.eabs > 1)
            dialogs.showMessage(QStringLiteral("Let op: er zijn %1 EAB's verwijderd omdat deze geen partij-regels (meer) hadden. ").arg(op.eabs));
        if (op.partijen > 1)
            dialogs.showMessage(QStringLiteral("Let op: er zijn %1 Partij-regels verwijderd omdat de bijbehorende EAB "
                                               "niet (meer) gevonden kon worden .")
                                    .arg(op.partijen));
        // The clean-up may have removed notes that the list still shows, so it is filtered and
        // counted again before the error goes on.
        pagina.FilterEABOverzicht();
        throw;
    }
    // What the editor stored it announced, and the list follows that: a
    // close without a change reads nothing.
}

} // namespace

// Gathers the page's choices in a plain value, so that KeuzeVanNotaknop can decide without
// touching the widgets.
NotaknopOpties TfrmEABPagina::notaknopOpties() const
{
    NotaknopOpties o;
    const QList<QAbstractButton *> typen = rgAanvoertype_FH->buttons();
    // The kind is the button's place in the group, and -1 when none is checked. NieuweAanvoerbrief
    // compares it with 2, so the order of the buttons has meaning.
    o.typeFH = int(typen.indexOf(rgAanvoertype_FH->checkedButton()));
    o.bloFH = cbFHBB_BDO->isChecked();
    o.ingeleverdFH = cbFH_IB->isChecked();
    o.bloPlantion = isAan(this, "cbPlantion_BDO");
    o.ingeleverdPlantion = isAan(this, "cbPlantion_IB");
    // Read from top to bottom; with none of the three checked the type stays undetermined.
    o.mva = rbVBA_DIS->isChecked()        ? core::TAanvoerType::atConnect_DIS
            : rbVBA_BDO->isChecked()      ? core::TAanvoerType::atConnect_BDO
            : rbVBA_LOG_Plus->isChecked() ? core::TAanvoerType::atVBA_LOG_PLUS
                                          : core::TAanvoerType::atOnbepaald;
    return o;
}

// Runs the checks in a fixed order and stops at the first that fails, with a message in most
// cases. The editor opens only with a complete choice. The tag is the number of the pressed note
// button.
void TfrmEABPagina::NieuweAanvoerbrief(int tag)
{
    core::BezigZolang bezig(m_shell);
    const TVeiling veiling = VeilingVanTabblad();
    // The free numbers are counted only for FloraHolland with A4 printing on, the one case that is
    // stopped when none are left.
    if (veiling == TVeiling::FloraHolland && m_dm.instellingen().fhA4()
        && core::Get_AantalVrijeBriefnummers(m_dm) == 0) {
        m_dialogs.warning(QStringLiteral("A4 briefnummers zijn op. Haal nieuwe nummers op, of zet de functie A4-printen uit in de algemene "
                                         "instellingen. (Printinstellingen)"));
        return;
    }

    const NotaknopOpties opties = notaknopOpties();
    const NotaknopUitkomst uitkomst = KeuzeVanNotaknop(tag, opties);
    // No choice with an empty message means stopping silently.
    if (!uitkomst.keuze) {
        if (!uitkomst.melding.isEmpty())
            m_dialogs.showMessage(uitkomst.melding);
        return;
    }
    NieuweEABKeuze k = *uitkomst.keuze;
    // A site fixed by the button wins; the page's own choice only fills the gap.
    if (k.vestiging == TVestiging::vesOnbepaald)
        k.vestiging = GekozenVestiging();
    if (tag == 7 && opties.typeFH != 2 && k.vestiging == TVestiging::vesRheinMaas) {
        m_dialogs.showMessage(QStringLiteral("Bij Rhein Maas is alleen \"KlokService\" mogelijk. Pas het aanvoertype aan"));
        return;
    }

    // Buttons 8 and 9 keep the transport that KeuzeVanNotaknop gave them and skip these questions.
    if (tag != 8 && tag != 9) {
        // This call can itself check a radio button and tell the user so; it is not a plain read.
        k.transport = Transportmiddel(veiling);
        if (k.transport == TTransportmiddel::tmOnbepaald) {
            m_dialogs.showMessage(QStringLiteral("Transportmiddel onbepaald. Maak een keuze"));
            return;
        }
        if (k.transport == TTransportmiddel::tmGeen && k.berichttype == TBerichtType::btKlok
            && m_dialogs.ask(QStringLiteral("Aanvoertype is klok, en transportmiddel = \"Geen\". Is dat correct? "), platform::Buttons::YesNo,
                             platform::DialogIcon::Warning)
                   != platform::Answer::Yes)
            return;
    }
    if (k.monsterkarVoorKlok) {
        // For buttons 8 and 9 the later transport comes from the FloraHolland group. For the
        // others the combo box decides by position: 0 is tmSTW, 1 is tmDC, 2 is tmGeen, and no
        // choice stays undetermined.
        if (tag == 8 || tag == 9) {
            k.naTransport = Transportmiddel(TVeiling::FloraHolland);
        } else {
            const TTransportmiddel na[] = {TTransportmiddel::tmSTW, TTransportmiddel::tmDC, TTransportmiddel::tmGeen};
            const int i = cbNalevering->currentIndex();
            k.naTransport = i >= 0 && i < 3 ? na[i] : TTransportmiddel::tmOnbepaald;
        }
    }
    if (k.vestiging == TVestiging::vesOnbepaald) {
        m_dialogs.showMessage(QStringLiteral("Selecteer eerst een vestiging..."));
        return;
    }
    k.kwekernummer = GekozenKwekernummer();
    // Zero covers both an empty choice and text that is not a number.
    if (k.kwekernummer == 0) {
        // Nothing to choose: say which record lacks what, not to choose.
        m_dialogs.showMessage(KwekernummersVoorTabblad() == 0
                                  ? core::GeenKwekernummerVoor(m_dm, core::VeilingToString(VeilingVanTabblad()))
                                  : QStringLiteral("Selecteer eerst een kwekernummer..."));
        return;
    }

    // Capturing by reference is possible because toonEditor calls the function before it returns.
    toonEditor(m_dialogs, m_shell, m_dm.sqlConn(), *this, [&] {
        return std::make_unique<TfrmAanvoerbrief>(this, m_modules, m_eab, k, m_shell.ordervensters(), m_shell.beeldbankvensters());
    });
}

void TfrmEABPagina::OpenAanvoerbrief(int eab, AanvoerbriefOpties opties)
{
    // Filled in here for each caller, replacing whatever the options held.
    opties.heeftBericht = m_eab.HeeftBericht(eab);
    toonEditor(m_dialogs, m_shell, m_dm.sqlConn(), *this, [&] {
        return std::make_unique<TfrmAanvoerbrief>(this, m_modules, m_eab, eab, opties, m_shell.ordervensters(), m_shell.beeldbankvensters());
    });
}

// Returns the checked transport of the auction's group. If none is checked, it checks the first
// button that is not hidden, tells the user and returns that one. With stapelwagen hidden, for
// example, the choice becomes Deense container.
TTransportmiddel TfrmEABPagina::Transportmiddel(TVeiling veiling)
{
    for (const TransportGroep &g : std::as_const(m_transport)) {
        if (g.veiling != veiling)
            continue;
        if (g.deenseContainer->isChecked())
            return TTransportmiddel::tmDC;
        if (g.stapelwagen->isChecked())
            return TTransportmiddel::tmSTW;
        if (g.geen->isChecked())
            return TTransportmiddel::tmGeen;
        const struct {
            QRadioButton *knop;
            TTransportmiddel middel;
            QString melding;
        } keuzes[] = {
            {g.stapelwagen, TTransportmiddel::tmSTW, QStringLiteral("Let op: transportmiddel is op Stapelwagen gezet. ")},
            {g.deenseContainer, TTransportmiddel::tmDC, QStringLiteral("Let op: transportmiddel is op Deense container gezet. ")},
            {g.geen, TTransportmiddel::tmGeen, QStringLiteral("Let op: transportmiddel is \"Geen\".  ")},
        };
        for (const auto &k : keuzes) {
            // Tests isHidden and not isVisible, since a button on a tab that is not in front is
            // invisible without having been hidden itself.
            if (!k.knop->isHidden()) {
                k.knop->setChecked(true);
                m_dialogs.showMessage(k.melding);
                return k.middel;
            }
        }
        // Reached when all three buttons are hidden: only Ai2 has a fallback, the others stay
        // undetermined.
        if (veiling != TVeiling::Ai2)
            return TTransportmiddel::tmOnbepaald;
        m_dialogs.showMessage(QStringLiteral("Transportmiddel onbepaald. Deense container wordt gebruikt."));
        // Entry 1 is the Deense container line, so the order of keuzes matters here as well.
        m_dialogs.showMessage(keuzes[1].melding);
        return TTransportmiddel::tmDC;
    }
    m_dialogs.showMessage(QStringLiteral("veiling onbepaald bij Bepaling transportmiddel"));
    return TTransportmiddel::tmOnbepaald;
}

TVestiging TfrmEABPagina::GekozenVestiging() const
{
    switch (VeilingVanTabblad()) {
    case TVeiling::Aalsmeer:
        // Only the first entry stands for Aalsmeer; any other index, also -1, counts as no choice.
        return dbcbVestiging_VBA->currentIndex() == 0 ? TVestiging::vesAalsmeer : TVestiging::vesOnbepaald;
    case TVeiling::Ai2:
        return TVestiging::vesAi2;
    default:
        return dbcbVestiging_FH->currentIndex() < 0 ? TVestiging::vesOnbepaald : core::StringToVestiging(dbcbVestiging_FH->currentText());
    }
}

const TfrmEABPagina::KwekerKeuze *TfrmEABPagina::KwekerKeuzeVanTabblad() const
{
    const TVeiling veiling = VeilingVanTabblad();
    // Auctions other than these three share the grower list of Plantion.
    const TVeiling bron = veiling == TVeiling::Aalsmeer || veiling == TVeiling::Ai2 || veiling == TVeiling::FloraHolland ? veiling
                                                                                                                          : TVeiling::Plantion;
    for (const KwekerKeuze &k : m_kwekers) {
        if (k.veiling == bron)
            return &k;
    }
    return nullptr;
}

int TfrmEABPagina::GekozenKwekernummer() const
{
    const KwekerKeuze *k = KwekerKeuzeVanTabblad();
    // The whole text must be a number: " 1234 " gives 1234, but "1234 x" gives 0, as does a tab
    // without a grower list.
    return k ? k->combo->currentText().trimmed().toInt() : 0;
}

// Lets NieuweAanvoerbrief tell an empty list, where nothing can be chosen, from a choice not yet
// made.
int TfrmEABPagina::KwekernummersVoorTabblad() const
{
    const KwekerKeuze *k = KwekerKeuzeVanTabblad();
    return k ? k->combo->count() : 0;
}

} // namespace deliverynotes
