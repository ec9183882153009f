/*
 * Creates, copies and deletes whole products together with their sort codes and photo links, and
 * compares a product with its VBN product. A new product from a VBN code is built through the
 * shared dataset cdsProdukt, because the code-list routine leaves its changes there unposted;
 * copying and deleting work by direct SQL. Each function that writes opens a transaction and ends
 * with Vastleggen, so an exception on the way leaves nothing half stored. The last functions only
 * compute texts and column choices and touch no data.
 */
#include "masterdata/products/produkten.h"

#include "core/database/dm.h"
#include "platform/actions/abort.h"
#include "masterdata/products/productvbn.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/database/sqlopdracht.h"

#include <QDate>

namespace masterdata {

namespace {

int voerUit(core::TDM &dm, const QString &sql, const QVariantList &waarden)
{
    return platform::SqlOpdracht(dm.sqlConn(), sql).voerUit(waarden);
}

} // namespace

int ProductlijstVBNCode(core::TDM &dm)
{
    const platform::Dataset *lijst = dm.cdsproductlijst;
    // A closed or empty list has no current row to read the code from.
    if (!lijst->active() || lijst->isEmpty())
        return 0;
    return lijst->fieldByName(QStringLiteral("PRODUKTKOD")).asInteger();
}

// Searches for another product with the code; finding none gives a null value. Leaving out
// `nummer` itself lets a product be saved again under the code it already has.
bool KodeUniek(core::TDM &dm, const QString &kode, int nummer)
{
    return platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select nummer from PRODUKT where KODE = ? and NUMMER <> ?"))
        .eersteWaarde({platform::tekstOfNull(kode), nummer})
        .isNull();
}

// The order is fixed: create the row, set the VBN code, let the code list fill in the name, and
// only then post and store. The name serves as the test whether the code list knows the code.
int NieuwProduktVanVBN(core::TDM &dm, TDM_VBN &vbn, int vbnKode)
{
    platform::Dataset *produkt = dm.cdsProdukt;
    platform::TransactionScope transactie(dm.verbinding());
    try {
        const int nummer = dm.producten().NieuwProdukt();
        {
            // Lives only while the code is set: without it the change of PRODUKTKOD would offer to
            // apply the code list, which is done explicitly just below.
            const ProduktkodeVraagUit stil(vbn);
            produkt->edit();
            produkt->fieldByName(QStringLiteral("PRODUKTKOD")).setAsString(QString::number(vbnKode));
        }
        Produkt_VBNCodelijst_Toepassen(dm, vbn, nummer, QDate::currentDate());
        // The code list puts the VBN name in the open edit. If the name is still blank the code is
        // unknown, and stopping here, before Vastleggen, also undoes the row made by NieuwProdukt.
        if (produkt->fieldByName(QStringLiteral("PRODUKTNAA")).asString().trimmed().isEmpty()) {
            produkt->cancel();
            platform::stopMetWaarschuwing(QStringLiteral("Onbekend product %1. (Komt niet voor in de VBN Codelijst)").arg(vbnKode));
        }
        produkt->post();
        platform::Vastleggen(transactie);
        return nummer;
    } catch (...) {
        // The transaction undoes the database rows but not an edit still open in the dataset, so
        // that is cancelled here before the error goes on to the caller.
        if (produkt->editing())
            produkt->cancel();
        throw;
    }
}

void ProduktVerwijderen(core::TDM &dm, int nummer)
{
    platform::TransactionScope transactie(dm.verbinding());
    // The rows that refer to the product go first and the product itself last. Each statement
    // takes the same single parameter, the product number.
    for (const char *sql : {"delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = ?", "delete from PRODUCT_BEELDEN where PRODUCT = ?",
                            "delete from PRODUKT where NUMMER = ?"})
        voerUit(dm, QString::fromLatin1(sql), {nummer});
    platform::Vastleggen(transactie);
}

void ProductenVerwijderen(core::TDM &dm, const QList<int> &nummers)
{
    platform::TransactionScope transactie(dm.verbinding());
    // ProduktVerwijderen opens its own scope within this one; a failure at one product keeps the
    // earlier ones from being removed too.
    for (int nummer : nummers)
        ProduktVerwijderen(dm, nummer);
    platform::Vastleggen(transactie);
}

namespace {

// Shared by the count and the clean-up, so that the number reported and the products removed
// follow the same condition. A code of only spaces counts as missing.
const QString zonderVBNCode = QStringLiteral("(PRODUKTKOD is null or trim(PRODUKTKOD) = '')");

} // namespace

int AantalProductenZonderVBNCode(core::TDM &dm)
{
    return dm.Get_IntValue(QStringLiteral("select count(*) from PRODUKT where ") + zonderVBNCode);
}

void ProductenZonderVBNCodeVerwijderen(core::TDM &dm)
{
    platform::TransactionScope transactie(dm.verbinding());
    // The photo links must go before the products, since they are found through the products'
    // blank VBN code. The sort codes go last, because they are found by their product no longer
    // existing.
    dm.ExecSQL(QStringLiteral("delete from PRODUCT_BEELDEN where PRODUCT in (select NUMMER from PRODUKT where %1)").arg(zonderVBNCode));
    dm.ExecSQL(QStringLiteral("delete from PRODUKT where ") + zonderVBNCode);
    dm.ExecSQL(QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where PRODUKT not in (select NUMMER from PRODUKT)"));
    platform::Vastleggen(transactie);
}

QStringList OpslaanAlsKolommen()
{
    // These names are joined into the insert of ProduktOpslaanAls, so each must be a column of
    // PRODUKT. NUMMER, KODE, ZICHTBAAR and EIGEN_ANR must stay out: that insert already sets them,
    // and a column may be named only once.
    return {QStringLiteral("PRODUKTNAA"), QStringLiteral("PRODUKTN_2"), QStringLiteral("SERVICEKOD"), QStringLiteral("FHFUSTKODE"),
            QStringLiteral("FUSTKODE"), QStringLiteral("INHOUDFUST"), QStringLiteral("SNIJBLOEME"), QStringLiteral("OPSTELBLOK"),
            QStringLiteral("VBA_OPSTEL"), QStringLiteral("PLANTION_OPSTEL"), QStringLiteral("BVH_OPSTEL"), QStringLiteral("OPMERKING"),
            QStringLiteral("PK_A"), QStringLiteral("PK_B"), QStringLiteral("PK_C"), QStringLiteral("INFOKODE"),
            QStringLiteral("AANTALFUST"), QStringLiteral("KK1"), QStringLiteral("KK2"), QStringLiteral("PRODUKTKOD"),
            QStringLiteral("KWALITEIT"), QStringLiteral("LEGBORDEN"), QStringLiteral("VEILGROEP_RIJNSBURG"),
            QStringLiteral("VEILGROEP_NAALDWIJK"), QStringLiteral("VEILGROEP_BLEISWIJK"), QStringLiteral("VEILGROEP_EELDE"),
            QStringLiteral("VEILGROEP_RHEINMAAS"), QStringLiteral("KOPER_ANR"), QStringLiteral("KWEKER_ANR"),
            QStringLiteral("EINDKL_ANR"), QStringLiteral("EIGEN_PRODUCTOMSCHRIJVING"), QStringLiteral("EAN_BARCODE"),
            QStringLiteral("PRIJS_KLOK_VOORVERKOOP"), QStringLiteral("PRIJS_KLOK_DOORDRAAI"), QStringLiteral("PRIJS_KLOK_RETOUR")};
}

namespace {

// A bound value: empty texts become NULL.
QVariant waarde(const QVariant &v)
{
    // Text of only spaces counts as empty too. Other text keeps its outer spaces, and a number 0
    // stays 0.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return {};
    return v;
}

} // namespace

// The product row is inserted first, then the sort codes, VBN columns and photo links that belong
// to its new number. The summaries are rebuilt last, from the copied rows.
int ProduktOpslaanAls(core::TDM &dm, TDM_VBN &vbn, int bron, const QString &nieuweKode, const QVariantMap &waarden, bool fotosOvernemen,
                      platform::Dialogs &vragen)
{
    // What refreshing the VBN columns tells (the next auction day on a
    // holiday, a code that is no number) waits until the copy is written:
    // no message holds the new product's rows.
    platform::UitgesteldeMeldingen meldingen(vragen);
    platform::TransactionScope transactie(dm.verbinding());
    const int nummer = dm.NextNumber(QStringLiteral("PRODUKT"));
    QStringList kolommen{QStringLiteral("NUMMER"), QStringLiteral("KODE"), QStringLiteral("ZICHTBAAR"), QStringLiteral("EIGEN_ANR")};
    // This list runs parallel to `kolommen`: a column added to one needs its value at the same
    // position in the other.
    QVariantList rij{nummer, nieuweKode, QStringLiteral("J"), waarde(waarden.value(QStringLiteral("KWEKER_ANR")))};
    for (const QString &kolom : OpslaanAlsKolommen()) {
        kolommen << kolom;
        QVariant v = waarde(waarden.value(kolom));
        // BVH_OPSTEL is stored as 0 when nothing is filled in, where the other columns become
        // NULL.
        if (kolom == QLatin1String("BVH_OPSTEL") && v.isNull())
            v = 0;
        rij << v;
    }
    voerUit(dm,
            QStringLiteral("insert into PRODUKT (%1) values (%2)")
                .arg(kolommen.join(QLatin1Char(',')), QStringList(kolommen.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            rij);
    voerUit(dm,
            QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, REGULATION_TYPE_ID) "
                           "select cast(? as integer), SORTEERKOD, OMSCHRIJVI, nullif(WAARDE, ''), BRIEFPOS, REGULATION_TYPE_ID "
                           "from EAB_PRODUKT_SORTEERKODE where PRODUKT = ?"),
            {nummer, bron});
    // The VBN sort-code columns a post would refresh: the same as the
    // original's for the same VBN product, else from the code lists.
    const QString vbnKode = waarde(waarden.value(QStringLiteral("PRODUKTKOD"))).toString().trimmed();
    // The original's code is read from the table, while the new one comes from the form, where the
    // user may have changed it without saving.
    const QString bronKode = platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select PRODUKTKOD from PRODUKT where NUMMER = ?"))
                                 .eersteWaarde({bron})
                                 .toString()
                                 .trimmed();
    // Two blank codes count as equal as well. The loop makes twelve assignments, VBN_SK1 and
    // VBN_SOORT_SK1 up to 6, each with its own subselect; hence `bron` is bound twelve times and
    // `nummer` once, at the end.
    if (vbnKode == bronKode) {
        QStringList kopie;
        QVariantList waarden;
        for (int k = 1; k <= 6; ++k) {
            for (const QString &kolom : {QStringLiteral("VBN_SK%1").arg(k), QStringLiteral("VBN_SOORT_SK%1").arg(k)}) {
                kopie << QStringLiteral("%1 = (select %1 from PRODUKT where NUMMER = ?)").arg(kolom);
                waarden << bron;
            }
        }
        voerUit(dm, QStringLiteral("update PRODUKT set %1 where NUMMER = ?").arg(kopie.join(QStringLiteral(", "))), waarden << nummer);
    } else if (!vbnKode.isEmpty()) {
        // Works on every product with this VBN code, and reaches the new one because its row has
        // been inserted by now.
        AlleProdukten_VBNCodelijst_Toepassen(dm, vbn, vbnKode, QDate(), meldingen);
    }
    if (fotosOvernemen)
        voerUit(dm,
                QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) "
                               "select cast(? as integer), BEELD, STANDAARD, VOLGNR from PRODUCT_BEELDEN where PRODUCT = ?"),
                {nummer, bron});
    dm.producten().OverigeSorteerkodenBijwerken(nummer);
    dm.producten().FotocodesBijwerken(nummer);
    platform::Vastleggen(transactie);
    // Told only after the transaction is stored, so that an open message keeps no rows locked.
    meldingen.vertel();
    return nummer;
}

