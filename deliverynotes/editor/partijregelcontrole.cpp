// The checks of the note's lots as the grid and the print road ask them:
// prices, containers, product and every sort-code position the VBN rules know.
#include "deliverynotes/editor/aanvoerbrief.h"

#include "core/database/dm.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/sqlopdracht.h"

#include <optional>

namespace deliverynotes {

using platform::Dataset;

namespace {

const QString NUMMER = QStringLiteral("NUMMER");

// Keeps a price that was not entered apart from a price of zero: null gives nullopt, while 0 stays
// a value the checks can judge.
std::optional<double> centenOf(const QVariant &euro)
{
    const QVariant centen = EuroNaarCenten(euro);
    if (centen.isNull())
        return std::nullopt;
    return centen.toDouble();
}

// A null count stays absent. Text that is not a number becomes 0, because QVariant::toInt gives 0
// when it cannot convert.
std::optional<int> getalOf(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace

// Reads a field by view row, counted from 0, without moving the dataset's current row, so a check
// does not disturb the row the user is on.
QVariant Aanvoerbrief::waardeOp(int rij, const QString &naam) const
{
    Dataset *p = m_eab.cdsPartijen;
    return p->valueAt(rij, p->fieldByName(naam).index());
}

// Loads the sort-code rules of a product once and keeps them in m_vbnRegels under the product
// code; the note's auction date counts only at that first load. A code of 0 or less, which is also
// what an empty or non-numeric PRODUCTCODE becomes, gives nullptr. The pointer refers to the
// cached entry itself, so use it at once rather than keeping it while other products are loaded.
const masterdata::VBNSorteerkoden *Aanvoerbrief::vbnRegels(int productcode)
{
    if (productcode <= 0)
        return nullptr;
    auto it = m_vbnRegels.find(productcode);
    if (it == m_vbnRegels.end()) {
        m_vbn.producten().OpenSorteerkodenVanProduct(productcode, m_eab.cdsEAB->field("VEILDATUM").asDate());
        it = m_vbnRegels.insert(productcode, m_vbn.producten().GetSorteerkodenVanProduct());
    }
    return &it.value();
}

// Gives the code and value at a position counted from 1. The caller must not pass less than 1,
// since positie - 1 indexes the SK and SKW name tables.
std::pair<QString, QString> Aanvoerbrief::sorteerkodeOp(int rij, int positie)
{
    if (positie <= 4)
        return {waardeOp(rij, QString::fromLatin1(SK[positie - 1])).toString(), waardeOp(rij, QString::fromLatin1(SKW[positie - 1])).toString()};
    // Positions 5 and up are extra sort codes of the lot. Lots from clock
    // transactions number them across the note, so the code the VBN rule asks
    // for is found by code first, then by position.
    const int partij = waardeOp(rij, NUMMER).toInt();
    const masterdata::VBNSorteerkoden *regels = vbnRegels(waardeOp(rij, QStringLiteral("PRODUCTCODE")).toInt());
    // The code the rules expect here, or empty when the product has no rules or the position lies
    // past the end of their list.
    const QString vbn = regels && positie <= int(regels->kenmerktypen.size()) ? regels->kenmerktypen[std::size_t(positie - 1)].trimmed()
                                                                                : QString();
    // Without an expected code a null is bound. In SQL a comparison with null is never true, so
    // the row can then be found by VOLGNUMMER alone.
    const QVariant gezocht = vbn.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(vbn);
    // Both a row with the right code and a row with the right number may match, and the ordering
    // puts the code match first. For position 5 with expected code X, a row X numbered 9 wins over
    // a row Y numbered 5.
    auto extra = platform::openQuery(m_dm.sqlConn(), QStringLiteral("select SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? "
                                                                       "and (trim(SORTEERKODE) = ? or VOLGNUMMER = ?) "
                                                                       "order by case when trim(SORTEERKODE) = ? then 0 else 1 end"),
                                                        {partij, gezocht, positie, gezocht});
    if (!extra.next())
        return {};
    return {extra.value(0).toString(), extra.value(1).toString()};
}

// Joins the lot's own code and value to the rule for that position. An outcome with no message and
// no search request comes back when the rules do not reach the position, so callers may ask for
// positions a product lacks.
SorteerkodeUitkomst Aanvoerbrief::SorteerkodeVanRij(int rij, int positie)
{
    const masterdata::VBNSorteerkoden *regels = vbnRegels(waardeOp(rij, QStringLiteral("PRODUCTCODE")).toInt());
    if (!regels || positie < 1 || positie > int(regels->kenmerktypen.size()))
        return {};
    const auto [code, waarde] = sorteerkodeOp(rij, positie);
    return SorteerkodeControleren(rij + 1, positie, code, waarde, regels->kenmerktypen[std::size_t(positie - 1)],
                                  regels->voorschriften[std::size_t(positie - 1)]);
}

// Collects the messages for one lot, or for every lot when regel is 0 or less; regel counts from
// 1, rij from 0. The dataset is changed only when vullen is true, and each value filled in is
// reported in gevuld.
Controlemeldingen Aanvoerbrief::PartijregelsControleren(int regel, bool vullen)
{
    Controlemeldingen meldingen;
    Dataset *p = m_eab.cdsPartijen;
    const bool bemiddeld = m_eab.soorten().IsConnect();
    const bool klok = m_eab.soorten().IsKlok();
    for (int rij = 0; rij < p->viewRowCount(); ++rij) {
        if (regel > 0 && rij + 1 != regel)
            continue;
        const int partij = waardeOp(rij, NUMMER).toInt();
        // Only the presence of a photo matters to the check, so the count is reduced below to "J"
        // or empty.
        const int fotos = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where PARTIJ = ?"), {partij}).toInt();
        PartijregelWaarden w;
        w.regel = rij + 1;
        w.prijs = centenOf(waardeOp(rij, QStringLiteral("PRIJS")));
        w.minimumprijs = centenOf(waardeOp(rij, QStringLiteral("PRIJS_KLOK_DOORDRAAI")));
        w.biddingprijs = centenOf(waardeOp(rij, QStringLiteral("PRIJS_KLOK_RETOUR")));
        w.voorverkoopprijs = centenOf(waardeOp(rij, QStringLiteral("PRIJS_KLOK_VOORVERKOOP")));
        w.fustcode = waardeOp(rij, QStringLiteral("FUST_CODE")).toString();
        w.aantalFusten = getalOf(waardeOp(rij, QStringLiteral("FUST_AANTAL")));
        w.fustinhoud = getalOf(waardeOp(rij, QStringLiteral("FUST_INHOUD")));
        w.productcode = waardeOp(rij, QStringLiteral("PRODUCTCODE")).toString();
        w.omschrijving = waardeOp(rij, QStringLiteral("OMSCHRIJVING")).toString();
        w.fotocodes = fotos > 0 ? QStringLiteral("J") : QString();
        PartijregelControleren(w, bemiddeld, klok, meldingen);
        if (!w.productcode.trimmed().isEmpty()) {
            // Every position the VBN rules know: 1-4 on the lot row, 5 and 6 extra sort codes.
            for (int positie = 1; positie <= 6; ++positie) {
                // The outcome leads one of three ways: a message is an error, waardeZoeken asks
                // for a missing mandatory value, and neither means the position is in order.
                const SorteerkodeUitkomst uit = SorteerkodeVanRij(rij, positie);
                const QString kode = sorteerkodeOp(rij, positie).first.trimmed();
                if (!uit.melding.isEmpty()) {
                    // The ignore switch silences the sort-code errors only. Searching and filling
                    // in values go on as usual.
                    if (!m_negeerSorteerkodeControle)
                        meldingen.fouten << uit.melding;
                } else if (uit.waardeZoeken) {
                    // Values are looked up (and written) for the lot row's own positions.
                    const QString gevonden = vullen && positie <= 4 ? VerplichteWaardeZoeken(rij, positie) : QString();
                    // Nothing found, filling not asked for, or position 5 or 6 all end here, and
                    // the value is reported as missing.
                    if (gevonden.isEmpty()) {
                        if (!m_negeerSorteerkodeControle)
                            meldingen.fouten << VerplichteWaardeOntbreekt(rij + 1, positie, kode);
                        continue;
                    }
                    // Editing works on the current row, so the dataset moves to the checked lot
                    // and goes back to the user's row after the post.
                    const int huidige = p->currentViewRow();
                    p->gotoViewRow(rij);
                    p->edit();
                    p->field(SKW[positie - 1]).setAsString(gevonden);
                    p->post();
                    p->gotoViewRow(huidige);
                    meldingen.gevuld << QStringLiteral("Regel %1 : %2=%3").arg(rij + 1).arg(kode, gevonden);
                }
            }
        }
    }
    return meldingen;
}

// Returns the grid column numbers of the cells to mark for one lot, in the order of the tests and
// not sorted.
QList<int> Aanvoerbrief::FouteKolommen(int rij)
{
    QList<int> fout;
    const bool bemiddeld = m_eab.soorten().IsConnect();
    // Blanks count as empty, but a zero does not: a FUST_AANTAL of 0 reads as "0" and is not
    // marked here.
    auto leeg = [&](const char *naam) { return waardeOp(rij, QString::fromLatin1(naam)).toString().trimmed().isEmpty(); };
    if (leeg("FUST_CODE"))
        fout << 6;
    if (leeg("FUST_AANTAL"))
        fout << 4;
    if (leeg("FUST_INHOUD"))
        fout << 5;
    if (leeg("PRODUCTCODE"))
        fout << 7;
    if (leeg("OMSCHRIJVING"))
        fout << 8;
    const struct {
        int kolom;
        const char *veld;
        bool verplicht;
    } prijzen[] = {{24, "PRIJS", bemiddeld}, {52, "PRIJS_KLOK_DOORDRAAI", false}, {53, "PRIJS_KLOK_RETOUR", false},
                   {54, "PRIJS_KLOK_VOORVERKOOP", false}};
    for (const auto &pr : prijzen) {
        const auto centen = centenOf(waardeOp(rij, QString::fromLatin1(pr.veld)));
        // A mandatory price must be present and at least 0.1 cent. An optional one may be missing
        // or zero, but not lie between 0 and 0.1. So 0 cents is marked for PRIJS on a Connect note
        // and accepted elsewhere, while 0.05 is marked in both cases.
        if (pr.verplicht ? (!centen || *centen < 0.1) : (centen && *centen > 0 && *centen < 0.1))
            fout << pr.kolom;
    }
    return fout;
}

} // namespace deliverynotes
