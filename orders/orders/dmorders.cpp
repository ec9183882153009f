#include "orders/orders/dmorders.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/sqlopdracht.h"
#include "orders/orders/eerstevansoort.h"
#include "orders/orders/koperbijean.h"
#include "orders/orders/ordertekst.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>

#include <cstdio>

namespace orders {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

const QString regelsSql = QStringLiteral("select OI.* from orders_items  OI    where ordernummer=%1");

void zet(Dataset &ds, const char *naam, const QVariant &w)
{
    ds.fieldByName(QString::fromLatin1(naam)).setValue(w);
}

// The code of a party: its description when that is 13 digits.
bool IsGLN(const QString &code)
{
    static const QRegularExpression dertien(QStringLiteral("^[0-9]{13}$"));
    return dertien.match(code).hasMatch();
}

// OMSCHRIJVING of the first party of this type of a line, read by its own query.
QString partijVanRegel(const QSqlDatabase &db, const QString &tabelVoorvoegsel, int order, int item, const QString &type)
{
    if (order <= 0)
        return {};
    return platform::leesWaarde(db, QStringLiteral("select first 1 OMSCHRIJVING from %1ORDERITEM_NAD where ORDERNUMMER = ? and "
                                     "ORDERITEM = ? and NAD_TYPE = ? order by VOLGNUMMER")
                          .arg(tabelVoorvoegsel),
                      {order, item, type})
        .toString()
        .trimmed();
}

// "HH:mm", "dd-MM" and "dd-MM-yyyy", written directly: parsing a date
// format for every row of the overview costs more than the row's other texts.
QString uurMinuut(QTime t)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%02d:%02d", t.hour(), t.minute());
    return QString::fromLatin1(tekst);
}

QString dagMaand(QDate d)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%02d-%02d", d.day(), d.month());
    return QString::fromLatin1(tekst);
}

QString dagMaandJaar(QDate d)
{
    char tekst[48];
    std::snprintf(tekst, sizeof tekst, "%02d-%02d-%04d", d.day(), d.month(), d.year());
    return QString::fromLatin1(tekst);
}

QString bedrijfsnaam(masterdata::TDM_VBN &vbn, const QString &gln)
{
    return gln.isEmpty() ? QString() : vbn.relaties().GetBedrijfsnaamVolledig(gln);
}

} // namespace

// The overview's fields, looked up by name once per open: its calculation
// runs for every row, and some forty look-ups by name cost more than the
// row's own texts.
struct TDM_ORDERS::OverzichtVelden {
    explicit OverzichtVelden(Dataset &d)
        : dataset(&d)
    {
    }
    platform::Field *veld(const char *naam) const { return &dataset->fieldByName(QString::fromLatin1(naam)); }

    const Dataset *dataset;
    // Read.
    platform::Field *glnAfzender = veld("GLN_COMPANYCODE_SENDER");
    platform::Field *respStatus = veld("RESP_STATUS");
    platform::Field *koperEan = veld("KOPER_EAN");
    platform::Field *contactInfo = veld("CONTACTINFO");
    platform::Field *mailResponse = veld("MAIL_RESPONSE");
    platform::Field *documentId = veld("DOCUMENT_ID");
    platform::Field *documentVnrNummer = veld("DOCUMENT_VNR");
    platform::Field *aantalBesteld = veld("AANTAL_BESTELD");
    platform::Field *besteleenheid = veld("AANTAL_BESTELD_EENHEID");
    platform::Field *omschrijving = veld("OMSCHRIJVING");
    platform::Field *productcode = veld("PRODUCTCODE");
    platform::Field *bestandsnaam = veld("BESTANDSNAAM");
    platform::Field *omschrijvingUitgebreid = veld("OMSCHRIJVINGUITGEBREID");
    platform::Field *veilingEan = veld("VEILING_EAN");
    platform::Field *responseVerstuurd = veld("RESPONSE_VERSTUURD");
    platform::Field *tijdstempel = veld("TIJDSTEMPEL");
    platform::Field *aantalTableaus = veld("AANTAL_TABLEAUS");
    platform::Field *tmAantal = veld("TM_AANTAL");
    platform::Field *fustinhoud = veld("FUSTINHOUD");
    platform::Field *eab = veld("EAB");
    // Calculated.
    platform::Field *aanbodsbank = veld("Aanbodsbank");
    platform::Field *koper = veld("Koper");
    platform::Field *deelnemerEmail = veld("Deelnemer_email");
    platform::Field *documentVnr = veld("Document /vnr");
    platform::Field *bestelling = veld("Bestelling");
    platform::Field *productomschrijving = veld("Productomschrijving");
    platform::Field *product = veld("Product");
    platform::Field *bestand = veld("bestand");
    platform::Field *calcProductOmschrijving = veld("calcProductOmschrijving");
    platform::Field *afkomstEan = veld("Afkomst_EAN");
    platform::Field *afkomstInfo = veld("Afkomst_info");
    platform::Field *calcStatus = veld("calcStatus");
    platform::Field *statusnummer = veld("Statusnummer");
    platform::Field *calcResponseStatus = veld("calcResponseStatus");
    platform::Field *calcRespStatus = veld("calcResp_Status");
    platform::Field *calcAangemaakt = veld("calcAangemaakt");
    platform::Field *calcBelading = veld("calcBelading");
    platform::Field *calcEAB = veld("calcEAB");
    platform::Field *calcTeLaat = veld("calcTeLaat");
    platform::Field *calcAntwoordenVoor = veld("calcAntwoordenVoor");
};

