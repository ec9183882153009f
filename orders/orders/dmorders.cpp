/*
 * Holds the datasets of one order at a time, the current lines and details beside their copies as
 * received, and keeps the details filtered on the current line. SetOrdernummer closes the previous
 * order's data, OrderDetailsLaden reads the new order once, and Sync_Orderitems then narrows both
 * sides to one line. Posted edits of lines and details are written at once through Apply_Updates.
 * AllesAkkoord, MarkeerVerzonden and KenmerkVerwijderen go straight to the database instead, so
 * datasets already open show their effect only after being read again.
 */
#include "orders/orders/dmorders.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/overzichtvelden.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDate>

namespace orders {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

// Used for the full set of lines and for the lean list; %1 takes an integer order number.
const QString regelsSql = QStringLiteral("select OI.* from orders_items  OI    where ordernummer=%1");

} // namespace

// Creates every dataset through maak and then sets what differs: update table, read-only, sort
// order and handlers. Nothing is opened here.
TDM_ORDERS::TDM_ORDERS(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_vbn(vbn)
    , m_dlg(dlg)
{
    setObjectName(QStringLiteral("DM_ORDERS"));

    // Made without write-back, so a post on the order itself is not applied; only a deletion is,
    // by the handler set below.
    cdsOrders = maak("cdsOrders", QStringLiteral("NUMMER"), false);
    cdsOrders->setCommandText(QStringLiteral("select * from orders where nummer = :nummer"));
    cdsOrders->afterDelete = [this](Dataset &d) { Apply_Updates(d); };
    cdsOrders_Items = maak("cdsOrders_Items", QStringLiteral("ORDERNUMMER;ITEM"), true);
    cdsItm_Kenmerken = maak("cdsItm_Kenmerken", QStringLiteral("ORDERNUMMER;ITEM;KENMERK"), true);
    // The select of this dataset adds a looked-up column, ORGINEEL, so the table that takes the
    // updates is named explicitly. The same goes for cdsItm_Ordernummers with its SOORTNAD.
    cdsItm_Kenmerken->setUpdateTableName(QStringLiteral("ORDERITEM_KENMERKEN"));
    cdsItm_Artikelnummers = maak("cdsItm_Artikelnummers", QStringLiteral("ORDERNUMMER;ITEM;VOLGNR"), true);
    cdsItm_NAD = maak("cdsItm_NAD", QStringLiteral("ORDERNUMMER;ORDERITEM;VOLGNUMMER"), true);
    cdsItm_NAD_Contacten = maak("cdsItm_NAD_Contacten", QStringLiteral("ORDERNUMMER;ITEM;ITEM_NAD_VOLGNR;VOLGNR"), true);
    cdsItm_Ordernummers = maak("cdsItm_Ordernummers", QStringLiteral("ORDERNUMMER;ITEM;NAD_VOLGNUMMER;REFERENTIE_TYPE;REFERENTIE"), true);
    cdsItm_Ordernummers->setUpdateTableName(QStringLiteral("ORDERITEM_ORDERNUMMERS"));
    cdsItm_Voorwaarden = maak("cdsItm_Voorwaarden", QStringLiteral("ORDERNUMMER;ITEM;VOLGNUMMER"), true);
    cdsItm_Documenten = maak("cdsItm_Documenten", {}, false);
    // The names with a leading underscore hold the ORG_ tables, the order as received. They get no
    // key and no write-back, and are made read-only below.
    _cdsOrders_Items = maak("_cdsOrders_Items", {}, false);
    _cdsItm_Kenmerken = maak("_cdsItm_Kenmerken", {}, false);
    _cdsItm_Artikelnummers = maak("_cdsItm_Artikelnummers", {}, false);
    _cdsItm_NAD = maak("_cdsItm_NAD", {}, false);
    _cdsItm_NAD_Contacten = maak("_cdsItm_NAD_Contacten", {}, false);
    _cdsItm_Ordernummers = maak("_cdsItm_Ordernummers", {}, false);
    _cdsItm_Voorwaarden = maak("_cdsItm_Voorwaarden", {}, false);
    cdsOrderEnRegelInfo = maak("cdsOrderEnRegelInfo", {}, false);
    cdsRepOrder = maak("cdsRepOrder", {}, false);
    cdsRepOrderTmp_ = maak("cdsRepOrderTmp_", {}, false);
    cdsOrder_Items_lean = maak("cdsOrder_Items_lean", {}, false);
    for (Dataset *ontvangen : {_cdsOrders_Items, _cdsItm_Kenmerken, _cdsItm_Artikelnummers, _cdsItm_NAD,
                               _cdsItm_NAD_Contacten, _cdsItm_Ordernummers, _cdsItm_Voorwaarden})
        ontvangen->setReadOnly(true);
    for (Dataset *lijst : {cdsItm_Documenten, cdsOrderEnRegelInfo, cdsOrder_Items_lean})
        lijst->setReadOnly(true);
    // The datasets that SetOrdernummer closes. The overview, the lean list and the report datasets
    // are left out, so they stay open when another order is chosen. A new dataset with data of a
    // single order has to be added here, or it keeps showing the previous order.
    m_orderDatasets = {cdsOrders, _cdsItm_Artikelnummers, _cdsItm_Kenmerken, _cdsItm_NAD, _cdsItm_NAD_Contacten,
                       _cdsItm_Ordernummers, _cdsItm_Voorwaarden, _cdsOrders_Items, cdsItm_Documenten,
                       cdsItm_Artikelnummers, cdsItm_Kenmerken, cdsItm_NAD, cdsItm_NAD_Contacten, cdsItm_Ordernummers,
                       cdsItm_Voorwaarden, cdsOrders_Items};
    // Both line sets are sorted by item, so first() in OrderDetailsLaden lands on the lowest item.
    cdsOrders_Items->setIndexFieldNames(QStringLiteral("ITEM"));
    _cdsOrders_Items->setIndexFieldNames(QStringLiteral("ITEM"));
    connect(cdsOrder_Items_lean, &Dataset::recordChanged, this, &TDM_ORDERS::LijstregelGekozen);
    connect(cdsItm_Kenmerken, &Dataset::recordChanged, this, &TDM_ORDERS::KenmerkGekozen);

    // A line that went out in a mailed response keeps its answer.
    cdsOrders_Items->beforePost = [this](Dataset &d) {
        // The lock looks at the old value of RESPONSE_VERSTUURD, so an edit cannot lift it by
        // changing that field along with the status. A sent line going from 5 to 7 is refused; a
        // change that leaves RESP_STATUS alone is let through.
        platform::Field &status = d.fieldByName(QStringLiteral("RESP_STATUS"));
        const QVariant oud = status.oldValue();
        const bool verstuurd = d.fieldByName(QStringLiteral("RESPONSE_VERSTUURD")).oldValue().toString().trimmed() == u"J";
        if (verstuurd && oud != status.value()) {
            // Drops the whole pending edit, not only the status.
            d.cancel();
            platform::stopMetWaarschuwing(QStringLiteral("Response is verzonden. Wijzigen is niet meer mogelijk."));
        }
    };
    // A new container code brings its container kind.
    cdsOrders_Items->addDataField(QStringLiteral("FUSTCODE")).onChange = [this](platform::Field &f) {
        Dataset &d = f.dataset();
        // An emptied code gives kind 0 without a query.
        const int soort = f.isNull() ? 0 : m_vbn.Get_IntValue(QStringLiteral("Select FUSTSOORTCODE from FUSTEN where FUSTCODE=?"), {f.asInteger()});
        // Set within the same edit, so code and kind are posted together.
        d.fieldByName(QStringLiteral("FUSTSOORT")).setValue(soort);
    };
    zetBerekendeVelden();
}

// The datasets are children of this object and are deleted only in the QObject base destructor,
// when this class's own members are gone. Closing them here happens while those members still
// exist.
TDM_ORDERS::~TDM_ORDERS()
{
    for (Dataset *ds : m_datasets)
        ds->close();
}

// Gives a dataset its name, connection, dialogs and optional key, and records it for the
// destructor. The name is more than a label: the SQL log and the error message of Apply_Updates
// show it.
Dataset *TDM_ORDERS::maak(const char *naam, const QString &sleutel, bool terugschrijven)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(QString::fromLatin1(naam));
    ds->setConnectionName(m_dm.verbinding());
    ds->setAnswerer(m_dlg);
    if (!sleutel.isEmpty())
        ds->setKeyFields(sleutel);
    if (terugschrijven) {
        // Each post or delete is written right away, so no separate save step is needed.
        ds->afterPost = [this](Dataset &d) { Apply_Updates(d); };
        ds->afterDelete = [this](Dataset &d) { Apply_Updates(d); };
    }
    ds->beforeOpen = [](Dataset &d) { Log::note(LogChannel::Sql, QStringLiteral("Open SQLQuery: ") + d.objectName()); };
    m_datasets.push_back(ds);
    return ds;
}

