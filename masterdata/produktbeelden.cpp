/*
 * Maintains which pictures belong to a product and in what order, as rows of PRODUCT_BEELDEN
 * numbered by VOLGNR. Adding, replacing, deleting and moving each run in a transaction and call
 * FotocodesBijwerken after the rows have changed and before the commit. Adding and replacing give
 * up without a commit when that call returns false; deleting and moving commit regardless of its
 * result.
 */
#include "masterdata/produktbeelden.h"

#include "core/dm.h"
#include "core/fotocodes.h"
#include "core/sqlliteral.h"
#include "platform/sqlopdracht.h"
#include "platform/transactions.h"

namespace masterdata {

using core::IntToSQL;

namespace {

// The place in `beelden` plus one becomes VOLGNR, and rows that have it already are not written.
// Pictures 7, 4, 9 numbered 1, 3, 4 cost two updates and end as 1, 2, 3.
void hernummer(core::TDM &dm, int product, const QList<int> &beelden)
{
    for (int i = 0; i < beelden.size(); ++i)
        dm.ExecSQL(QStringLiteral("update PRODUCT_BEELDEN set VOLGNR=%1 where PRODUCT =%2 and BEELD = %3 and VOLGNR <> %1")
                       .arg(IntToSQL(i + 1), IntToSQL(product), IntToSQL(beelden.at(i))));
}

} // namespace

QList<int> ProductBeelden(core::TDM &dm, int product)
{
    QList<int> beelden;
    // BEELD settles the order between equal sequence numbers, so renumbering gives the same result
    // each time.
    for (const QSqlRecord &rij : platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BEELD from PRODUCT_BEELDEN "
                                                                                     "where PRODUCT = ? order by VOLGNR, BEELD"))
                                     .rijen({product}))
        beelden << rij.value(0).toInt();
    return beelden;
}

BeeldKoppeling BeeldToevoegen(core::TDM &dm, int product, int beeld)
{
    if (dm.BeeldGekoppeldAanProduct(beeld, product))
        return BeeldKoppeling::AlGekoppeld;
    platform::TransactionScope transactie(core::TDM::conQX);
    // Numbers 1, 2, 5 give 6: gaps are not filled. Without a positive number max() is null and
    // coalesce gives 1.
    const int volgnr = dm.Get_IntValue(
        QStringLiteral("Select coalesce(max(volgnr)+1,1) from PRODUCT_BEELDEN where (PRODUCT=%1) and (volgnr>0) ").arg(IntToSQL(product)));
    dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (  PRODUCT ,BEELD,STANDAARD,VOLGNR ) VALUES (%1,%2,'J',%3) ")
                   .arg(IntToSQL(product), IntToSQL(beeld), IntToSQL(volgnr)));
    if (!dm.FotocodesBijwerken(product))
        return BeeldKoppeling::PastNiet;
    transactie.commit();
    return BeeldKoppeling::Gedaan;
}

BeeldKoppeling BeeldVervangen(core::TDM &dm, int product, int beeld, int volgnr, int nieuwBeeld)
{
    if (dm.BeeldGekoppeldAanProduct(nieuwBeeld, product))
        return BeeldKoppeling::AlGekoppeld;
    platform::TransactionScope transactie(core::TDM::conQX);
    // VOLGNR stays as it is, so the new picture takes the place of the old one.
    dm.ExecSQL(QStringLiteral("update PRODUCT_BEELDEN set BEELD=%1 where PRODUCT=%2 and BEELD=%3 and VOLGNR=%4")
                   .arg(IntToSQL(nieuwBeeld), IntToSQL(product), IntToSQL(beeld), IntToSQL(volgnr)));
    if (!dm.FotocodesBijwerken(product))
        return BeeldKoppeling::PastNiet;
    transactie.commit();
    return BeeldKoppeling::Gedaan;
}

void BeeldVerwijderen(core::TDM &dm, int product, int beeld)
{
    platform::TransactionScope transactie(core::TDM::conQX);
    dm.ExecSQL(QStringLiteral("delete from PRODUCT_BEELDEN where PRODUCT=%1 and BEELD=%2").arg(IntToSQL(product), IntToSQL(beeld)));
    // The list is read after the delete, so renumbering closes the gap that the picture left.
    hernummer(dm, product, ProductBeelden(dm, product));
    dm.FotocodesBijwerken(product);
    transactie.commit();
}

int BeeldVerplaatsen(core::TDM &dm, int product, int beeld, int richting)
{
    platform::TransactionScope transactie(core::TDM::conQX);
    QList<int> beelden = ProductBeelden(dm, product);
    // Renumbering first makes index plus one equal to VOLGNR. The early return below commits for
    // this reason: the repaired numbers are kept even when nothing moves.
    hernummer(dm, product, beelden);
    const int van = int(beelden.indexOf(beeld));
    const int naar = van + richting;
    if (van < 0 || naar < 0 || naar >= beelden.size()) {
        transactie.commit();
        // The unchanged place counted from 1, or 0 for a picture the product does not have, since
        // indexOf then gives -1.
        return van + 1;
    }
    // Exchanges two pictures, it does not shift those between. With 7, 4, 9, moving 9 by -1 gives
    // 7, 9, 4 and returns 2.
    beelden.swapItemsAt(van, naar);
    hernummer(dm, product, beelden);
    dm.FotocodesBijwerken(product);
    transactie.commit();
    return naar + 1;
}

void BeeldStandaardZetten(core::TDM &dm, int product, int beeld, bool standaard)
{
    // Touches the named picture only; the flags of the product's other pictures stay as they are.
    dm.ExecSQL(QStringLiteral("update PRODUCT_BEELDEN set STANDAARD='%1' where PRODUCT=%2 and BEELD=%3")
                   .arg(standaard ? QLatin1Char('J') : QLatin1Char('N'))
                   .arg(IntToSQL(product), IntToSQL(beeld)));
}

} // namespace masterdata