TDM_ORDERS::TDM_ORDERS(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_vbn(vbn)
    , m_dlg(dlg)
{
    setObjectName(QStringLiteral("DM_ORDERS"));
    m_huidigJaar = QDate::currentDate().year();

    cdsOrders = maak("cdsOrders", QStringLiteral("NUMMER"), false);
    cdsOrders->setCommandText(QStringLiteral("select * from orders where nummer = :nummer"));
    cdsOrders->afterDelete = [this](Dataset &d) { Apply_Updates(d); };
    cdsOrders_Items = maak("cdsOrders_Items", QStringLiteral("ORDERNUMMER;ITEM"), true);
    cdsItm_Kenmerken = maak("cdsItm_Kenmerken", QStringLiteral("ORDERNUMMER;ITEM;KENMERK"), true);
    cdsItm_Kenmerken->setUpdateTableName(QStringLiteral("ORDERITEM_KENMERKEN"));
    cdsItm_Artikelnummers = maak("cdsItm_Artikelnummers", QStringLiteral("ORDERNUMMER;ITEM;VOLGNR"), true);
    cdsItm_NAD = maak("cdsItm_NAD", QStringLiteral("ORDERNUMMER;ORDERITEM;VOLGNUMMER"), true);
    cdsItm_NAD_Contacten = maak("cdsItm_NAD_Contacten", QStringLiteral("ORDERNUMMER;ITEM;ITEM_NAD_VOLGNR;VOLGNR"), true);
    cdsItm_Ordernummers = maak("cdsItm_Ordernummers", QStringLiteral("ORDERNUMMER;ITEM;NAD_VOLGNUMMER;REFERENTIE_TYPE;REFERENTIE"), true);
    cdsItm_Ordernummers->setUpdateTableName(QStringLiteral("ORDERITEM_ORDERNUMMERS"));
    cdsItm_Voorwaarden = maak("cdsItm_Voorwaarden", QStringLiteral("ORDERNUMMER;ITEM;VOLGNUMMER"), true);
    cdsItm_Documenten = maak("cdsItm_Documenten", {}, false);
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
    m_orderDatasets = {cdsOrders, _cdsItm_Artikelnummers, _cdsItm_Kenmerken, _cdsItm_NAD, _cdsItm_NAD_Contacten,
                       _cdsItm_Ordernummers, _cdsItm_Voorwaarden, _cdsOrders_Items, cdsItm_Documenten,
                       cdsItm_Artikelnummers, cdsItm_Kenmerken, cdsItm_NAD, cdsItm_NAD_Contacten, cdsItm_Ordernummers,
                       cdsItm_Voorwaarden, cdsOrders_Items};
    cdsOrders_Items->setIndexFieldNames(QStringLiteral("ITEM"));
    _cdsOrders_Items->setIndexFieldNames(QStringLiteral("ITEM"));

    // A line that went out in a mailed response keeps its answer.
    cdsOrders_Items->beforePost = [this](Dataset &d) {
        platform::Field &status = d.fieldByName(QStringLiteral("RESP_STATUS"));
        const QVariant oud = status.oldValue();
        const bool verstuurd = d.fieldByName(QStringLiteral("RESPONSE_VERSTUURD")).oldValue().toString().trimmed() == u"J";
        if (verstuurd && oud != status.value()) {
            d.cancel();
            platform::stopMetWaarschuwing(QStringLiteral("Response is verzonden. Wijzigen is niet meer mogelijk."));
        }
    };
    // A new container code brings its container kind.
    cdsOrders_Items->addDataField(QStringLiteral("FUSTCODE")).onChange = [this](platform::Field &f) {
        Dataset &d = f.dataset();
        const int soort = f.isNull() ? 0 : m_vbn.Get_IntValue(QStringLiteral("Select FUSTSOORTCODE from FUSTEN where FUSTCODE=?"), {f.asInteger()});
        zet(d, "FUSTSOORT", soort);
    };
    zetBerekendeVelden();
}

TDM_ORDERS::~TDM_ORDERS()
{
    for (Dataset *ds : m_datasets)
        ds->close();
}

Dataset *TDM_ORDERS::maak(const char *naam, const QString &sleutel, bool terugschrijven)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(QString::fromLatin1(naam));
    ds->setConnectionName(m_dm.verbinding());
    if (!sleutel.isEmpty())
        ds->setKeyFields(sleutel);
    if (terugschrijven) {
        ds->afterPost = [this](Dataset &d) { Apply_Updates(d); };
        ds->afterDelete = [this](Dataset &d) { Apply_Updates(d); };
    }
    ds->beforeOpen = [](Dataset &d) { Log::note(LogChannel::Sql, QStringLiteral("Open SQLQuery: ") + d.objectName()); };
    m_datasets.push_back(ds);
    return ds;
}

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
    Vul_ClientDataset(cdsItm_Ordernummers,
                      metOrder("select I.*,(select N.NAD_TYPE from ORDERITEM_NAD N where N.ORDERNUMMER=I.ORDERNUMMER and "
                               "N.ORDERITEM=I.item and N.VOLGNUMMER=I.NAD_VOLGNUMMER ) SOORTNAD from "
                               "orderitem_ordernummers I where ordernummer=%1"));
    Vul_ClientDataset(cdsItm_Voorwaarden, metOrder("select * from orderitem_voorwaarden where ordernummer=%1"));
    Vul_ClientDataset(cdsOrders_Items, regelsSql.arg(n));

    // Loaded before the synchronisation: its listeners may read the details again.
    m_detailsGeladen = true;
    cdsOrders_Items->first();
    Sync_Orderitems(false);
}

void TDM_ORDERS::KenmerkenHerladen()
{
    Vul_ClientDataset(cdsItm_Kenmerken,
                      QStringLiteral("select K.*, (select O.WAARDE from ORG_ORDERITEM_KENMERKEN O where "
                                     "O.ORDERNUMMER=K.ordernummer and O.ITEM = K.item and O.KENMERK = K.KENMERK) ORGINEEL  "
                                     "from orderitem_kenmerken    K where ordernummer=%1")
                          .arg(Ordernummer));
}