// Replaces both the query and the rows. The text must be complete, because no parameters are set
// here.
void TDM_ORDERS::Vul_ClientDataset(Dataset *dataset, const QString &sql)
{
    dataset->close();
    Log::note(LogChannel::Sql, QStringLiteral("Vul_CLientDataset: ") + sql);
    dataset->setCommandText(sql);
    dataset->open();
}

// An edit that cannot be written is told; the change stays pending, so the
// next successful write takes it along.
void TDM_ORDERS::Apply_Updates(Dataset &dataset)
{
    if (dataset.applyUpdates(-1) != 0)
        m_dlg.warning(QStringLiteral("Fout bij bewaren van gegevens(%1). De wijzigingen zijn niet opgeslagen !\r%2")
                          .arg(dataset.objectName(), dataset.lastApplyError()));
}

// Reads nothing itself; the reading waits for OrderDetailsLaden. Setting the same number again
// also closes everything and so forces a fresh read.
void TDM_ORDERS::SetOrdernummer(int n)
{
    Ordernummer = n;
    Log::note(LogChannel::General, QStringLiteral("SET ORDERNUMMER : DM_Orders.ORdernummer = %1 ").arg(n));
    // Closed rather than left standing: nothing may read the previous order's
    // rows as this one's.
    for (Dataset *ds : m_orderDatasets)
        ds->close();
    m_detailsGeladen = false;
}

