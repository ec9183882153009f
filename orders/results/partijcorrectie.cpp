/*
 * Sets up the queries and field settings that put a stored lot next to the auction's correction of
 * it, and compares the two row by row. The factory only configures; the caller fills in the NUMMER
 * parameter of each dataset and opens it before the reading functions make sense. Those functions
 * keep no state and work on the current row of what they are given. They find columns by name, so
 * the lot's select list must keep CORRECTIE, BERICHT and the six compared fields.
 */
#include "orders/results/partijcorrectie.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace orders {

using platform::Dataset;

namespace {

Dataset *dataset(const QString &verbinding, const char *naam, const QString &sql, QObject *eigenaar)
{
    auto *ds = new Dataset(QString::fromLatin1(naam), eigenaar);
    ds->setConnectionName(verbinding);
    ds->setCommandText(sql);
    return ds;
}

void metKenmerkomschrijving(Dataset *ds, masterdata::TDM_VBN &vbn)
{
    ds->addDataField(QStringLiteral("KENMERK")).setDisplayLabel(QStringLiteral("Kenmerk"));
    ds->addDataField(QStringLiteral("WAARDE")).setDisplayLabel(QStringLiteral("Waarde"));
    ds->addCalculatedField(QStringLiteral("omschrijving"), QMetaType::QString, 80);
    // The lambda holds a plain pointer to the code lists, so vbn must outlive both feature
    // datasets.
    ds->onCalcFields = [codelijsten = &vbn](Dataset &d) {
        // Trimmed so that padding around the stored code does not reach the lookup.
        const QString kenmerk = d.fieldByName(QStringLiteral("KENMERK")).asString().trimmed();
        d.fieldByName(QStringLiteral("omschrijving")).setValue(codelijsten->producten().GetKenmerktypeOmschrijving(kenmerk));
    };
}

} // namespace

PartijCorrectieDatasets MaakPartijCorrectieDatasets(core::TDM &dm, masterdata::TDM_VBN &vbn, QObject *eigenaar)
{
    PartijCorrectieDatasets d{};
    d.partij = dataset(dm.verbinding(), "cdsPartij",
                       QStringLiteral("select NUMMER, BERICHT, BARCODE, PTYVWD_PRODUCTOMSCHRIJVING, PRODUCT, FUSTCODE, FUSTINHOUD, S1, S2, S3, "
                                      "S4, S1_WAARDE, S2_WAARDE, S3_WAARDE, S4_WAARDE, AANTAL_TABLEAUS, AANTAL_FUSTEN, AANTAL_STUKS, "
                                      "AANTAL_TRANSPORTMIDDEL, CORRECTIE, GECORRIGEERD from PTYVWD where NUMMER = :NUMMER"),
                       eigenaar);
    // Locks the product alone; the lot dataset itself is not made read-only, unlike
    // cds_PartijCorrectie below.
    d.partij->addDataField(QStringLiteral("PRODUCT")).setReadOnly(true);
    // The line and feature tables hold the lot's number in PTYVWD, the two head tables in NUMMER;
    // the parameter is called NUMMER in all six queries.
    d.transacties = dataset(dm.verbinding(), "cdsTransacties", QStringLiteral("select * from PTYVWD_LIN where PTYVWD = :NUMMER"), eigenaar);
    d.kenmerken = dataset(dm.verbinding(), "cdsKenmerken", QStringLiteral("select * from PTYVWD_KENMERKEN where PTYVWD = :NUMMER"), eigenaar);
    metKenmerkomschrijving(d.kenmerken, vbn);
    d.correctie = dataset(dm.verbinding(), "cds_PartijCorrectie", QStringLiteral("select * from PTYVWD_CORR where NUMMER = :NUMMER"), eigenaar);
    d.correctie->setReadOnly(true);
    d.transactieCorrecties =
        dataset(dm.verbinding(), "cdsTransactieCorrecties", QStringLiteral("select * from PTYVWD_CORR_LIN where PTYVWD = :NUMMER"), eigenaar);
    d.transactieCorrecties->setReadOnly(true);
    d.correctieKenmerken =
        dataset(dm.verbinding(), "cdsCorr_Kenmerken", QStringLiteral("select * from PTYVWD_CORR_KENMERKEN where PTYVWD = :NUMMER"), eigenaar);
    metKenmerkomschrijving(d.correctieKenmerken, vbn);
    for (const char *veld : {"DATUM", "CORRECITE_DATUM"})
        for (Dataset *ds : {d.transacties, d.transactieCorrecties})
            ds->addDataField(QString::fromLatin1(veld)).setDisplayFormat(QStringLiteral("dd-MM-yy"));
    for (Dataset *ds : {d.transacties, d.transactieCorrecties})
        ds->addDataField(QStringLiteral("VEILTIJD")).setDisplayFormat(QStringLiteral("hh:mm"));
    d.transactieCorrecties->addDataField(QStringLiteral("CORRECTIE_TEKST")).setDisplayLabel(QStringLiteral("Correctie"));
    return d;
}

int Correctienummer(const platform::Dataset &partij)
{
    // A result of 0 does not tell a missing lot from a stored 0; a caller that needs the
    // difference tests isEmpty itself.
    return partij.isEmpty() ? 0 : partij.integer("CORRECTIE");
}

QString Partijbericht(const platform::Dataset &partij)
{
    return partij.isEmpty() ? QString() : partij.text("BERICHT");
}

QStringList AfwijkendeVelden(const platform::Dataset &partij, const platform::Dataset &correctie)
{
    // The result follows the order of this list. The first letter also picks the comparison below,
    // so a text field starting with F cannot simply be added.
    static const QStringList vergeleken = {QStringLiteral("FUSTCODE"),  QStringLiteral("FUSTINHOUD"), QStringLiteral("S1_WAARDE"),
                                           QStringLiteral("S2_WAARDE"), QStringLiteral("S3_WAARDE"),  QStringLiteral("S4_WAARDE")};
    QStringList afwijkend;
    for (const QString &veld : vergeleken) {
        const platform::Field &eigen = partij.fieldByName(veld);
        const platform::Field &corr = correctie.fieldByName(veld);
        // For example, S1_WAARDE "040" against "40" differs because it is compared as text, and a
        // null S1_WAARDE in the correction is skipped. The null test guards only the text branch.
        const bool anders = veld.startsWith(u'F') ? eigen.asInteger() != corr.asInteger()
                                                  : !corr.isNull() && eigen.asString() != corr.asString();
        if (anders)
            afwijkend << veld;
    }
    return afwijkend;
}

} // namespace orders