void TDM_ORDERS::filterDetails(const QVariant &item, bool ontvangenOok)
{
    const QString nr = item.isNull() ? QStringLiteral("-1") : QString::number(item.toInt());
    const auto filter = [](Dataset *ds, const QString &tekst) {
        ds->setFilter(tekst);
        ds->setFiltered(true);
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

void TDM_ORDERS::Sync_Orderitems(bool force)
{
    Log::note(LogChannel::General, QStringLiteral("Sync_Orderitems"));
    if (Ordernummer <= 0)
        return;
    const QVariant item = cdsOrders_Items->active() && !cdsOrders_Items->isEmpty()
        ? cdsOrders_Items->fieldByName(QStringLiteral("ITEM")).value()
        : QVariant();
    filterDetails(item, false);
    if (!_cdsOrders_Items->active() || !cdsOrders_Items->active())
        return;
    if (force && !_cdsOrders_Items->isEmpty() && _cdsOrders_Items->fieldByName(QStringLiteral("ITEM")).value() == item)
        return;
    if (item.isNull() || !_cdsOrders_Items->locate(QStringLiteral("ITEM"), item)) {
        m_dlg.error(QStringLiteral("Fout bij het opzoeken van de orginele waarden."));
        return;
    }
    filterDetails(item, true);
    emit RegelGesynchroniseerd();
}

void TDM_ORDERS::Sync_RepOrderitems()
{
    OrderDetailsLaden();
    Log::note(LogChannel::General, QStringLiteral("Sync_Orderitems"));
    const platform::Field *item = cdsRepOrder->active() ? cdsRepOrder->findField(QStringLiteral("ITEM")) : nullptr;
    filterDetails(item && !cdsRepOrder->isEmpty() ? item->value() : QVariant(), false);
}

namespace {

// The text kept in `bewaard` for `gln`, made by `maak` the first time.
QString eenmaal(QHash<QString, QString> &bewaard, const QString &gln, const std::function<QString()> &maak)
{
    const auto gevonden = bewaard.constFind(gln);
    return gevonden != bewaard.constEnd() ? *gevonden : *bewaard.insert(gln, maak());
}

} // namespace

QString TDM_ORDERS::koperTekst(const QString &koperEan)
{
    return eenmaal(m_koperTeksten, koperEan, [this, &koperEan] { return KoperTekst(m_vbn, koperEan); });
}

QString TDM_ORDERS::afkomstTekst(const QString &gln)
{
    return eenmaal(m_afkomstTeksten, gln, [this, &gln] {
        bool bekend = false;
        return m_vbn.relaties().GetDeelnemerNaam(gln, bekend);
    });
}

QString TDM_ORDERS::OrderEnRegelInfoSql(int periode, int statusfilter)
{
    // The parties, references and contacts of every line come from two grouped tables joined to the
    // lines, one look-up each per line instead of one per column. A party without a name shows as
    // '?', as a missing one does.
    const auto eerstePartij = [](const char *type, const char *alias) {
        return EersteVanSoort(QStringLiteral("N.NAD_TYPE"), type, QStringLiteral("N.VOLGNUMMER"), QStringLiteral("N.OMSCHRIJVING"), alias);
    };
    const auto naam = [](const char *alias) {
        return WaardeVanEerste(QStringLiteral("P.") + QLatin1StringView(alias), QStringLiteral("'?'")) + QLatin1Char(' ')
            + QLatin1StringView(alias) + QStringLiteral("_EAN");
    };
    const QString partijen = QStringLiteral("left join (select N.ORDERNUMMER, N.ORDERITEM, ") + eerstePartij("BY", "KOPER")
        + QStringLiteral(", ") + eerstePartij("DP", "AFLEVERADRES") + QStringLiteral(", ") + eerstePartij("SE", "KWEKER")
        + QStringLiteral(", ") + eerstePartij("SR", "VEILING")
        + QStringLiteral(", min(iif(N.NAD_TYPE = 'BY', R.REFERENTIE, null)) KOPER_ORDERNUMMER, "
                         "min(iif(N.NAD_TYPE = 'SR', R.REFERENTIE, null)) BB_ORDERNUMMER from ORDERITEM_NAD N "
                         "left join ORDERITEM_ORDERNUMMERS R on R.ORDERNUMMER = N.ORDERNUMMER and R.ITEM = N.ORDERITEM and "
                         "R.NAD_VOLGNUMMER = N.VOLGNUMMER and R.REFERENTIE_TYPE = 'ON' group by N.ORDERNUMMER, N.ORDERITEM) P "
                         "on P.ORDERNUMMER = I.ORDERNUMMER and P.ORDERITEM = I.ITEM "
                         "left join (select C.ORDERNUMMER, cast(list(distinct trim(C.CONTACT_NAAM) || coalesce(', tel: ' || "
                         "nullif(trim(C.CONTACT_TELEFOON), ''), ''), ', ') as varchar(4000)) CONTACTINFO from ORDERITEM_NAD_CONTACT C "
                         "group by C.ORDERNUMMER) C on C.ORDERNUMMER = O.NUMMER ");
    QString sql = QStringLiteral("select O.MAIL_RESPONSE, O.NUMMER, O.DOCUMENT_VNR, O.BESTANDSNAAM, O.DOCUMENT_ID, "
                                 "O.BERICHT_ID, I.*, case when I.OMSCHRIJVING is null then I.TEKST2 else I.OMSCHRIJVING || "
                                 "coalesce(' (' || I.TEKST2 || ')', '') end OMSCHRIJVINGUITGEBREID, ")
        + naam("KOPER") + QStringLiteral(", ") + naam("AFLEVERADRES") + QStringLiteral(", ") + naam("KWEKER")
        + QStringLiteral(", ") + naam("VEILING") + QStringLiteral(", P.KOPER_ORDERNUMMER, P.BB_ORDERNUMMER, C.CONTACTINFO ");
    // "Vandaag" and "deze week": the items of orders made since then and the items delivered since then. The
    // two halves are found each by its own index and joined as keys: an OR across the two tables would make
    // the engine read one of them whole.
    const QString vanaf = periode == 0 ? QStringLiteral("'TODAY'") : QStringLiteral("cast('TODAY' as date) - 7");
    if (periode == 0 || periode == 1)
        sql += QStringLiteral("from (select I2.ORDERNUMMER, I2.ITEM from ORDERS O2 join ORDERS_ITEMS I2 on I2.ORDERNUMMER = O2.NUMMER "
                              "where O2.TIJDSTEMPEL >= %1 union select I3.ORDERNUMMER, I3.ITEM from ORDERS_ITEMS I3 "
                              "where I3.LEVERDATUM >= %1) K join ORDERS O on O.NUMMER = K.ORDERNUMMER join ORDERS_ITEMS I on "
                              "I.ORDERNUMMER = K.ORDERNUMMER and I.ITEM = K.ITEM %2where 1 = 1 ")
                   .arg(vanaf, partijen);
    else
        sql += QStringLiteral("from ORDERS O join ORDERS_ITEMS I on I.ORDERNUMMER = O.NUMMER %1where 1 = 1 ").arg(partijen);
    if (periode < 0 || periode > 2)
        return sql;
    switch (statusfilter) {
    case 1:
        // A line nobody answered yet has no status at all: it is just as open.
        sql += QStringLiteral(" AND (I.RESP_STATUS in ( %1, %2) or I.RESP_STATUS is null) ").arg(0).arg(-1);
        break;
    case 2:
        sql += QStringLiteral(" AND I.RESPONSE_VERSTUURD <> 'J'  and I.RESP_STATUS >0  ");
        break;
    case 3:
        sql += QStringLiteral(" AND I.RESPONSE_VERSTUURD  = 'J'  ");
        break;
    case 4:
        // Ready for a delivery note: accepted, the answer sent to the buyer, and not yet on a note.
        sql += QStringLiteral(" AND ( ( I.RESP_STATUS in (%1,%2) ) AND ( I.RESPONSE_VERSTUURD = 'J' ) AND ( coalesce(I.EAB, 0) = 0 )  ) ")
                   .arg(5)
                   .arg(24);
        break;
    default:
        break;
    }
    return sql;
}

void TDM_ORDERS::OpenOrderEnRegelInfo(platform::Dialogs &dlg, int periode, int statusfilter)
{
    if (statusfilter > 4)
        dlg.warning(QStringLiteral("onbekende stautsfilter : %1").arg(statusfilter));
    if (periode < 0 || periode > 2)
        dlg.warning(QStringLiteral("onbekende periodefilter : %1").arg(periode));
    const QString sql = OrderEnRegelInfoSql(periode, statusfilter);
    Log::note(LogChannel::Sql, sql);
    // Buyers or code lists may have changed since the last load.
    m_koperTeksten.clear();
    m_afkomstTeksten.clear();
    m_aanbodsbankGLN = AanbodsbankGLN();
    m_nu = QDateTime::currentDateTime();
    Vul_ClientDataset(cdsOrderEnRegelInfo, sql);
    // The first row's order becomes current (or none); its details wait until something reads them.
    SetOrdernummer(cdsOrderEnRegelInfo->isEmpty() ? 0 : cdsOrderEnRegelInfo->integer("ORDERNUMMER"));
}

QString TDM_ORDERS::Get_Artikelnummer(const QString &type)
{
    OrderDetailsLaden();
    return cdsItm_Artikelnummers->lookup(QStringLiteral("ARTIKELNR_TYPE"), type, QStringLiteral("ARTIKELNUMMER")).toString();
}

QString TDM_ORDERS::Get_NAD(const QString &nadType, int &volgnummer)
{
    volgnummer = -1;
    OrderDetailsLaden();
    const QVariant rij = cdsItm_NAD->lookup(QStringLiteral("NAD_TYPE"), nadType, QStringLiteral("OMSCHRIJVING;VOLGNUMMER"));
    if (!rij.isValid() || rij.isNull())
        return {};
    const QVariantList waarden = rij.toList();
    volgnummer = waarden.value(1).toInt();
    return waarden.value(0).toString().trimmed();
}

QString TDM_ORDERS::Get_NAD_EAN(const QString &nadType)
{
    int volgnummer = -1;
    const QString code = Get_NAD(nadType, volgnummer);
    if (volgnummer < 0)
        return {};
    if (IsGLN(code))
        return code;
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), volgnummer, QStringLiteral("ORDERITEM"));
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select first 1 CONTACT_EAN from ORDERITEM_NAD_CONTACT where ORDERNUMMER = ? and "
                                     "ITEM = ? and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
                      {Ordernummer, item, volgnummer})
        .toString()
        .trimmed();
}