// Does its work once per SetOrdernummer; later calls return at once. The received copies are read
// first and the current lines last, so when the synchronisation starts, both sides and all details
// are there.
void TDM_ORDERS::OrderDetailsLaden()
{
    if (m_detailsGeladen)
        return;
    const int n = Ordernummer;
    cdsOrders->setParam(QStringLiteral("nummer"), n);
    if (cdsOrders->active())
        cdsOrders->refresh();
    else
        cdsOrders->open();

    const QString nr = QString::number(n);
    // The queries are plain text with the order number filled in; as it comes from an integer, it
    // needs no quoting.
    const auto metOrder = [&nr](const char *sql) { return QString::fromLatin1(sql).arg(nr); };
    Vul_ClientDataset(_cdsItm_Artikelnummers, metOrder("select * from org_orderitem_artikelnummers where ordernummer=%1"));
    Vul_ClientDataset(_cdsItm_Kenmerken, metOrder("select * from org_orderitem_kenmerken where ordernummer=%1"));
    Vul_ClientDataset(_cdsItm_NAD, metOrder("select * from org_orderitem_nad where ordernummer=%1"));
    Vul_ClientDataset(_cdsItm_NAD_Contacten, metOrder("select * from org_orderitem_nad_contact where ordernummer=%1"));
    Vul_ClientDataset(_cdsItm_Ordernummers, metOrder("select * from org_orderitem_ordernummers where ordernummer=%1"));
    Vul_ClientDataset(_cdsItm_Voorwaarden, metOrder("select * from org_orderitem_voorwaarden where ordernummer=%1"));
    Vul_ClientDataset(_cdsOrders_Items, metOrder("select OI.* from org_orders_items  OI     where ordernummer=%1"));

    Vul_ClientDataset(cdsItm_Documenten, metOrder("select * from orderitem_document      where ordernummer=%1"));
    Vul_ClientDataset(cdsItm_Artikelnummers, metOrder("select * from orderitem_artikelnummers where ordernummer=%1"));
    KenmerkenHerladen();
    Vul_ClientDataset(cdsItm_NAD, metOrder("select * from orderitem_nad where ordernummer=%1"));
    Vul_ClientDataset(cdsItm_NAD_Contacten, metOrder("select * from orderitem_nad_contact where ordernummer=%1"));
    // SOORTNAD is the type of the party a reference belongs to, found through NAD_VOLGNUMMER
    // within the same line; it stays NULL when there is no such party.
    Vul_ClientDataset(cdsItm_Ordernummers,
                      metOrder("select I.*,(select N.NAD_TYPE from ORDERITEM_NAD N where N.ORDERNUMMER=I.ORDERNUMMER and "
                               "N.ORDERITEM=I.item and N.VOLGNUMMER=I.NAD_VOLGNUMMER ) SOORTNAD from "
                               "orderitem_ordernummers I where ordernummer=%1"));
    Vul_ClientDataset(cdsItm_Voorwaarden, metOrder("select * from orderitem_voorwaarden where ordernummer=%1"));
    Vul_ClientDataset(cdsOrders_Items, regelsSql.arg(n));

    // Loaded before the synchronisation: its listeners may read the details again.
    m_detailsGeladen = true;
    // Starts on the lowest item and filters every detail on it. Without this the details would
    // show the rows of all lines, or those of an earlier filter.
    cdsOrders_Items->first();
    Sync_Orderitems(false);
}

