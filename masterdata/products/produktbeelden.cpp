/*
 * Each change to a product's pictures goes straight to PRODUCT_BEELDEN by SQL, without a dataset.
 * The functions that add, replace, remove or move a link open a transaction, change the rows, let
 * FotocodesBijwerken rebuild the product's summary and store it all with Vastleggen. Leaving
 * before that call gives up the whole change. Updates and deletes name the values the user saw, so
 * a count of zero rows means the link has changed since and the action is refused.
 */
#include "masterdata/products/produktbeelden.h"

#include "core/database/dm.h"
#include "core/database/fotocodes.h"
#include "platform/database/transactions.h"
#include "platform/database/sqlopdracht.h"
#include "platform/dataset/gewijzigdelders.h"

namespace masterdata {

namespace {

// Gives each picture its index in `beelden` plus one as its place: for {7, 4, 9}, picture 7 gets
// 1, 4 gets 2 and 9 gets 3. Rows already at the right place are left unwritten by the last
// condition.
void hernummer(core::TDM &dm, int product, const QList<int> &beelden)
{
    platform::SqlOpdracht volgnr(dm.sqlConn(),
                                 QStringLiteral("update PRODUCT_BEELDEN set VOLGNR = ? where PRODUCT = ? and BEELD = ? and VOLGNR <> ?"));
    for (int i = 0; i < beelden.size(); ++i)
        volgnr.voerUit({i + 1, product, beelden.at(i), i + 1});
}

// Refuses a move over links stored otherwise than `gelezen` shows them: the
// first link read that is no longer at its place, else the first one added.
void weigerAndereVolgorde(core::TDM &dm, int product, const QList<core::ProductBeeldPlaats> &gelezen, int beeld, int richting)
{
    const QList<core::ProductBeeldPlaats> nu = ProductBeeldPlaatsen(dm, product);
    const auto weiger = [&](int anders, const QVariant &was) {
        // The refusal names the place this move would have given. For the moved picture that is
        // one step on, so 3 with `richting` -1 gives 2; another link would have kept the place it
        // was read at.
        const int plaats = anders == beeld ? was.toInt() + richting : was.toInt();
        platform::weigerRijGewijzigdElders(dm.sqlConn(), QStringLiteral("PRODUCT_BEELDEN"),
                                           {{QStringLiteral("PRODUCT"), product}, {QStringLiteral("BEELD"), anders}},
                                           {{QStringLiteral("VOLGNR"), was, was.isNull() ? was : QVariant(plaats)}}, false);
    };
    // Two passes are needed. This one finds links that were removed or got another place; the next
    // finds links that were added, which have no place as read and so pass a null.
    for (const core::ProductBeeldPlaats &rij : gelezen)
        if (!nu.contains(rij))
            weiger(rij.beeld, rij.volgnr);
    for (const core::ProductBeeldPlaats &rij : nu)
        if (!gelezen.contains(rij))
            weiger(rij.beeld, QVariant());
}

} // namespace

// BEELD as second sort key settles the order of links that share a place, so that renumbering them
// gives the same result every time.
QList<core::ProductBeeldPlaats> ProductBeeldPlaatsen(core::TDM &dm, int product)
{
    QList<core::ProductBeeldPlaats> plaatsen;
    for (const QSqlRecord &rij : platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BEELD, VOLGNR from PRODUCT_BEELDEN "
                                                                                     "where PRODUCT = ? order by VOLGNR, BEELD"))
                                     .rijen({product}))
        plaatsen << core::ProductBeeldPlaats{rij.value(0).toInt(), rij.value(1).toInt()};
    return plaatsen;
}

QList<int> ProductBeelden(core::TDM &dm, int product)
{
    QList<int> beelden;
    for (const core::ProductBeeldPlaats &plaats : ProductBeeldPlaatsen(dm, product))
        beelden << plaats.beeld;
    return beelden;
}

BeeldKoppeling BeeldToevoegen(core::TDM &dm, int product, int beeld)
{
    if (dm.beeldbankopslag().BeeldGekoppeldAanProduct(beeld, product))
        return BeeldKoppeling::AlGekoppeld;
    platform::TransactionScope transactie(dm.verbinding());
    // With places 1, 2 and 3 the new link gets 4. Without links max() is null, and coalesce makes
    // it 1.
    const int volgnr = platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select coalesce(max(VOLGNR) + 1, 1) from PRODUCT_BEELDEN "
                                                                          "where PRODUCT = ? and VOLGNR > 0"))
                           .eersteWaarde({product})
                           .toInt();
    platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (?, ?, 'J', ?)"))
        .voerUit({product, beeld, volgnr});
    // Returning here skips Vastleggen, so the link inserted above is not kept.
    if (!dm.producten().FotocodesBijwerken(product))
        return BeeldKoppeling::PastNiet;
    platform::Vastleggen(transactie);
    return BeeldKoppeling::Gedaan;
}