QString TDM_ORDERS::Get_Referentie(const QString &type)
{
    OrderDetailsLaden();
    return cdsItm_Ordernummers->lookup(QStringLiteral("REFERENTIE_TYPE"), type, QStringLiteral("REFERENTIE")).toString();
}

namespace {

struct Contactdelen {
    QString naam, tel, fax, code;
};

Contactdelen contactdelen(masterdata::TDM_VBN &vbn, const QSqlRecord &rij)
{
    Contactdelen c;
    const QString ean = rij.value(0).toString().trimmed();
    c.naam = rij.value(1).toString().trimmed();
    if (c.naam.isEmpty() && !ean.isEmpty())
        c.naam = bedrijfsnaam(vbn, ean);
    const QString tel = rij.value(2).toString().trimmed();
    const QString fax = rij.value(3).toString().trimmed();
    if (!tel.isEmpty())
        c.tel = QStringLiteral("tel:") + tel + u' ';
    if (!fax.isEmpty())
        c.fax = QStringLiteral(" fax:") + fax + u' ';
    if (!ean.isEmpty())
        c.code = QStringLiteral(" [") + ean + u']';
    return c;
}

// The contacts of one party of an order line, in their order.
std::vector<Contactdelen> contactenVan(const QSqlDatabase &db, masterdata::TDM_VBN &vbn, const QVariant &order, const QVariant &item, int volgnummer)
{
    std::vector<Contactdelen> contacten;
    for (const QSqlRecord &rij :
         platform::leesRijen(db, QStringLiteral("select CONTACT_EAN, CONTACT_NAAM, CONTACT_TELEFOON, CONTACT_FAX from ORDERITEM_NAD_CONTACT "
                                            "where ORDERNUMMER = ? and ITEM = ? and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
                             {order, item, volgnummer}))
        contacten.push_back(contactdelen(vbn, rij));
    return contacten;
}

} // namespace

QString TDM_ORDERS::Get_KoperContacten()
{
    int volgnummer = -1;
    Get_NAD(QStringLiteral("BY"), volgnummer);
    if (volgnummer < 0)
        return {};
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), volgnummer, QStringLiteral("ORDERITEM"));
    QStringList regels;
    for (const Contactdelen &c : contactenVan(m_dm.sqlConn(), m_vbn, Ordernummer, item, volgnummer))
        regels << QStringLiteral("[%1] %2, %3%4 %5").arg(regels.size() + 1).arg(c.naam, c.tel, c.fax, c.code);
    return regels.join(QStringLiteral("\r\n"));
}