// ORGINEEL carries the received value beside the current one and is NULL when the feature was not
// in the received line. Kept apart from OrderDetailsLaden so the features can be read again alone,
// for example after KenmerkVerwijderen.
void TDM_ORDERS::KenmerkenHerladen()
{
    Vul_ClientDataset(cdsItm_Kenmerken,
                      QStringLiteral("select K.*, (select O.WAARDE from ORG_ORDERITEM_KENMERKEN O where "
                                     "O.ORDERNUMMER=K.ordernummer and O.ITEM = K.item and O.KENMERK = K.KENMERK) ORGINEEL  "
                                     "from orderitem_kenmerken    K where ordernummer=%1")
                          .arg(Ordernummer));
}

// Item 3 becomes the filter "ITEM=3" on the details and "ORDERITEM=3" on the parties, whose table
// names the column differently. With ontvangenOok false, the received datasets keep the filter
// they had.
void TDM_ORDERS::filterDetails(const QVariant &item, bool ontvangenOok)
{
    // Without a line the filter becomes -1 instead of being removed, so the details of the whole
    // order do not appear.
    const QString nr = item.isNull() ? QStringLiteral("-1") : QString::number(item.toInt());
    const auto filter = [](Dataset *ds, const QString &tekst) {
        ds->setFilter(tekst);
        ds->setFiltered(true);
        // The filter is also set on a closed dataset, but only an open one can be moved to its
        // first row.
        if (ds->active())
            ds->first();
    };
    for (Dataset *ds : {cdsItm_Kenmerken, cdsItm_Artikelnummers, cdsItm_Voorwaarden, cdsItm_Ordernummers, cdsItm_NAD_Contacten})
        filter(ds, QStringLiteral("ITEM=") + nr);
    filter(cdsItm_NAD, QStringLiteral("ORDERITEM=") + nr);
    if (!ontvangenOok)
        return;
    for (Dataset *ds : {_cdsItm_Kenmerken, _cdsItm_Artikelnummers, _cdsItm_Voorwaarden, _cdsItm_Ordernummers,
                        _cdsItm_NAD_Contacten})
        filter(ds, QStringLiteral("ITEM=") + nr);
    filter(_cdsItm_NAD, QStringLiteral("ORDERITEM=") + nr);
}

