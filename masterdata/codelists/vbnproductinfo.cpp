/*
 * Gathers what a product information window needs from the code lists, using both private queries
 * and the module's shared datasets. The product's own row is read through a short-lived local
 * dataset and copied out into a plain struct, so nothing stays open for it. The rules go into a
 * dataset the caller supplies, while the feature-type model and the application description use
 * datasets the module keeps. The functions take the connection as it is: when it is closed they
 * return nothing or leave the dataset closed, and they do not try to reopen it.
 */
#include "masterdata/codelists/vbnproductinfo.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"

namespace masterdata {

namespace {

QDate datum(const platform::Field &veld)
{
    return veld.isNull() ? QDate() : veld.asDateTime().date();
}

} // namespace

// nullopt covers both a closed connection and an unknown code, so a caller cannot tell the two
// apart from the result.
std::optional<VBNProductinfo> VBNProductinfoVan(TDM_VBN &vbn, int productcode)
{
    const QSqlDatabase verbinding = vbn.sqlConn();
    if (!verbinding.isOpen())
        return std::nullopt;
    platform::Dataset product(QStringLiteral("cdsVBNProduct"));
    product.setDatabase(verbinding);
    product.setReadOnly(true);
    product.setCommandText(QStringLiteral("select PRODUCT_ID, VBN_PRODUCT_NAME, PLANT_REGISTRATION_NUMBER, ENTRY_DATE, EXPIRY_DATE, "
                                          "CHANGE_DATE_TIME from VBN_PRODUCT where PRODUCT_ID = :code"));
    product.setParam(QStringLiteral("code"), productcode);
    product.open();
    if (product.isEmpty())
        return std::nullopt;
    // The initialisers follow the field order of the struct, not that of the select: the change
    // date comes before the expiry date. Both are QDate, so swapping them would still compile.
    return VBNProductinfo{product.text("PRODUCT_ID"),
                          product.text("VBN_PRODUCT_NAME"),
                          product.text("PLANT_REGISTRATION_NUMBER"),
                          datum(product.field("ENTRY_DATE")),
                          datum(product.field("CHANGE_DATE_TIME")),
                          datum(product.field("EXPIRY_DATE"))};
}

platform::KolomTitelModel *ProductkenmerktypenModel(TDM_VBN &vbn, const platform::GridKolommen &kolommen, QObject *ouder)
{
    return new platform::KolomTitelModel(vbn.cdsReglementairKenmerktype, kolommen, ouder);
}

QString ToepassingOmschrijving(TDM_VBN &vbn, const QVariant &toepassing)
{
    // The descriptions come from the module's applications dataset, which can only be searched
    // while it is open.
    if (!vbn.cdsApplication->active())
        return {};
    return vbn.cdsApplication->lookup(QStringLiteral("APPLICATION_ID"), toepassing, QStringLiteral("DUTCH_APPLICATION_DESCRIPTION")).toString();
}

void VBNProductregelsOpenen(TDM_VBN &vbn, platform::Dataset &regels, int productcode)
{
    const QSqlDatabase verbinding = vbn.sqlConn();
    regels.setDatabase(verbinding);
    regels.setCommandText(QStringLiteral("select * from VBN_REGULATORY_FEATURE_TYPE where PRODUCT_ID = :code order by PRESENTATION_ORDER"));
    regels.setParam(QStringLiteral("code"), productcode);
    regels.setReadOnly(true);
    // Both lookups are defined before the opening and outside the connection check, so the dataset
    // has these columns even when it stays closed.
    regels.addLookupField(QStringLiteral("Kenmerk"), QMetaType::QString, 60, QStringLiteral("FEATURE_TYPE_ID"), vbn.cdsKenmerktype,
                          QStringLiteral("FEATURE_TYPE_ID"), QStringLiteral("DUTCH_FEATURE_TYPE_DESCRIPTION"));
    // The description column really ends in DESCRIPTI; writing the word out would name another
    // column.
    regels.addLookupField(QStringLiteral("Voorschrift"), QMetaType::QString, 35, QStringLiteral("REGULATION_TYPE_ID"),
                          vbn.cdsVoorschrifttype, QStringLiteral("REGULATION_TYPE_ID"), QStringLiteral("DUTCH_REGULATION_TYPE_DESCRIPTI"));
    if (verbinding.isOpen())
        regels.open();
}

} // namespace masterdata
