// The letters of a note: which lots start a letter, their follow letters and
// the letter codes: the codes the note reuses, else the counter's.
#include "deliverynotes/editor/aanvoerbrief.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "deliverynotes/letternumbers/briefnummerantwoord.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace deliverynotes {

using core::TVeiling;
using platform::Dataset;

// `stapelBrief`: the letter that starts the new stack (-1: none).
QStringList Aanvoerbrief::letterCodes(int aantal, int stapelBrief)
{
    QStringList codes;
    const bool hergebruik = m_opties.alleenInzien || m_opties.hergebruikBarcodes;
    // Only a note that reuses its codes (a correction sent with them) keeps
    // them. Any other note goes on the sheets the stack shows now: its first
    // letter takes the counter's code and the letters after it the codes
    // after that, whenever the note was saved; the counter moves only once
    // the note is made, so a note saved in the morning and printed after
    // another takes the sheet it is printed on.
    const QStringList eigen = hergebruik ? m_eigenBarcodes : QStringList();
    const TVeiling veiling = m_eab.soorten().GetVeiling();
    bool gewaarschuwd = false;
    for (int k = 0; k < aantal; ++k) {
        // From the new stack on, the letters follow the stack's code.
        if (k < eigen.size() && (stapelBrief < 0 || k < stapelBrief)) {
            codes << eigen.at(k);
            continue;
        }
        if (hergebruik && !gewaarschuwd && !veld("VERZONDEN").isEmpty()) {
            m_dlg.warning(QStringLiteral("LET OP! Dit is een nieuwe barcode, maar de EAB is al verzonden met andere "
                                                       "Barcode. Grote kans dat de correctie niet goed doorkomt!"));
            gewaarschuwd = true;
        }
        // The first letter without a code of its own takes the counter's:
        // the codes after the note's own may belong to a note made since (a
        // correction of an earlier note). The note's own numbers are not
        // free, so the stock skips only the new ones.
        const int nieuw = k - std::min<int>(k, eigen.size());
        const bool eersteNieuwe = nieuw == 0 && (stapelBrief < 0 || k < stapelBrief);
        const QString teller = eersteNieuwe ? m_eab.barcodes().EerstvolgendeBarkode(m_dlg, m_a4) : QString();
        if (k == stapelBrief)
            codes << m_stapelCode;
        else if (eersteNieuwe && (k == 0 || !codes.contains(teller)))
            codes << teller;
        else {
            const core::Briefcode volgende = core::Get_VolgendeBarcode(m_dm.sqlConn(), m_dlg, m_nummer, veiling, codes.last(), m_a4, true, nieuw);
            if (volgende.reden)
                platform::toon(*volgende.reden, m_dlg);
            codes << volgende.code;
        }
        // A correction told at once; every make refuses such a code.
        if (hergebruik && BarcodeOpAndereEAB(m_dm.sqlConn(), codes.last(), m_nummer))
            m_dlg.error(
                QStringLiteral("LET OP! Deze barcode is al gebruikt in een andere EAB ! Corrigeer de brief op een andere wijze !!"));
    }
    return codes;
}

std::pair<std::vector<PartijBrief>, int> Aanvoerbrief::brievenIndelen(bool reset) const
{
    Dataset *p = m_eab.cdsPartijen;
    const int aantal = p->viewRowCount();
    const int nieuweBriefVeld = p->field("NIEUWEBRIEF").index();
    std::vector<bool> markeringen;
    for (int rij = 0; rij < aantal; ++rij)
        markeringen.push_back(!reset && IsJa(p->valueAt(rij, nieuweBriefVeld).toString()));
    // The new stack's row always starts a letter of its own.
    const bool stapel = m_stapelRij > 0 && m_stapelRij < aantal;
    if (stapel)
        markeringen[std::size_t(m_stapelRij)] = true;
    EABSoorten &soort = m_eab.soorten();
    std::vector<PartijBrief> indeling = BrievenIndelen(markeringen, BriefRegelsVan(soort.GetVeiling(), soort.IsGrotePartij()));
    const int stapelBrief = stapel ? indeling[std::size_t(m_stapelRij)].code : -1;
    return {std::move(indeling), stapelBrief};
}

std::optional<Invoervraag> Aanvoerbrief::EersteBarcodeVraag()
{
    // A note only looked at, or one that keeps its codes, draws none.
    if (AlleenInzien() || CodeVast() || !m_eab.cdsEAB->active())
        return std::nullopt;
    Dataset *p = m_eab.cdsPartijen;
    if (p->state() != platform::DatasetState::Browse)
        p->post();
    if (p->viewRowCount() == 0)
        return std::nullopt;
    // As letterCodes draws: the first letter beyond the reused codes, and
    // before the new stack, takes the counter's code.
    const auto [indeling, stapelBrief] = brievenIndelen(false);
    const int eigen = m_opties.hergebruikBarcodes ? int(m_eigenBarcodes.size()) : 0;
    if (eigen >= indeling.back().code + 1 || (stapelBrief >= 0 && eigen >= stapelBrief))
        return std::nullopt;
    return m_eab.barcodes().EersteBarkodeNodig(m_eab.soorten().GetVeiling(), m_a4);
}

void Aanvoerbrief::BarcodesBepalen(bool reset)
{
    Dataset *p = m_eab.cdsPartijen;
    if (p->state() != platform::DatasetState::Browse)
        p->post();
    const int aantal = p->viewRowCount();
    if (aantal == 0)
        return;
    const auto [indeling, stapelBrief] = brievenIndelen(reset);
    const QStringList codes = letterCodes(indeling.back().code + 1, stapelBrief);
    // A letter number too long for the lot's barcode (from a stock read in
    // earlier) would be cut short on the letter: refused with its reason.
    for (const QString &code : codes) {
        if (code.size() > BriefnummerLengte)
            throw std::runtime_error(QStringLiteral("Briefnummer %1 is %2 tekens lang; een barcode op de brief heeft er hoogstens %3. "
                                                    "Maak de voorraad in Briefnummerbeheer leeg en haal nieuwe briefnummers op.")
                                         .arg(code)
                                         .arg(code.size())
                                         .arg(BriefnummerLengte)
                                         .toStdString());
    }

    const int huidig = p->currentViewRow();
    const platform::DisabledControls stil(*p);
    for (int rij = 0; rij < aantal; ++rij) {
        p->gotoViewRow(rij);
        const PartijBrief &b = indeling[std::size_t(rij)];
        const QString volgletter(b.volgletter);
        const QString merk = b.nieuweBrief ? QStringLiteral("J") : QStringLiteral("N");
        if (p->field("BARCODE_IN_GRID").asString() == codes.at(b.code) && p->field("VOLGLETTER").asString() == volgletter
            && p->field("NIEUWEBRIEF").asString() == merk && p->field("VOLGNUMMER").asInteger() == rij + 1)
            continue;
        p->edit();
        p->field("BARCODE_IN_GRID").setAsString(codes.at(b.code));
        p->field("VOLGLETTER").setAsString(volgletter);
        p->field("NIEUWEBRIEF").setAsString(merk);
        p->field("VOLGNUMMER").setAsInteger(rij + 1);
        p->post();
    }
    p->gotoViewRow(std::clamp(huidig, 0, aantal - 1));
    if (m_eab.cdsEAB->state() == platform::DatasetState::Browse)
        m_eab.cdsEAB->edit();
    m_eab.cdsEAB->field("BRIEVEN_OP_KAR").setAsInteger(AantalBrieven(indeling));
    m_eab.cdsEAB->post();
}

} // namespace deliverynotes
