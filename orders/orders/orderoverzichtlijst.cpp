// The Orders tab's overview as its page shows it: the grid model, the
// columns and their titles, and the line made current.
#include "orders/orders/dmorders.h"

#include "orders/orders/orderlijstmodel.h"
#include "platform/dataset/field.h"

namespace orders {

OrderLijstModel *TDM_ORDERS::OverzichtModel(QObject *ouder)
{
    return new OrderLijstModel(cdsOrderEnRegelInfo, ouder);
}

bool TDM_ORDERS::OverzichtGeopend() const
{
    return cdsOrderEnRegelInfo->active();
}

bool TDM_ORDERS::OverzichtLeeg() const
{
    // A closed overview counts as empty, and isEmpty() is asked only of an open one.
    return !cdsOrderEnRegelInfo->active() || cdsOrderEnRegelInfo->isEmpty();
}

// Returns the names in the order of `titels`, spelled as the dataset has them; a title whose field
// is absent is dropped.
QStringList TDM_ORDERS::OverzichtKolommen(const QList<std::pair<QString, QString>> &titels)
{
    QStringList velden;
    for (const auto &[veld, titel] : titels) {
        if (platform::Field *f = cdsOrderEnRegelInfo->findField(veld)) {
            f->setDisplayLabel(titel);
            velden << f->fieldName();
        }
    }
    return velden;
}

// Tries the order line first, then the row number, then the first record. Record numbers start at
// 1 and the result at 0: without an order, `rijnummer` 3 of 10 gives 2, but when just 2 records
// remain it gives 0.
int TDM_ORDERS::OverzichtOpRegel(int order, int item, int rijnummer)
{
    platform::Dataset &ds = *cdsOrderEnRegelInfo;
    if (ds.isEmpty())
        return -1;
    // A successful locate() has already moved to the record, hence the empty branch.
    if (order > 0 && ds.locate(QStringLiteral("ORDERNUMMER;ITEM"), {order, item}))
        ;
    else if (rijnummer > 0 && rijnummer <= ds.recordCount())
        ds.setRecNo(rijnummer);
    else
        ds.first();
    return ds.recNo() - 1;
}

void TDM_ORDERS::OverzichtSluiten()
{
    cdsOrderEnRegelInfo->close();
}

void TDM_ORDERS::OverzichtOpenen()
{
    cdsOrderEnRegelInfo->open();
}

} // namespace orders