QVariantMap OpslaanAlsWaarden(QVariantMap huidig, bool snijbloemen)
{
    // Replaces the SNIJBLOEME value that `huidig` may already hold; the kind chosen by the caller
    // decides.
    huidig.insert(QStringLiteral("SNIJBLOEME"), snijbloemen ? QStringLiteral("J") : QStringLiteral("N"));
    return huidig;
}

std::optional<VeilgroepKolom> VeilgroepKolomVanLocatie(int locatie)
{
    // Location 1 has its group in VBA_OPSTEL; the other four use a VEILGROEP column.
    switch (locatie) {
    case 1: return VeilgroepKolom{QStringLiteral("VBA_OPSTEL"), core::TVestiging::vesAalsmeer};
    case 2: return VeilgroepKolom{QStringLiteral("VEILGROEP_NAALDWIJK"), core::TVestiging::vesNaaldwijk};
    case 3: return VeilgroepKolom{QStringLiteral("VEILGROEP_RIJNSBURG"), core::TVestiging::vesRijnsburg};
    case 7: return VeilgroepKolom{QStringLiteral("VEILGROEP_EELDE"), core::TVestiging::vesEelde};
    case 24: return VeilgroepKolom{QStringLiteral("VEILGROEP_RHEINMAAS"), core::TVestiging::vesRheinMaas};
    default: return std::nullopt;
    }
}