// Brings the details and the received copy to the current line. With force true it returns early
// when the received line already stands on that item; with false it always locates and filters
// again.
void TDM_ORDERS::Sync_Orderitems(bool force)
{
    Log::note(LogChannel::General, QStringLiteral("Sync_Orderitems"));
    if (Ordernummer <= 0)
        return;
    // Stays null when there are no lines, which filterDetails turns into an empty view.
    const QVariant item = cdsOrders_Items->active() && !cdsOrders_Items->isEmpty()
        ? cdsOrders_Items->fieldByName(QStringLiteral("ITEM")).value()
        : QVariant();
    // The current details are filtered before the received line is looked up, so they are right
    // even when that lookup fails.
    filterDetails(item, false);
    if (!_cdsOrders_Items->active() || !cdsOrders_Items->active())
        return;
    if (force && !_cdsOrders_Items->isEmpty() && _cdsOrders_Items->fieldByName(QStringLiteral("ITEM")).value() == item)
        return;
    // On a failed lookup the user is told, the received details keep their earlier filter and no
    // signal is sent.
    if (item.isNull() || !_cdsOrders_Items->locate(QStringLiteral("ITEM"), item)) {
        m_dlg.error(QStringLiteral("Fout bij het opzoeken van de orginele waarden."));
        return;
    }
    filterDetails(item, true);
    // Sent last, so listeners find both sides on the same line; the early returns above do not
    // send it.
    emit RegelGesynchroniseerd();
}

// Does for the report what Sync_Orderitems does for the lines, but follows the current row of
// cdsRepOrder and leaves the received copies alone.
void TDM_ORDERS::Sync_RepOrderitems()
{
    OrderDetailsLaden();
    Log::note(LogChannel::General, QStringLiteral("Sync_Orderitems"));
    // The report dataset may be closed or have no ITEM field; both give a null pointer here and,
    // below, an empty view.
    const platform::Field *item = cdsRepOrder->active() ? cdsRepOrder->findField(QStringLiteral("ITEM")) : nullptr;
    filterDetails(item && !cdsRepOrder->isEmpty() ? item->value() : QVariant(), false);
}

void TDM_ORDERS::OpenOrderRegels(int order)
{
    Vul_ClientDataset(cdsOrder_Items_lean, regelsSql.arg(order));
    const bool opOverzicht = cdsOrderEnRegelInfo->active() && !cdsOrderEnRegelInfo->isEmpty()
        && cdsOrderEnRegelInfo->integer("ORDERNUMMER") == order;
    // Keeps the line chosen in the overview when that stands on the same order: with the overview
    // on order 12, item 3, opening order 12 lands on item 3. Another order, or an item no longer
    // there, gives the first line.
    if (!opOverzicht || !cdsOrder_Items_lean->locate(QStringLiteral("ITEM"), cdsOrderEnRegelInfo->fieldByName(QStringLiteral("ITEM")).value()))
        cdsOrder_Items_lean->first();
}

// Narrows cdsOrders_Items to a single line. The details come from the order in Ordernummer, so
// that should be the same order. The loaded flag stays set, so OrderDetailsLaden does not bring
// the other lines back until SetOrdernummer is called again.
void TDM_ORDERS::OpenOrderItem(int order, int item)
{
    OrderDetailsLaden();
    Vul_ClientDataset(cdsOrders_Items, QStringLiteral("select OI.* from orders_items  OI    where ordernummer=%1 and item=%2")
                                           .arg(order)
                                           .arg(item));
    Sync_Orderitems(false);
}

// Fills in 5 only where no answer was given: lines with status NULL, 0 and 7 become 5, 5 and 7.
// Lines already sent are left out here, because this update does not pass the beforePost lock.
int TDM_ORDERS::AllesAkkoord(int order)
{
    return platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5 where ORDERNUMMER = ? and "
                                             "(RESP_STATUS is null or RESP_STATUS = 0) and "
                                             "coalesce(RESPONSE_VERSTUURD, 'N') <> 'J'"),
                              {order});
}

// Marks every line that carries exactly this file name. From then on RegelsVoorRespons skips those
// lines and their status is locked.
int TDM_ORDERS::MarkeerVerzonden(const QString &bestand)
{
    return platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where RESPONSE_BESTAND = ?"),
                              {bestand});
}

// The three key fields limit the deletion to one feature of one line. cdsItm_Kenmerken still holds
// the row until KenmerkenHerladen runs.
void TDM_ORDERS::KenmerkVerwijderen(const Kenmerk &k)
{
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from ORDERITEM_KENMERKEN where ORDERNUMMER = ? and ITEM = ? and KENMERK = ?"),
                      {k.order, k.item, k.kenmerk});
}

} // namespace orders