QString TDM_ORDERS::Get_PartijInfo(const QString &nadType)
{
    int volgnummer = -1;
    const QString code = Get_NAD(nadType, volgnummer);
    if (volgnummer < 0)
        return {};
    QString info = bedrijfsnaam(m_vbn, code);
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), volgnummer, QStringLiteral("ORDERITEM"));
    for (const Contactdelen &c : contactenVan(m_dm.sqlConn(), m_vbn, Ordernummer, item, volgnummer))
        info += QStringLiteral("\r\n%1, %2 %3 %4").arg(c.naam, c.tel, c.fax, c.code);
    return info;
}

bool TDM_ORDERS::CheckResponseBestand(platform::Dialogs &dlg, int order, int regel, QString &adres, QString &bestand, bool viaDeelnemerslijst)
{
    const std::vector<QSqlRecord> rijen = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("Select RESPONSE_BESTAND,RESPONSE_VERSTUURD,GLN_COMPANYCODE_SENDER, (Select MAIL_RESPONSE from "
                                                     "orders where orders.nummer= ordernummer) MAIL_RESPONSE, MAIL_AFZENDER  from orders_Items where "
                                                     "ordernummer=? and item=? "),
                                      {order, regel});
    const bool gevonden = !rijen.empty();
    const QSqlRecord rij = gevonden ? rijen.front() : QSqlRecord();
    if (!gevonden)
        Log::warning(LogChannel::Sql, QStringLiteral("Orderregel %1/%2 niet gevonden").arg(order).arg(regel));
    const QString verstuurd = gevonden ? rij.value(1).toString().trimmed() : QString();
    if (verstuurd == u"J")
        return false;
    if (verstuurd != u"N") {
        dlg.warning(QStringLiteral("Status van order onbepaald. Controleer de gegevens\rordernr: %1\r"
                                   "Probeer een nieuwe response aan te maken")
                        .arg(order));
        return false;
    }
    if (viaDeelnemerslijst)
        adres = m_vbn.relaties().GetDeelnemerEmail(rij.value(2).toString().trimmed());
    if (adres.trimmed().isEmpty()) {
        const QString afzender = rij.value(4).toString().trimmed();
        const platform::Answer antwoord = dlg.ask(
            QStringLiteral("Kan response bestand niet versturen: Afzender onbepaald (komt niet in deelnemerslijst voor).\r"
                           "Wilt u de order sturen naar de afzender ? (%1)")
                .arg(afzender),
            platform::Buttons::YesNo, platform::DialogIcon::Information);
        if (antwoord != platform::Answer::Yes)
            return false;
        adres = afzender;
    }
    bestand = rij.value(0).toString().trimmed();
    if (bestand.isEmpty())
        return false;
    if (QFileInfo::exists(bestand))
        return true;
    dlg.warning(QStringLiteral("Kan het aangemaakte responsebericht niet meer vinden:\r%1\r"
                               "Probeer een nieuwe response aan te maken")
                    .arg(bestand));
    return false;
}

void TDM_ORDERS::OpenOrderRegels(int order)
{
    Vul_ClientDataset(cdsOrder_Items_lean, regelsSql.arg(order));
    const bool opOverzicht = cdsOrderEnRegelInfo->active() && !cdsOrderEnRegelInfo->isEmpty()
        && cdsOrderEnRegelInfo->integer("ORDERNUMMER") == order;
    if (!opOverzicht || !cdsOrder_Items_lean->locate(QStringLiteral("ITEM"), cdsOrderEnRegelInfo->fieldByName(QStringLiteral("ITEM")).value()))
        cdsOrder_Items_lean->first();
}

void TDM_ORDERS::OpenOrderItem(int order, int item)
{
    OrderDetailsLaden();
    Vul_ClientDataset(cdsOrders_Items, QStringLiteral("select OI.* from orders_items  OI    where ordernummer=%1 and item=%2")
                                           .arg(order)
                                           .arg(item));
    Sync_Orderitems(false);
}