QString VBNNaamMetSoort(const QString &vbnNaam, int applicatie)
{
    // Application 1 turns "Rosa" into "Rosa  (snijbloem)" and 2 into "Rosa  (plant)"; 0 or less
    // leaves the name as it is.
    const QString soort = applicatie == 1 ? QStringLiteral("snijbloem") : applicatie > 1 ? QStringLiteral("plant") : QString();
    return vbnNaam + (soort.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(soort));
}

QString VBNVerschillen(const QString &vbnNaam, int applicatie, const QString &produktnaam, const QString &snijbloemen)
{
    QString tekst;
    // Case and outer spaces do not count as a difference. Each finding starts with a newline, so
    // the result can be put directly behind a heading.
    if (vbnNaam.trimmed().toUpper() != produktnaam.trimmed().toUpper())
        tekst += QStringLiteral("\nOmschrijving wijkt af. De officiële (VBN) naam is \"%1\"").arg(vbnNaam);
    // Every application other than 1 is compared as a potted plant. A blank flag is neither J nor
    // N and so always gives a line.
    if (applicatie == 1 && snijbloemen != QLatin1String("J"))
        tekst += QStringLiteral("\nVolgens VBN Data is dit een snijbloem.");
    else if (applicatie != 1 && snijbloemen != QLatin1String("N"))
        tekst += QStringLiteral("\nVolgens VBN Data is dit een potplant.");
    return tekst;
}

} // namespace masterdata
