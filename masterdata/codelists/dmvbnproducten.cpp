// TDM_VBN's questions about VBN products, features, sort codes and EDI data
// elements.
#include "masterdata/codelists/dmvbn.h"

#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "masterdata/codelists/vbngeldigheid.h"
#include "masterdata/codelists/vbntekstparameter.h"
#include "platform/system/logging.h"

namespace masterdata {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

// Answers product questions in three ways: from the lists in memory, by a query for one row, or by
// reopening one of the module's shared datasets for the caller to read. Dates narrow the
// regulatory rules through GeldigheidFilter, which the rule look-ups and OpenProduct share. The
// sort codes take two steps: OpenSorteerkodenVanProduct fills a dataset and
// GetSorteerkodenVanProduct reads whatever product was opened there last. The last methods turn
// code lists into choices for grid combos, with the current value located in them.
QString TDM_VBN::GetProductnaam(int productcode)
{
    if (m_naarRAM && m_lijsten.productnamenGeladen())
        return m_lijsten.productnaam(productcode).value_or(QStringLiteral("[code onbekend (%1) ]").arg(productcode));
    // The coalesce replaces a NULL name in a row that was found; it cannot supply its text when no
    // row matches.
    const auto rij = vraag(QStringLiteral("select coalesce(VBN_PRODUCT_NAME,' [code onbekend]  ') from VBN_PRODUCT where PRODUCT_ID=?"),
                           {productcode});
    return rij ? rij->value(0).toString() : QString();
}

int TDM_VBN::GetApplicatie(int productcode)
{
    const auto rij = vraag(QStringLiteral("select APPLICATION_ID from VBN_PRODUCT where PRODUCT_ID=? "), {productcode});
    return rij ? rij->value(0).toInt() : 0;
}

// Fills the three product datasets together, so they describe the same product. The result tells
// only whether the product row exists; its features or rules may still be empty.
bool TDM_VBN::OpenProduct(int productcode, bool alleKenmerken, const QDate &datum)
{
    const QVariantMap product{{QStringLiteral("product"), productcode}};
    // Closing all three keeps the rows of an earlier product from being taken for this one.
    if (!zorgVoorVerbinding()) {
        for (Dataset *ds : {cdsProduct, cdsProduct_Kenmerken, cdsReglementairKenmerktype})
            ds->close();
        return false;
    }
    openMetParameters(cdsProduct, QStringLiteral("select * from VBN_PRODUCT where PRODUCT_ID = :product"), product);
    openMetParameters(cdsProduct_Kenmerken, QStringLiteral("select * from VBN_PRODUCT_FEATURE where PRODUCT_ID = :product"), product);
    // The table needs the alias F and an existing where clause, because GeldigheidFilter starts
    // with " AND " and names its columns through F. With alleKenmerken the date plays no part, so
    // rules outside their validity are listed too.
    openMetParameters(cdsReglementairKenmerktype,
                      QStringLiteral("select F.* from VBN_REGULATORY_FEATURE_TYPE F where F.PRODUCT_ID = :product")
                          + (alleKenmerken ? QString() : GeldigheidFilter(datum))
                          + QStringLiteral(" order by F.PRESENTATION_ORDER"),
                      product);
    return !cdsProduct->isEmpty();
}

// Matches parts of names without regard to case; when both texts are filled, a product must match
// both. Each condition and its named value are added together, so the parameters stay in step with
// the SQL.
void TDM_VBN::ZoekProducten(const QString &korteNaam, const QString &naam, bool alleenPlanten)
{
    QStringList voorwaarden;
    QVariantMap waarden;
    const QString naamTekst = naam.trimmed().toUpper();
    const QString korteTekst = korteNaam.trimmed().toUpper();
    if (!naamTekst.isEmpty()) {
        voorwaarden << QStringLiteral("upper(VBN_PRODUCT_NAME) containing ") + TekstParameter(QStringLiteral("naam"));
        waarden.insert(QStringLiteral("naam"), naamTekst);
    }
    if (!korteTekst.isEmpty()) {
        voorwaarden << QStringLiteral("upper(SHORT_PRODUCT_NAME) containing ") + TekstParameter(QStringLiteral("kort"));
        waarden.insert(QStringLiteral("kort"), korteTekst);
    }
    // The plant filter only narrows a search by text: with both texts blank there is no where
    // clause and the whole table opens.
    if (alleenPlanten && !voorwaarden.isEmpty())
        voorwaarden << QStringLiteral("APPLICATION_ID in (2, 3, 5, 6)");

    // A sort order left on this shared dataset is dropped first, also when the connection then
    // fails.
    cdsAlleProducten->setIndexFieldNames(QString());
    if (!zorgVoorVerbinding()) {
        cdsAlleProducten->close();
        return;
    }
    openMetParameters(cdsAlleProducten,
                      QStringLiteral("select * from VBN_PRODUCT")
                          + (voorwaarden.isEmpty() ? QString() : QStringLiteral(" where ") + voorwaarden.join(QStringLiteral(" and "))),
                      waarden);
}

QString TDM_VBN::GetKenmerktypeOmschrijving(const QString &kenmerktype) const
{
    if (kenmerktype.isEmpty())
        return {};
    return m_lijsten.kenmerktype(kenmerktype).value_or(QStringLiteral("[onbekend kenmerk: %1]").arg(kenmerktype));
}

QString TDM_VBN::GetKenmerkwaardeOmschrijving(const QString &kenmerktype, const QString &waarde)
{
    // nullopt: the code-list database cannot be reached.
    const auto omschrijving = [&](const QString &w) -> std::optional<QString> {
        if (m_naarRAM && m_lijsten.kenmerkwaardenGeladen())
            return m_lijsten.kenmerkwaarde(kenmerktype, w).value_or(QString());
        // The single arg call fills both %1 marks, since Qt replaces each occurrence of the lowest
        // number. The bound values follow in that order: type, then value.
        const auto rij = vraag(QStringLiteral("select DUTCH_FEATURE_VALUE_DESCRIPTION from VBN_FEATURE_VALUE "
                                              "where FEATURE_TYPE_ID = %1 and FEATURE_VALUE = %1").arg(TekstParameter()),
                               {kenmerktype, w});
        if (!rij)
            return std::nullopt;
        return rij->value(0).toString();
    };
    // Values are stored with leading zeros ("001"), while lots and products
    // often hold them as typed ("1").
    std::optional<QString> tekst = omschrijving(waarde);
    // A second try is made only after an empty answer, not when the database is out of reach: "1"
    // finds nothing, then "001" is looked up. Values of three or more characters are already full
    // length.
    if (tekst && tekst->isEmpty() && waarde.size() < 3)
        tekst = omschrijving(core::StrNullen(waarde, 3));
    return tekst.value_or(QString());
}

QList<VBNKenmerkwaarde> TDM_VBN::Kenmerkwaarden(const QString &kenmerktype) const
{
    return m_lijsten.kenmerkwaarden(kenmerktype);
}

// Builds one row with twelve columns, S1 to S6 for the feature types and ST1 to ST6 for the
// regulation types. The dataset is closed first, so after a failed connection
// GetSorteerkodenVanProduct returns its defaults instead of an earlier product's codes.
void TDM_VBN::OpenSorteerkodenVanProduct(int productcode, const QDate &datum)
{
    cdsSorteerkodenVanProduct->close();
    // Per position the rule valid at the date; should two rules share a
    // position on one day, the newest counts.
    const QString geldig = Geldigheidsvoorwaarde(QStringLiteral("X"), datum);
    // The outer select would repeat the same values for each rule of the product, hence first 1.
    // It has no date condition: a product whose rules are all outside their validity still gives a
    // row, filled with NULLs.
    QString sql = QStringLiteral("select first 1 VRFT.PRODUCT_ID");
    for (int positie = 1; positie <= 6; ++positie) {
        for (const auto &[kolom, naam] : {std::pair{"FEATURE_TYPE_ID", "S"}, std::pair{"REGULATION_TYPE_ID", "ST"}}) {
            // %2 serves as position and as the end of the column name: position 3 with "ST"
            // becomes ST3. Both subselects of a position use the same condition and order, so that
            // S3 and ST3 describe the same rule; change them together.
            sql += QStringLiteral(", (select first 1 X.%1 from VBN_REGULATORY_FEATURE_TYPE X where X.PRODUCT_ID = VRFT.PRODUCT_ID "
                                  "and X.PRESENTATION_ORDER = %2 and %3 order by X.ENTRY_DATE desc, X.FEATURE_TYPE_ID) as %4%2")
                       .arg(QLatin1String(kolom), QString::number(positie), geldig, QLatin1String(naam));
        }
    }
    sql += QStringLiteral(" from VBN_REGULATORY_FEATURE_TYPE VRFT where VRFT.PRODUCT_ID = :product");
    Log::info(LogChannel::Sql, sql);
    if (!zorgVoorVerbinding())
        return;
    openMetParameters(cdsSorteerkodenVanProduct, sql, {{QStringLiteral("product"), productcode}});
}

VBNSorteerkoden TDM_VBN::GetSorteerkodenVanProduct() const
{
    VBNSorteerkoden sorteerkoden;
    if (!cdsSorteerkodenVanProduct->active() || cdsSorteerkodenVanProduct->isEmpty())
        return sorteerkoden;
    // Positions count from 1 in the column names and from 0 in the arrays, so ST1 lands in
    // voorschriften[0].
    for (int positie = 1; positie <= 6; ++positie) {
        const int voorschrift = cdsSorteerkodenVanProduct->fieldByName(QStringLiteral("ST%1").arg(positie)).asInteger();
        // A NULL regulation type reads as 0, meaning no rule at this position; the feature type
        // then keeps its default.
        if (voorschrift != 0)
            sorteerkoden.kenmerktypen[positie - 1] = cdsSorteerkodenVanProduct->fieldByName(QStringLiteral("S%1").arg(positie)).asString();
        sorteerkoden.voorschriften[positie - 1] = core::IntegerToInvoertype(voorschrift);
    }
    return sorteerkoden;
}

// Shared query behind the rule look-ups: of the matching rules the one with the newest ENTRY_DATE
// answers. The column name and filter are pasted into the SQL, so they must come from code, while
// product and feature type are bound. A 0 can mean no rule or an empty column.
int TDM_VBN::regelWaarde(const char *kolom, int productcode, const QString &kenmerktype, const QString &filter)
{
    const auto rij = vraag(QStringLiteral("select first 1 F.%1 from VBN_REGULATORY_FEATURE_TYPE F "
                                          "where F.PRODUCT_ID = ? and F.FEATURE_TYPE_ID = %2%3 order by F.ENTRY_DATE desc")
                               .arg(QLatin1String(kolom), TekstParameter(), filter),
                           {productcode, kenmerktype});
    return rij ? rij->value(0).toInt() : 0;
}

int TDM_VBN::GetPresentatievolgorde(int productcode, const QString &kenmerktype)
{
    return regelWaarde("PRESENTATION_ORDER", productcode, kenmerktype, {});
}

int TDM_VBN::GetPresentatievolgordeOpDatum(int productcode, const QString &kenmerktype, const QDate &datum)
{
    return regelWaarde("PRESENTATION_ORDER", productcode, kenmerktype, GeldigheidFilter(datum));
}

// No date is applied, so the newest rule answers even when it is not valid today.
int TDM_VBN::GetVoorschrifttype(int productcode, const QString &kenmerktype)
{
    return regelWaarde("REGULATION_TYPE_ID", productcode, kenmerktype, {});
}

bool TDM_VBN::IsVerplichtKenmerk(int productcode, const QString &kenmerktype)
{
    // Regulation type 1 marks a mandatory feature; the 0 for a missing rule therefore gives false.
    return GetVoorschrifttype(productcode, kenmerktype) == 1;
}

// Usable only behind an existing where condition in a query that calls the rule table F.
QString TDM_VBN::GeldigheidFilter(const QDate &datum)
{
    return QStringLiteral(" AND ") + Geldigheidsvoorwaarde(QStringLiteral("F"), datum) + QStringLiteral("  ");
}

QString TDM_VBN::GetDataelementOmschrijving(int dataelementcode, const QString &waarde, bool waardeAlsOnbekend)
{
    QString tekst;
    // Both the setting and a loaded list are needed; otherwise each call runs its own query.
    if (m_naarRAM && m_lijsten.dataelementenGeladen()) {
        tekst = m_lijsten.dataelement(dataelementcode, waarde).value_or(QString());
    } else if (const auto rij = vraag(QStringLiteral("Select OMSCHRIJVING from DATAELEMENTEN where DATAELEMENTCODE=? and WAARDE=%1")
                                          .arg(TekstParameter()),
                                      {dataelementcode, waarde})) {
        tekst = rij->value(0).toString();
    }
    if (tekst.trimmed().isEmpty() && waardeAlsOnbekend)
        return waarde;
    return tekst;
}

QString TDM_VBN::GetTransportmiddelOmschrijving(const QString &code) const
{
    return m_lijsten.transportmiddel(code).value_or(code + QStringLiteral("(onbekende transportmiddelcode)"));
}

// Offers the values of one feature type from the loaded list; without a type the choice stays
// empty.
KenmerkwaardenKeuze TDM_VBN::VulKenmerkwaardenGridCombo(const QString &kenmerktype, bool waardenBehouden,
                                                        const QString &huidigeWaarde) const
{
    if (kenmerktype.isEmpty())
        return {};
    return KiesKenmerkwaarden(m_lijsten.kenmerkwaarden(kenmerktype), huidigeWaarde, waardenBehouden);
}

KenmerkwaardenKeuze TDM_VBN::VulKeurPosGridCombo(int kolom, const QString &huidigeWaarde) const
{
    // Maps a grid column to its list and field names. Column 22 reads from the central data
    // module, whose fields are named differently; an unmapped column gives a null dataset and so
    // an empty choice.
    const auto bron = [&]() -> std::tuple<Dataset *, QString, QString> {
        const QString waarde = QStringLiteral("FEATURE_VALUE");
        const QString omschrijving = QStringLiteral("DUTCH_FEATURE_VALUE_DESCRIPTION");
        switch (kolom) {
        case 17: return {cdsK01, waarde, omschrijving};
        case 18: return {cdsK02, waarde, omschrijving};
        case 20: return {cdsPOS1, waarde, omschrijving};
        case 21: return {cdsPOS2, waarde, omschrijving};
        case 22: return {m_dm.cdsPOS3, QStringLiteral("SORTEERKOD"), QStringLiteral("OMSCHRIJVI")};
        default: return {nullptr, {}, {}};
        }
    };
    const auto [ds, waardeVeld, omschrijvingVeld] = bron();
    KenmerkwaardenKeuze keuze;
    if (ds && ds->active()) {
        const int w = ds->fieldByName(waardeVeld).index();
        const int o = ds->fieldByName(omschrijvingVeld).index();
        for (int row = 0; row < ds->viewRowCount(); ++row) {
            const VBNKenmerkwaarde item{ds->valueAt(row, w).toString(), ds->valueAt(row, o).toString()};
            // The index is taken before the append, so it points at the item about to be added.
            // Should a value occur twice, the last one is selected.
            if (item.waarde == huidigeWaarde)
                keuze.index = int(keuze.items.size());
            keuze.items.append(item);
        }
    }
    // An empty current value is never marked red; a filled one is when no row matched it.
    keuze.rood = !huidigeWaarde.isEmpty() && keuze.index < 0;
    return keuze;
}

} // namespace masterdata