int TDM_ORDERS::AllesAkkoord(int order)
{
    return platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5 where ORDERNUMMER = ? and "
                                             "(RESP_STATUS is null or RESP_STATUS = 0) and "
                                             "coalesce(RESPONSE_VERSTUURD, 'N') <> 'J'"),
                              {order});
}

int TDM_ORDERS::MarkeerVerzonden(const QString &bestand)
{
    return platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where RESPONSE_BESTAND = ?"),
                              {bestand});
}

void TDM_ORDERS::zetBerekendeVelden()
{
    // Lines: their own texts, computed from their own columns only.
    for (Dataset *regels : {cdsOrders_Items, _cdsOrders_Items}) {
        regels->addCalculatedField(QStringLiteral("Beladingsinfo"), QMetaType::QString, 40);
        regels->addCalculatedField(QStringLiteral("RESP_IMAGEINDEX"), QMetaType::Int);
        regels->addCalculatedField(QStringLiteral("Producent_EAN"), QMetaType::QString, 35);
        regels->addCalculatedField(QStringLiteral("Producent_bedrijfsomschrijving"), QMetaType::QString, 200);
        regels->addCalculatedField(QStringLiteral("eindklant_EAN"), QMetaType::QString, 35);
        regels->addCalculatedField(QStringLiteral("Eindklant_Bedrijfsomschrijving"), QMetaType::QString, 200);
    }
    for (Dataset *regels : {cdsOrders_Items, cdsRepOrder}) {
        regels->addCalculatedField(QStringLiteral("Fustinhoud_eenheid_omschrijving"), QMetaType::QString, 10);
        regels->addCalculatedField(QStringLiteral("Prijsspecificatie_omschrijving"), QMetaType::QString, 100);
        regels->addCalculatedField(QStringLiteral("TRANSPORTMIDDEL_Omschrijving"), QMetaType::QString, 100);
        regels->addCalculatedField(QStringLiteral("Respons_omschrijving"), QMetaType::QString, 30);
        regels->addCalculatedField(QStringLiteral("Aantal_Fusten"), QMetaType::Int);
    }
    cdsOrders_Items->addCalculatedField(QStringLiteral("Bestelling"), QMetaType::QString, 300);
    cdsOrders_Items->addCalculatedField(QStringLiteral("VBN_Productomschrijving"), QMetaType::QString, 100);
    const auto regelVelden = [this](Dataset &d, bool ontvangen) {
        zet(d, "Beladingsinfo", BeladingTekst(d.integer("AANTAL_TABLEAUS"), d.integer("TM_AANTAL"), d.integer("FUSTINHOUD")));
        zet(d, "RESP_IMAGEINDEX", d.fieldByName(QStringLiteral("RESP_STATUS")).value());
        const QString voorvoegsel = ontvangen ? QStringLiteral("ORG_") : QString();
        const int order = d.integer("ORDERNUMMER");
        const int item = d.integer("ITEM");
        const QString producent = partijVanRegel(m_dm.sqlConn(), voorvoegsel, order, item, QStringLiteral("MF"));
        const QString eindklant = partijVanRegel(m_dm.sqlConn(), voorvoegsel, order, item, QStringLiteral("MA"));
        zet(d, "Producent_EAN", producent);
        zet(d, "Producent_bedrijfsomschrijving", bedrijfsnaam(m_vbn, producent));
        zet(d, "eindklant_EAN", eindklant);
        zet(d, "Eindklant_Bedrijfsomschrijving", bedrijfsnaam(m_vbn, eindklant));
    };
    const auto omschrijvingen = [this](Dataset &d) {
        zet(d, "Fustinhoud_eenheid_omschrijving", FustinhoudEenheidTekst(d.integer("FUSTINHOUD_EENHEID")));
        const QString prijsSpecificatie = d.text("PRIJS_SPECIFICATIE");
        zet(d, "Prijsspecificatie_omschrijving", m_vbn.GetDataelementOmschrijving(5387, prijsSpecificatie, true));
        zet(d, "TRANSPORTMIDDEL_Omschrijving", m_vbn.GetTransportmiddelOmschrijving(d.text("TRANSPORTMIDDEL")));
        zet(d, "Respons_omschrijving", ResponsRegelTekst(d.fieldByName(QStringLiteral("RESP_STATUS")).value()));
        zet(d, "Aantal_Fusten", AantalFusten(d.text("AANTAL_BESTELD_EENHEID"), d.integer("AANTAL_BESTELD"),
                                             d.integer("FUSTINHOUD"), d.integer("FUSTINHOUD_EENHEID")));
    };
    cdsOrders_Items->onCalcFields = [=, this](Dataset &d) {
        regelVelden(d, false);
        omschrijvingen(d);
        const QString product = m_vbn.producten().GetProductnaam(d.integer("PRODUCTCODE"));
        const QString eenheid = d.text("AANTAL_BESTELD_EENHEID");
        const QString fust = m_vbn.Get_StrValue(QStringLiteral("select OMSCHRIJVING from FUSTEN where FUSTCODE = ?"), {d.integer("FUSTCODE")});
        zet(d, "VBN_Productomschrijving", product);
        zet(d, "Bestelling", QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(d.integer("AANTAL_BESTELD"))
                                 .arg(m_vbn.GetDataelementOmschrijving(6411, eenheid, true), product, fust)
                                 .arg(d.integer("FUSTINHOUD")));
    };
    _cdsOrders_Items->onCalcFields = [=](Dataset &d) { regelVelden(d, true); };
    for (const char *naam : {"eenheid", "EigenOmschrijving_inclVBN", "VBNomschrijving_incEigen"})
        cdsRepOrder->addCalculatedField(QString::fromLatin1(naam), QMetaType::QString, 300);
    cdsRepOrder->onCalcFields = [=, this](Dataset &d) {
        if (d.findField(QStringLiteral("FUSTINHOUD_EENHEID")))
            omschrijvingen(d);
        const QString eigen = d.text("OMSCHRIJVING");
        const QString vbnNaam = m_vbn.producten().GetProductnaam(d.integer("PRODUCTCODE"));
        zet(d, "eenheid", BesteleenheidTekst(d.text("AANTAL_BESTELD_EENHEID")));
        zet(d, "EigenOmschrijving_inclVBN", EigenOmschrijvingInclVBN(eigen, vbnNaam));
        zet(d, "VBNomschrijving_incEigen", VBNOmschrijvingInclEigen(vbnNaam, eigen));
    };
    cdsRepOrder->addDataField(QStringLiteral("AANTAL_BESTELD_EENHEID")).onGetText = [](const platform::Field &f, QString &t) {
        t = BesteleenheidTekst(f.asString());
    };
    cdsRepOrderTmp_->addCalculatedField(QStringLiteral("Aantal_Fusten"), QMetaType::Int);
    cdsRepOrderTmp_->onCalcFields = [](Dataset &d) {
        zet(d, "Aantal_Fusten", AantalFusten(d.text("AANTAL_BESTELD_EENHEID"), d.integer("AANTAL_BESTELD"),
                                             d.integer("FUSTINHOUD"), d.integer("FUSTINHOUD_EENHEID")));
    };

    // The compact line list shows texts for its codes.
    cdsOrder_Items_lean->addDataField(QStringLiteral("RESP_STATUS")).onGetText = [](const platform::Field &f, QString &t) {
        t = ResponsRegelTekst(f.value(), true);
    };
    cdsOrder_Items_lean->addDataField(QStringLiteral("FUSTINHOUD_EENHEID")).onGetText = [](const platform::Field &f, QString &t) {
        const int eenheid = f.asInteger();
        t = eenheid >= 0 && eenheid <= 3 ? FustinhoudEenheidTekst(eenheid) : QString::number(eenheid);
    };

    zetOverzichtVelden();
    zetDetailVelden();
}

