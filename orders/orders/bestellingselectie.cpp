/*
 * Builds one select over orders, lines, parties and references, opens it on a dataset the caller
 * owns, and turns that dataset into a choice list and finally into the chosen line.
 * OpenBestellingen has to run first, because BestellingKolommen and GekozenBestelling look up its
 * fields by name. The buyer text is not part of the select: a handler on the dataset works it out
 * per row and remembers the outcome per buyer code. That handler keeps working after the opening,
 * so the central module and the code lists must live as long as the dataset calculates rows.
 */
#include "orders/orders/bestellingselectie.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/eerstevansoort.h"
#include "orders/orders/koperbijean.h"
#include "orders/orders/ordertekst.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QHash>

#include <memory>

namespace orders {

namespace {

// The buyer's text without touching the buyers' table: the participant
// list's name, else the known buyer's number and name or the code lists'.
QString kopertekst(core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &ean)
{
    bool gevonden = false;
    const QString naam = vbn.relaties().GetDeelnemerNaam(ean, gevonden);
    if (gevonden)
        return naam;
    // Reached only for a code outside the participant list; this is the lookup that the cache in
    // OpenBestellingen keeps from being repeated per row.
    const KoperBijEAN koper = ZoekKoperBijEAN(dm, vbn, ean);
    // Name and code are filled in by one arg call, so a percent sign in a name is not taken for a
    // placeholder. Number 12, name X and code 871 give "12 X (871 niet in deelnemerslijst) ".
    return QStringLiteral("%1 %2 (%3 niet in deelnemerslijst) ").arg(koper.nummer).arg(koper.naam, ean);
}

} // namespace

void OpenBestellingen(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dataset &bestellingen, const QString &koperEan)
{
    // The line's first party of each type by VOLGNUMMER and first reference
    // of each type by NAD_VOLGNUMMER, each from one grouped table joined to
    // the lines; a missing one, or one without a value, stays empty.
    const auto partij = [](const char *type, const char *alias) {
        return EersteVanSoort(QStringLiteral("N.NAD_TYPE"), type, QStringLiteral("N.VOLGNUMMER"), QStringLiteral("N.OMSCHRIJVING"), alias);
    };
    const auto referentie = [](const char *type, const char *alias) {
        return EersteVanSoort(QStringLiteral("R.REFERENTIE_TYPE"), type, QStringLiteral("R.NAD_VOLGNUMMER"), QStringLiteral("R.REFERENTIE"),
                              alias);
    };
    // The alias serves twice, as the column of the grouped table and as the name of the result
    // field, so the names given to partij and referentie must match those given here.
    const auto waarde = [](const char *tabel, const char *alias) {
        return WaardeVanEerste(QLatin1StringView(tabel) + QLatin1Char('.') + QLatin1StringView(alias), QStringLiteral("null"))
            + QLatin1Char(' ') + QLatin1StringView(alias);
    };
    // Both grouped tables yield at most one row per line, so the left joins neither multiply nor
    // drop lines. The brackets around the status and sender test matter: without them "and" would
    // bind first, and accepted lines with an EAB would come back into the list.
    QString sql = QStringLiteral("select I.ORDERNUMMER, I.ITEM, I.OMSCHRIJVING, I.PRODUCTCODE, I.AANTAL_BESTELD, "
                                 "I.AANTAL_BESTELD_EENHEID, I.PRIJS, I.AANTAL_TABLEAUS, I.TEKST, ")
        + waarde("R", "KOPER_ORDERNUMMER") + QStringLiteral(", ") + waarde("R", "BB_ORDERNUMMER")
        + QStringLiteral(", I.FUSTCODE, I.PRIJS_SPECIFICATIE, ") + waarde("P", "AFLEVERADRES_EAN") + QStringLiteral(", ")
        + waarde("P", "KWEKER_EAN") + QStringLiteral(", ") + waarde("P", "VEILING_EAN") + QStringLiteral(", ") + waarde("P", "KOPER_EAN")
        + QStringLiteral(" from ORDERS O join ORDERS_ITEMS I on I.ORDERNUMMER = O.NUMMER left join (select N.ORDERNUMMER, N.ORDERITEM, ")
        + partij("DP", "AFLEVERADRES_EAN") + QStringLiteral(", ") + partij("SE", "KWEKER_EAN") + QStringLiteral(", ")
        + partij("SR", "VEILING_EAN") + QStringLiteral(", ") + partij("BY", "KOPER_EAN")
        + QStringLiteral(" from ORDERITEM_NAD N group by N.ORDERNUMMER, N.ORDERITEM) P on P.ORDERNUMMER = I.ORDERNUMMER and "
                         "P.ORDERITEM = I.ITEM left join (select R.ORDERNUMMER, R.ITEM, ")
        + referentie("ON", "KOPER_ORDERNUMMER") + QStringLiteral(", ") + referentie("IL", "BB_ORDERNUMMER")
        + QStringLiteral(" from ORDERITEM_ORDERNUMMERS R group by R.ORDERNUMMER, R.ITEM) R on R.ORDERNUMMER = I.ORDERNUMMER and "
                         "R.ITEM = I.ITEM where (I.RESP_STATUS in (5, 24) or O.GLN_COMPANYCODE_SENDER = :AANBODSBANK) and I.EAB is null");
    // The dataset may have been opened before: clearing the parameters keeps an earlier buyer's
    // KOPER from lingering when this opening has no buyer.
    bestellingen.close();
    bestellingen.clearParams();
    bestellingen.setParam(QStringLiteral("AANBODSBANK"), AanbodsbankGLN());
    // A blank code means no buyer filter. The test uses exists instead of a join, so an order with
    // several matching parties still gives each line once.
    if (!koperEan.trimmed().isEmpty()) {
        sql += QStringLiteral(" and exists (select 1 from ORDERITEM_NAD K where K.ORDERNUMMER = O.NUMMER and "
                              "K.NAD_TYPE = 'BY' and K.OMSCHRIJVING = :KOPER)");
        bestellingen.setParam(QStringLiteral("KOPER"), koperEan.trimmed());
    }
    // Comes last because the optional buyer condition still belongs to the where clause.
    sql += QStringLiteral(" order by I.ORDERNUMMER, I.ITEM");
    bestellingen.setConnectionName(dm.verbinding());
    bestellingen.setCommandText(sql);
    bestellingen.setReadOnly(true);
    // Added once; a dataset that is opened again already has the field.
    if (!bestellingen.findField(QStringLiteral("Koper")))
        bestellingen.addCalculatedField(QStringLiteral("Koper"), QMetaType::QString, 300);
    // A buyer outside the participant list costs queries: each code is looked
    // up once per opening, and again when the list is read anew.
    auto kopers = std::make_shared<QHash<QString, QString>>();
    // The handler outlives this call, so it shares ownership of the cache and holds the two
    // modules by address. Each opening installs a new handler with an empty cache.
    bestellingen.onCalcFields = [kopers, centraal = &dm, codelijsten = &vbn](platform::Dataset &d) {
        const QString ean = d.fieldByName(QStringLiteral("KOPER_EAN")).asString();
        auto koper = kopers->constFind(ean);
        if (koper == kopers->constEnd())
            koper = kopers->insert(ean, kopertekst(*centraal, *codelijsten, ean));
        d.fieldByName(QStringLiteral("Koper")).setValue(*koper);
    };
    bestellingen.open();
}

namespace {

// One column of the choice: the field name in the dataset, read as Latin-1, and its heading, read
// as UTF-8.
struct Kolom {
    const char *veld;
    const char *titel;
};

// The order here is the order on screen. Fields left out, such as ITEM and KOPER_EAN, stay in the
// dataset, where GekozenBestelling needs them.
const Kolom zichtbareKolommen[] = {
    {"Koper", "Koper"},
    {"OMSCHRIJVING", "Productomschrijving"},
    {"PRODUCTCODE", "Productcode"},
    {"AANTAL_BESTELD", "# besteld"},
    {"AANTAL_BESTELD_EENHEID", "eenheid"},
    {"PRIJS", "Prijs"},
    {"AANTAL_TABLEAUS", "Tableaus"},
    {"TEKST", "Tekst"},
    {"KOPER_ORDERNUMMER", "Ordernr (koper)"},
    {"BB_ORDERNUMMER", "Ordernr (Connect)"},
    {"FUSTCODE", "Fust"},
};

} // namespace

QStringList BestellingKolommen(platform::Dataset &bestellingen)
{
    QStringList kolommen;
    for (const Kolom &kolom : zichtbareKolommen) {
        bestellingen.fieldByName(QLatin1String(kolom.veld)).setDisplayLabel(QString::fromUtf8(kolom.titel));
        kolommen << QLatin1String(kolom.veld);
    }
    bestellingen.fieldByName(QStringLiteral("PRIJS")).setDisplayFormat(QStringLiteral("€ #,##0.00"));
    // Changes only the text shown; the field keeps its code.
    bestellingen.fieldByName(QStringLiteral("AANTAL_BESTELD_EENHEID")).onGetText = [](const platform::Field &veld, QString &tekst) {
        tekst = BestellingEenheidTekst(veld.asString());
    };
    return kolommen;
}

// The code is trimmed only for the conversion: " 4 " becomes 4 and gives woorden[3], "plaat". Text
// that is no number, or a number outside 1 to 5, returns the code as it came, spaces included; the
// range test also guards the array index.
QString BestellingEenheidTekst(const QString &code)
{
    static const char *const woorden[] = {"plant", "bos", "fust", "plaat", "kar"};
    bool getal = false;
    const int n = code.trimmed().toInt(&getal);
    return getal && n >= 1 && n <= 5 ? QString::fromLatin1(woorden[n - 1]) : code;
}

// Order number and item together identify the line. The values are filled in by position, so their
// order must follow the fields of core::GekozenBestelling.
core::GekozenBestelling GekozenBestelling(const platform::Dataset &bestellingen)
{
    return {bestellingen.integer("ORDERNUMMER"), bestellingen.integer("ITEM"), bestellingen.trimmedText("KOPER_EAN")};
}

} // namespace orders
