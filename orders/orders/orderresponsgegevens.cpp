/*
 * Builds a ResponsOrder out of the order's rows in several tables: perRij runs each query and a
 * lambda copies each row into the structure. LeesResponsOrder reads all lines first and only then
 * calls leesDetails for each, so the vector no longer grows while references into it are in use.
 * Row values are taken by position, which ties each select list to the indexes in its lambda. The
 * sort orders in the queries carry through to the segments that MaakOrderRespons writes.
 */
#include "orders/orders/orderresponsgegevens.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/sqlopdracht.h"

#include <functional>

namespace orders {

namespace {

// Runs a bound SELECT and hands every row to `rij`.
void perRij(core::TDM &dm, const QString &sql, const QVariantList &waarden, const std::function<void(const QSqlRecord &)> &rij)
{
    for (const QSqlRecord &r : platform::SqlOpdracht(dm.sqlConn(), sql).rijen(waarden))
        rij(r);
}

QString s(const QSqlRecord &q, int i)
{
    // A NULL column becomes empty text here and 0 in n(); where NULL has to stay apart, the caller
    // looks at the value itself.
    return q.value(i).toString();
}

int n(const QSqlRecord &q, int i)
{
    return q.value(i).toInt();
}

void leesDetails(core::TDM &dm, masterdata::TDM_VBN &vbn, int order, ResponsRegel &r)
{
    const QVariantList sleutel{order, r.item};
    perRij(dm, QStringLiteral("select ARTIKELNUMMER, ARTIKELNR_TYPE, BRON from ORDERITEM_ARTIKELNUMMERS where ORDERNUMMER = ? "
                          "and ITEM = ? order by VOLGNR"),
           sleutel, [&](const QSqlRecord &q) { r.artikelnummers.push_back({s(q, 0), s(q, 1), s(q, 2)}); });
    perRij(dm, QStringLiteral("select KENMERK, WAARDE from ORDERITEM_KENMERKEN where ORDERNUMMER = ? and ITEM = ? order by KENMERK"),
           sleutel, [&](const QSqlRecord &q) { r.kenmerken.push_back({s(q, 0), s(q, 1)}); });
    // A party's references and contacts hang on its sequence number.
    std::vector<int> volgnummers;
    perRij(dm, QStringLiteral("select VOLGNUMMER, NAD_TYPE, OMSCHRIJVING, HERKOMST from ORDERITEM_NAD where ORDERNUMMER = ? "
                          "and ORDERITEM = ? order by VOLGNUMMER"),
           sleutel, [&](const QSqlRecord &q) {
               // Kept in step with r.partijen: both get one entry per row, so the same index finds
               // the party's number below.
               volgnummers.push_back(n(q, 0));
               messaging::TNAD p;
               // The writer compares the type exactly with BY, DP, SE and MF, so padding from the
               // column would make a party count as missing.
               p.NAD_TYPE = s(q, 1).trimmed();
               p.Code = s(q, 2);
               p.HERKOMST = s(q, 3);
               r.partijen.push_back(p);
           });
    // A second pass, once all parties are in: the queries need the sequence number, and p refers
    // to an element that a growing vector could move.
    for (std::size_t i = 0; i < r.partijen.size(); ++i) {
        messaging::TNAD &p = r.partijen[i];
        const QVariantList partij{order, r.item, volgnummers[i]};
        perRij(dm, QStringLiteral("select REFERENTIE_TYPE, REFERENTIE, HERKOMST from ORDERITEM_ORDERNUMMERS where ORDERNUMMER = ? "
                              "and ITEM = ? and NAD_VOLGNUMMER = ? order by REFERENTIE_TYPE, REFERENTIE"),
               partij, [&](const QSqlRecord &q) { p.Ordernummers.push_back({s(q, 0), s(q, 1), s(q, 2)}); });
        perRij(dm, QStringLiteral("select CONTACT_EAN, CONTACT_NAAM, CONTACT_TELEFOON, CONTACT_FAX from ORDERITEM_NAD_CONTACT "
                              "where ORDERNUMMER = ? and ITEM = ? and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
               partij, [&](const QSqlRecord &q) { p.Contacten.push_back({s(q, 0), s(q, 1), s(q, 2), s(q, 3)}); });
    }
    perRij(dm, QStringLiteral("select KENMERK, KENMERK_WAARDE, TEKST, RESPONSE from ORDERITEM_VOORWAARDEN where ORDERNUMMER = ? "
                          "and ITEM = ? order by VOLGNUMMER"),
           sleutel, [&](const QSqlRecord &q) { r.voorwaarden.push_back({s(q, 0), s(q, 1), s(q, 2), s(q, 3)}); });
    // Only documents the code list knows go back to the buyer.
    perRij(dm, QStringLiteral("select DOCUMENT, RESPONSE from ORDERITEM_DOCUMENT where ORDERNUMMER = ? and ITEM = ? "
                          "order by VOLGNUMMER"),
           sleutel, [&](const QSqlRecord &q) {
               const QString document = s(q, 0);
               // An empty description means an unknown code. The lookup uses the trimmed code,
               // while the text is kept as stored and trimmed when the DOC segment is written.
               const bool bekend = !vbn.GetDataelementOmschrijving(1001, document.trimmed(), false).isEmpty();
               if (bekend)
                   r.documenten.push_back({document, n(q, 1)});
           });
}

} // namespace

ResponsOrder LeesResponsOrder(core::TDM &dm, masterdata::TDM_VBN &vbn, int order)
{
    ResponsOrder o;
    o.ordernummer = order;
    // An order without a row here keeps document number 0.
    perRij(dm, QStringLiteral("select DOCUMENT_VNR from ORDERS where NUMMER = ?"), {order},
           [&](const QSqlRecord &q) { o.documentVnr = n(q, 0); });
    perRij(dm, QStringLiteral("select ITEM, RESP_STATUS, RESPONSE_VERSTUURD, RESPONSENUMMER, GLN_COMPANYCODE_SENDER, "
                          "PRODUCTCODE, OMSCHRIJVING, AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, LEVERDATUM, TEKST, TEKST2, "
                          "BETALING, PRIJS, PRIJS_SPECIFICATIE, KOERS, VERKOOPPRIJS, FUSTCODE, FUSTINHOUD, "
                          "FUSTINHOUD_EENHEID, TRANSPORTMIDDEL, TM_AANTAL, AANTAL_TABLEAUS, LABEL_WAARDE, LABEL_TYPE, "
                          "MAX_KARREN, MAX_KARREN_EENHEID from ORDERS_ITEMS where ORDERNUMMER = ? order by ITEM"),
           {order}, [&](const QSqlRecord &q) {
               ResponsRegel r;
               r.item = n(q, 0);
               // n() would turn NULL into 0; this test keeps the status of such a line empty.
               if (!q.value(1).isNull())
                   r.respStatus = n(q, 1);
               r.verstuurd = s(q, 2).trimmed() == u"J";
               r.vorigResponsnummer = n(q, 3);
               r.glnAfzender = s(q, 4);
               r.productcode = n(q, 5);
               r.omschrijving = s(q, 6);
               r.aantalBesteld = n(q, 7);
               r.aantalBesteldEenheid = s(q, 8);
               // NULL gives an invalid date, on which the writer leaves out the DTM+17.
               r.leverdatum = q.value(9).toDateTime();
               r.tekst = s(q, 10);
               r.tekst2 = s(q, 11);
               r.betaling = s(q, 12);
               r.prijs = q.value(13).toDouble();
               r.prijsSpecificatie = s(q, 14);
               r.koers = s(q, 15);
               r.verkoopprijs = q.value(16).toDouble();
               r.fustcode = n(q, 17);
               r.fustinhoud = n(q, 18);
               r.fustinhoudEenheid = n(q, 19);
               r.transportmiddel = n(q, 20);
               r.tmAantal = n(q, 21);
               r.aantalTableaus = n(q, 22);
               r.labelWaarde = s(q, 23);
               r.labelType = s(q, 24);
               r.maxKarren = n(q, 25);
               r.maxKarrenEenheid = s(q, 26);
               o.regels.push_back(r);
           });
    for (ResponsRegel &r : o.regels)
        leesDetails(dm, vbn, order, r);
    return o;
}

} // namespace orders