void TDM_ORDERS::zetOverzichtVelden()
{
    Dataset *o = cdsOrderEnRegelInfo;
    for (const char *naam : {"Koper", "Deelnemer_email", "Document /vnr", "Bestelling", "Productomschrijving", "Product",
                             "bestand", "calcProductOmschrijving", "Afkomst_EAN", "Afkomst_info", "calcStatus",
                             "calcResponseStatus", "calcAangemaakt", "calcBelading", "calcAntwoordenVoor"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::QString, 300);
    for (const char *naam : {"Statusnummer", "calcResp_Status"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::Int);
    for (const char *naam : {"Aanbodsbank", "calcEAB", "calcTeLaat"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::Bool);

    m_overzichtBerekening = [this](Dataset &d) {
        if (!m_overzichtVelden || m_overzichtVelden->dataset != &d)
            m_overzichtVelden = std::make_unique<OverzichtVelden>(d);
        const OverzichtVelden &v = *m_overzichtVelden;
        const bool aanbodsbank = IsAanbodsbank(v.glnAfzender->asString(), m_aanbodsbankGLN);
        const QVariant status = v.respStatus->value();
        const int st = status.toInt();
        v.aanbodsbank->setValue(aanbodsbank);

        const QString koperEan = v.koperEan->asString().trimmed();
        const QString koper = koperTekst(koperEan);
        const QString contact = v.contactInfo->asString();
        v.koper->setValue(contact.isEmpty() ? koper : koper + QStringLiteral("contact: ") + contact);
        const QString antwoordAdres = v.mailResponse->asString().trimmed();
        v.deelnemerEmail->setValue(antwoordAdres.isEmpty() ? QStringLiteral("Afzender onbepaald.") : antwoordAdres);
        v.documentVnr->setValue(v.documentId->asString() + QStringLiteral(" /") + v.documentVnrNummer->asString());
        v.bestelling->setValue(QStringLiteral("%1 %2").arg(v.aantalBesteld->asInteger()).arg(BesteleenheidTekst(v.besteleenheid->asString())));
        v.productomschrijving->setValue(v.omschrijving->asString());
        v.product->setValue(v.productcode->asString());
        v.bestand->setValue(QFileInfo(v.bestandsnaam->asString().replace(u'\\', u'/')).fileName());
        QString product = v.omschrijvingUitgebreid->asString();
        if (product.trimmed() == u"()")
            product = QStringLiteral("(VBN :) ") + m_vbn.producten().GetProductnaam(v.productcode->asInteger());
        v.calcProductOmschrijving->setValue(product);
        const QString veiling = v.veilingEan->asString().trimmed();
        const QString afkomst = veiling.isEmpty() ? koperEan : veiling;
        v.afkomstEan->setValue(afkomst);
        v.afkomstInfo->setValue(afkomstTekst(afkomst));

        QVariant statusnummer;
        QString statustekst;
        if (aanbodsbank) {
            statustekst = QStringLiteral("LAB");
            statusnummer = 2;
        } else if (v.responseVerstuurd->asString().trimmed() == u"J") {
            statustekst = QStringLiteral("Verstuurd");
            statusnummer = 2;
        } else if (st == 0) { // also a line without any status yet
            statustekst = QStringLiteral("Openstaand");
            statusnummer = 0;
        } else if (st == 5 || st == 6 || st == 7 || st == 24) {
            statustekst = QStringLiteral("Klaar voor verzenden");
            statusnummer = 1;
        }
        v.calcStatus->setValue(statustekst);
        v.statusnummer->setValue(statusnummer);
        v.calcResponseStatus->setValue(aanbodsbank ? QStringLiteral("nvt") : ResponsOverzichtTekst(status));
        v.calcRespStatus->setValue(aanbodsbank ? QVariant(5) : status);

        const QDateTime aangemaakt = v.tijdstempel->asDateTime();
        QString aangemaaktTekst;
        if (aangemaakt.isValid()) {
            const QDate dag = aangemaakt.date();
            const QString uur = uurMinuut(aangemaakt.time());
            aangemaaktTekst = dag == m_nu.date()         ? uur
                            : dag.year() == m_huidigJaar ? dagMaand(dag) + u' ' + uur
                                                         : dagMaandJaar(dag) + u' ' + uur;
        }
        v.calcAangemaakt->setValue(aangemaaktTekst);
        v.calcBelading->setValue(BeladingTekst(v.aantalTableaus->asInteger(), v.tmAantal->asInteger(), v.fustinhoud->asInteger()));
        v.calcEAB->setValue(v.eab->asInteger() > 0);
        const QDateTime deadline = aangemaakt.addSecs(30 * 60);
        const bool teLaat = aangemaakt.isValid() && m_nu > deadline && statusnummer.toInt() != 2;
        v.calcTeLaat->setValue(teLaat);
        const QString tijd = aangemaakt.isValid() ? uurMinuut(deadline.time()) : QString();
        v.calcAntwoordenVoor->setValue(teLaat ? tijd + QStringLiteral("(verlopen)") : tijd);
    };
    // Each open may bring other field objects.
    const Dataset::Event logOpen = o->beforeOpen;
    o->beforeOpen = [this, logOpen](Dataset &d) {
        m_overzichtVelden.reset();
        logOpen(d);
    };
    o->beforeRefresh = [this](Dataset &) { m_overzichtVelden.reset(); };
    o->onCalcFields = m_overzichtBerekening;
}

void TDM_ORDERS::OverzichtBerekenen(bool aan)
{
    cdsOrderEnRegelInfo->onCalcFields = aan ? m_overzichtBerekening : Dataset::Event{};
}

// The texts of the details, each from its own row and the code lists.
void TDM_ORDERS::zetDetailVelden()
{
    for (Dataset *artikelen : {cdsItm_Artikelnummers, _cdsItm_Artikelnummers}) {
        artikelen->addCalculatedField(QStringLiteral("Typeomschrijving"), QMetaType::QString, 40);
        artikelen->onCalcFields = [](Dataset &d) { zet(d, "Typeomschrijving", ArtikelnummerSoortTekst(d.text("ARTIKELNR_TYPE"))); };
    }
    cdsItm_Ordernummers->addCalculatedField(QStringLiteral("soort"), QMetaType::QString, 200);
    cdsItm_Ordernummers->onCalcFields = [this](Dataset &d) {
        const QString type = d.trimmedText("REFERENTIE_TYPE");
        zet(d, "soort", ReferentieSoortTekst(d.text("SOORTNAD"), m_vbn.GetDataelementOmschrijving(1153, type, true)));
    };
    for (Dataset *kenmerken : {cdsItm_Kenmerken, _cdsItm_Kenmerken}) {
        kenmerken->addCalculatedField(QStringLiteral("Kenmerkomschrijving"), QMetaType::QString, 100);
        kenmerken->addCalculatedField(QStringLiteral("Waardeomschrijving"), QMetaType::QString, 100);
        kenmerken->onCalcFields = [this](Dataset &d) {
            const QString kenmerk = d.trimmedText("KENMERK");
            zet(d, "Kenmerkomschrijving", m_vbn.producten().GetKenmerktypeOmschrijving(kenmerk));
            zet(d, "Waardeomschrijving", m_vbn.producten().GetKenmerkwaardeOmschrijving(kenmerk, d.trimmedText("WAARDE")));
        };
    }
    for (Dataset *voorwaarden : {cdsItm_Voorwaarden, _cdsItm_Voorwaarden}) {
        for (const char *naam : {"Kenmerkomschrijving", "KenmerkWaardeOmschrijving", "Omschrijving"})
            voorwaarden->addCalculatedField(QString::fromLatin1(naam), QMetaType::QString, 300);
        voorwaarden->onCalcFields = [this](Dataset &d) {
            const QString kenmerk = d.trimmedText("KENMERK");
            const QString waarde = d.trimmedText("KENMERK_WAARDE");
            const QString kenmerkTekst = m_vbn.producten().GetKenmerktypeOmschrijving(kenmerk);
            const QString waardeTekst = m_vbn.producten().GetKenmerkwaardeOmschrijving(kenmerk, waarde);
            zet(d, "Kenmerkomschrijving", kenmerkTekst);
            zet(d, "KenmerkWaardeOmschrijving", waardeTekst);
            zet(d, "Omschrijving", VoorwaardeTekst(kenmerkTekst, waardeTekst, waarde, d.text("TEKST")));
        };
    }
    cdsItm_Documenten->addCalculatedField(QStringLiteral("Documentomschrijving"), QMetaType::QString, 100);
    cdsItm_Documenten->onCalcFields = [this](Dataset &d) {
        zet(d, "Documentomschrijving", m_vbn.GetDataelementOmschrijving(1001, d.trimmedText("DOCUMENT"), false));
    };
    cdsOrders->addCalculatedField(QStringLiteral("document"), QMetaType::QString, 100);
    cdsOrders->addCalculatedField(QStringLiteral("Aanbodsbank"), QMetaType::Bool);
    cdsOrders->onCalcFields = [](Dataset &d) {
        zet(d, "document", d.text("DOCUMENT_ID") + QStringLiteral(" /") + d.text("DOCUMENT_VNR"));
        zet(d, "Aanbodsbank", IsAanbodsbank(d.text("GLN_COMPANYCODE_SENDER")));
    };
}

} // namespace orders