// Only BEELD changes: the link keeps its place and its STANDAARD flag, so no renumbering is
// needed.
BeeldKoppeling BeeldVervangen(core::TDM &dm, int product, int beeld, int volgnr, int nieuwBeeld)
{
    if (dm.beeldbankopslag().BeeldGekoppeldAanProduct(nieuwBeeld, product))
        return BeeldKoppeling::AlGekoppeld;
    platform::TransactionScope transactie(dm.verbinding());
    if (platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update PRODUCT_BEELDEN set BEELD = ? where PRODUCT = ? and BEELD = ? and VOLGNR = ?"))
            .voerUit({nieuwBeeld, product, beeld, volgnr})
        == 0)
        platform::weigerRijGewijzigdElders(dm.sqlConn(), QStringLiteral("PRODUCT_BEELDEN"), {{QStringLiteral("PRODUCT"), product}, {QStringLiteral("VOLGNR"), volgnr}},
                                           {{QStringLiteral("BEELD"), beeld, nieuwBeeld}}, false);
    if (!dm.producten().FotocodesBijwerken(product))
        return BeeldKoppeling::PastNiet;
    platform::Vastleggen(transactie);
    return BeeldKoppeling::Gedaan;
}

void BeeldVerwijderen(core::TDM &dm, int product, core::ProductBeeldPlaats gelezen)
{
    platform::TransactionScope transactie(dm.verbinding());
    if (platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("delete from PRODUCT_BEELDEN where PRODUCT = ? and BEELD = ? and VOLGNR = ?"))
            .voerUit({product, gelezen.beeld, gelezen.volgnr})
        == 0)
        platform::weigerRijGewijzigdElders(dm.sqlConn(), QStringLiteral("PRODUCT_BEELDEN"),
                                           {{QStringLiteral("PRODUCT"), product}, {QStringLiteral("BEELD"), gelezen.beeld}},
                                           {{QStringLiteral("VOLGNR"), gelezen.volgnr, gelezen.volgnr}}, true);
    // Closes the gap the delete left: of places 1, 2, 3, 4 without 2, the remaining 1, 3, 4 become
    // 1, 2, 3.
    hernummer(dm, product, ProductBeelden(dm, product));
    dm.producten().FotocodesBijwerken(product);
    platform::Vastleggen(transactie);
}

int BeeldVerplaatsen(core::TDM &dm, int product, const QList<core::ProductBeeldPlaats> &gelezen, int beeld, int richting)
{
    platform::TransactionScope transactie(dm.verbinding());
    // The places are taken as the window showed them, or not at all.
    weigerAndereVolgorde(dm, product, gelezen, beeld, richting);
    QList<int> beelden = ProductBeelden(dm, product);
    // Numbering first makes every place equal to list index plus one, which the returned places
    // rely on.
    hernummer(dm, product, beelden);
    const int van = int(beelden.indexOf(beeld));
    const int naar = van + richting;
    // There is no neighbour to swap with, or the picture is not linked. The renumbering is still
    // stored; the result is the unchanged place, or 0 for a picture that is not in the list.
    if (van < 0 || naar < 0 || naar >= beelden.size()) {
        platform::Vastleggen(transactie);
        return van + 1;
    }
    // For {5, 8, 3}, picture 3 and `richting` -1, `van` is 2 and `naar` 1: the list becomes {5, 3,
    // 8}, only pictures 3 and 8 are rewritten, and 2 is returned.
    beelden.swapItemsAt(van, naar);
    hernummer(dm, product, beelden);
    dm.producten().FotocodesBijwerken(product);
    platform::Vastleggen(transactie);
    return naar + 1;
}

// A single statement, so it opens no transaction of its own; the flag plays no part in the order,
// so the places stay as they are.
void BeeldStandaardZetten(core::TDM &dm, int product, int beeld, bool standaard)
{
    const QString waarde = standaard ? QStringLiteral("J") : QStringLiteral("N");
    if (platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update PRODUCT_BEELDEN set STANDAARD = ? where PRODUCT = ? and BEELD = ?"))
            .voerUit({waarde, product, beeld})
        == 0)
        platform::weigerRijGewijzigdElders(dm.sqlConn(), QStringLiteral("PRODUCT_BEELDEN"), {{QStringLiteral("PRODUCT"), product}, {QStringLiteral("BEELD"), beeld}},
                                           {{QStringLiteral("STANDAARD"), standaard ? QStringLiteral("N") : QStringLiteral("J"), waarde}}, false);
}

} // namespace masterdata
