// Filling a plant passport from its sources, and the fields a layout gets.
#include "deliverynotes/passports/paspoort.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/system/logging.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlRecord>

#include <algorithm>

namespace deliverynotes {

namespace {

// Null becomes empty text, so that a missing number is not shown as 0; a stored 0 still gives "0".
QString getalOfLeeg(const QVariant &waarde)
{
    return waarde.isNull() ? QString() : QString::number(waarde.toInt());
}

// Fills a position with its type and value and both descriptions from the
// code lists.
void zetSorteerkode(masterdata::TDM_VBN &vbn, PaspoortSorteerkode &sk, const QString &sorteerkode, const QString &waarde)
{
    // Without a type neither description is looked up, though a value that came with it is kept.
    // The value's description needs both: type "S62" without a value gets the description of the
    // type alone.
    sk.sorteerkode = sorteerkode.trimmed();
    sk.waarde = waarde.trimmed();
    sk.omschrijving = sk.sorteerkode.isEmpty() ? QString() : vbn.producten().GetKenmerktypeOmschrijving(sk.sorteerkode);
    sk.waardeomschrijving = sk.sorteerkode.isEmpty() || sk.waarde.isEmpty()
        ? QString()
        : vbn.producten().GetKenmerkwaardeOmschrijving(sk.sorteerkode, sk.waarde);
}

} // namespace

QList<PaspoortRegistratie> Registraties(const QSqlDatabase &db)
{
    QList<PaspoortRegistratie> lijst;
    // The coalesce leaves out null and empty passport numbers alike. The NUMMER behind the "#"
    // keeps two rows with the same country and passport number apart, which NAWVanRegistratie
    // needs to find the right row back.
    for (const QSqlRecord &r : platform::leesRijen(db, QStringLiteral("select NUMMER, PLANTENPASPOORTLAND, PLANTENPASPOORTNUMMER from NAW "
                                                                "where coalesce(PLANTENPASPOORTNUMMER, '') <> '' order by NUMMER"))) {
        const int naw = r.value(0).toInt();
        lijst << PaspoortRegistratie{r.value(1).toString().trimmed() + u'-' + r.value(2).toString().trimmed() + QStringLiteral(" #")
                                         + QString::number(naw),
                                     naw};
    }
    return lijst;
}

bool PaspoortPartijenOpen(const TDM_EAB &eab)
{
    return eab.cdsPartijen->active();
}

int AantalPaspoortPartijen(const TDM_EAB &eab)
{
    return eab.cdsPartijen->active() ? eab.cdsPartijen->recordCount() : 0;
}

int EerstePaspoortPartijregel(TDM_EAB &eab)
{
    // This moves the cursor of the shared lot dataset and does not check that it is open;
    // PaspoortPartijenOpen tells that.
    eab.cdsPartijen->first();
    return eab.cdsPartijen->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger();
}

PaspoortStart PaspoortStartVanPartij(TDM_EAB &eab)
{
    platform::Dataset *partijen = eab.cdsPartijen;
    // The note is posted before its lots, and both before anything is read, so the numbers
    // returned come from rows without a pending edit. The posting also happens when there turns
    // out to be no lot.
    for (platform::Dataset *ds : {eab.cdsEAB, partijen}) {
        if (ds->editing())
            ds->post();
    }
    if (!partijen->active() || partijen->isEmpty())
        return {};
    return {partijen->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger(), partijen->fieldByName(QStringLiteral("FUST_AANTAL")).asInteger()};
}

QList<PaspoortProduct> PaspoortProducten(const QSqlDatabase &db, bool alleenZichtbaar)
{
    // The statement is put together from fixed pieces only. A product whose SNIJBLOEME is null
    // fails the comparison and is left out, and with the second condition the same goes for a null
    // ZICHTBAAR.
    const QString sql = QStringLiteral("select NUMMER, KODE from PRODUKT where (SNIJBLOEME ='N')")
                        + (alleenZichtbaar ? QStringLiteral(" and (ZICHTBAAR='J')") : QString()) + QStringLiteral(" order by KODE");
    QList<PaspoortProduct> producten;
    for (const QSqlRecord &r : platform::leesRijen(db, sql))
        producten.append({r.value(0).toInt(), r.value(1).toString().trimmed()});
    return producten;
}

QString RegistratieVan(const QList<PaspoortRegistratie> &registraties, int naw)
{
    for (const PaspoortRegistratie &r : registraties) {
        if (r.naw == naw)
            return r.tekst;
    }
    return {};
}

int NAWVanRegistratie(const QList<PaspoortRegistratie> &registraties, const QString &tekst)
{
    // The whole text is compared, the "#" part included, so a text that Registraties did not build
    // in this form gives 0.
    for (const PaspoortRegistratie &r : registraties) {
        if (r.tekst == tekst)
            return r.naw;
    }
    return 0;
}

QString VeldB(const QString &registratie)
{
    // "NL-12345 #3" has its "#" at index 9; the nine characters before it are trimmed to
    // "NL-12345". A text without "#" is used whole.
    const qsizetype hekje = registratie.indexOf(u'#');
    return (hekje < 0 ? registratie : registratie.left(hekje)).trimmed();
}

// Failures do not throw: each way of failing puts its reason in `fout`, and one block at the end
// turns that into the message and the fallback list. The list returned therefore holds at least
// one country.
PaspoortLanden Landen(const QString &bestand)
{
    const auto land = [](const QString &naam, const QString &code) {
        return PaspoortLand{naam + QStringLiteral(", (") + code + QStringLiteral(") "), code};
    };
    PaspoortLanden uitkomst;
    QFile bestandLanden(bestand);
    QJsonParseError leesfout;
    if (!bestandLanden.open(QIODevice::ReadOnly)) {
        uitkomst.fout = bestandLanden.errorString();
    } else {
        // After a parse error the document is null, so its array is empty and the loop below adds
        // nothing.
        const QJsonDocument lijst = QJsonDocument::fromJson(bestandLanden.readAll(), &leesfout);
        if (leesfout.error != QJsonParseError::NoError)
            uitkomst.fout = leesfout.errorString();
        for (const QJsonValue &waarde : lijst.object().value(QStringLiteral("3166-1")).toArray()) {
            const QJsonObject l = waarde.toObject();
            const QString code = l.value(QStringLiteral("alpha_2")).toString();
            const QString naam = l.value(QStringLiteral("name")).toString();
            // Entries without a two-letter code or without a name cannot be used for field D or
            // shown, and are skipped.
            if (code.size() == 2 && !naam.isEmpty())
                uitkomst.landen << land(naam, code);
        }
        // Valid JSON that yields no country counts as a failure too; an earlier reason is not
        // overwritten.
        if (uitkomst.fout.isEmpty() && uitkomst.landen.isEmpty())
            uitkomst.fout = QStringLiteral("geen landen in het bestand");
    }
    // The bare reason is wrapped into the full message here, with the path in the form of the
    // platform. The Netherlands stay available because "NL" is also what LandVanSorteerkoden falls
    // back on.
    if (!uitkomst.fout.isEmpty()) {
        uitkomst.fout = QStringLiteral("De landenlijst %1 is niet te lezen (%2). Installeer het pakket iso-codes; tot dan is alleen "
                                       "Nederland te kiezen.")
                            .arg(QDir::toNativeSeparators(bestand), uitkomst.fout);
        uitkomst.landen = {land(QStringLiteral("Netherlands"), QStringLiteral("NL"))};
        return uitkomst;
    }
    // The comparison follows the locale, so that a name such as "Åland Islands" stands where the
    // user's language puts it and not behind the Z.
    std::sort(uitkomst.landen.begin(), uitkomst.landen.end(),
              [](const PaspoortLand &a, const PaspoortLand &b) { return a.tekst.localeAwareCompare(b.tekst) < 0; });
    return uitkomst;
}

QString LandVanSorteerkoden(const Paspoort &paspoort)
{
    // Positions are searched from 1 to 9 and the first "S62" with a value wins; one without a
    // value is passed over and the search goes on.
    for (const PaspoortSorteerkode &sk : paspoort.sorteerkoden) {
        if (sk.sorteerkode == QStringLiteral("S62") && !sk.waarde.isEmpty())
            return sk.waarde;
    }
    return QStringLiteral("NL");
}

QString VBNProductnaam(masterdata::TDM_VBN &vbn, int productcode, bool &gevonden)
{
    // `gevonden` is what tells a missing product from one whose stored name is empty: both return
    // empty text, but the second counts as found.
    gevonden = false;
    const QSqlDatabase db = vbn.sqlConn();
    // Callers pass the result of toInt, which is 0 for empty or non-numeric text, so such a code
    // ends here without a query.
    if (productcode <= 0 || !db.isOpen())
        return {};
    const QVariant naam = platform::SqlOpdracht(db, QStringLiteral("select VBN_PRODUCT_NAME from VBN_PRODUCT where PRODUCT_ID = ?"))
                              .eersteWaarde({productcode});
    if (!naam.isValid())
        return {};
    gevonden = true;
    return naam.toString().trimmed();
}

// Overwrites the passport with the lot's data except for `extraAdres`, which keeps its text. A lot
// that is not found leaves the passport untouched; one that is found stays the current row of the
// dataset.
bool NeemPartij(masterdata::TDM_VBN &vbn, TDM_EAB &eab, Paspoort &paspoort, int volgnummer, const QList<PaspoortRegistratie> &registraties)
{
    platform::Dataset &partij = *eab.cdsPartijen;
    if (!partij.active() || !partij.locate(QStringLiteral("VOLGNUMMER"), volgnummer))
        return false;
    paspoort.traceercode = partij.trimmedText("BARCODE_IN_GRID") + partij.trimmedText("VOLGLETTER");
    paspoort.registratie = RegistratieVan(registraties, eab.naw().GetNAWNummer());
    // The number of passports is at least 1, so a lot with 0 containers still gives one;
    // `fustaantal` below keeps the container count as the lot has it.
    paspoort.aantal = std::max(1, partij.fieldByName(QStringLiteral("FUST_AANTAL")).asInteger());
    paspoort.productcode = partij.trimmedText("PRODUCTCODE");
    // The code list gives the name when the lot has a product code; otherwise the lot's own
    // description serves as both name and kind.
    paspoort.naam = paspoort.productcode.isEmpty() ? partij.trimmedText("OMSCHRIJVING") : vbn.producten().GetProductnaam(paspoort.productcode.toInt());
    paspoort.soortnaam = partij.trimmedText("OMSCHRIJVING");
    paspoort.fustinhoud = partij.trimmedText("FUST_INHOUD");
    paspoort.fustcode = partij.trimmedText("FUST_CODE");
    paspoort.fustaantal = partij.trimmedText("FUST_AANTAL");
    paspoort.vrijeTekst = partij.trimmedText("OMSCHRIJVING2");

    // All nine positions are emptied first, so that nothing from an earlier source stays behind.
    // The lot row itself holds positions 1 to 4 as SK1 to SK4 with their values.
    paspoort.sorteerkoden = {};
    for (int n = 1; n <= 4; ++n) {
        zetSorteerkode(vbn, paspoort.sorteerkoden[std::size_t(n - 1)], partij.fieldByName(QStringLiteral("SK%1").arg(n)).asString(),
                       partij.fieldByName(QStringLiteral("SK%1_WAARDE").arg(n)).asString());
    }
    const int nummer = partij.fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Further codes are stored per lot under its NUMMER, not its follow number. VOLGNUMMER is the
    // position: row 5 lands at index 4. Numbers outside 1 to 9 are dropped, as the array has no
    // place for them.
    for (const QSqlRecord &r : platform::leesRijen(eab.sqlConn(), QStringLiteral("select VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN "
                                                                           "where PARTIJ = ? order by VOLGNUMMER"),
                                             {nummer})) {
        const int positie = r.value(0).toInt();
        if (positie >= 1 && positie <= 9)
            zetSorteerkode(vbn, paspoort.sorteerkoden[std::size_t(positie - 1)], r.value(1).toString(), r.value(2).toString());
    }
    // This comes after both sources are read, since the country of origin may stand at any of the
    // nine positions.
    paspoort.land = LandVanSorteerkoden(paspoort);
    return true;
}

// Leaves `registratie`, `traceercode`, `aantal` and `extraAdres` as they were, since the product
// row does not supply them. Without a row the passport is not touched at all.
bool NeemProduct(platform::Dialogs &dlg, core::TDM &dm, masterdata::TDM_VBN &vbn, Paspoort &paspoort, int produkt)
{
    const std::vector<QSqlRecord> rijen = platform::leesRijen(
        dm.sqlConn(), QStringLiteral("select PRODUKTKOD, PRODUKTNAA, INHOUDFUST, FHFUSTKODE, AANTALFUST, PRODUKTN_2 from PRODUKT where NUMMER = ?"),
        {produkt});
    if (rijen.empty())
        return false;
    const QSqlRecord &r = rijen.front();
    paspoort.productcode = r.value(0).toString().trimmed();
    bool gevonden = false;
    paspoort.naam = VBNProductnaam(vbn, paspoort.productcode.toInt(), gevonden);
    // An unknown code does not stop the filling: the grower is told, the name stays empty and the
    // rest is still taken from the product. A product without a code comes here as well.
    if (!gevonden) {
        paspoort.naam.clear();
        dlg.showMessage(QStringLiteral("Productcode niet gevonden in de VBN Datalijst : ") + paspoort.productcode);
    }
    paspoort.soortnaam = r.value(1).toString().trimmed();
    paspoort.fustinhoud = getalOfLeeg(r.value(2));
    paspoort.fustcode = getalOfLeeg(r.value(3));
    paspoort.fustaantal = getalOfLeeg(r.value(4));
    paspoort.vrijeTekst = r.value(5).toString().trimmed();
    paspoort.sorteerkoden = {};
    // A product has all nine positions behind one pair of calls, unlike a lot, whose codes come
    // from two places.
    for (int positie = 1; positie <= 9; ++positie) {
        zetSorteerkode(vbn, paspoort.sorteerkoden[std::size_t(positie - 1)], dm.producten().Get_ProduktSorteerkode(produkt, positie),
                       dm.producten().Get_ProduktSorteerkodeWaarde(produkt, positie));
    }
    paspoort.land = LandVanSorteerkoden(paspoort);
    return true;
}

// Container data, free text, registration and number of passports are left as they were. When the
// product is missing, only the name is changed.
bool NeemVBNProduct(masterdata::TDM_VBN &vbn, Paspoort &paspoort, int productcode)
{
    bool gevonden = false;
    const QString naam = VBNProductnaam(vbn, productcode, gevonden);
    if (!gevonden) {
        paspoort.naam.clear();
        return false;
    }
    paspoort.sorteerkoden = {};
    // The prescribed types must be opened for this product and today's date before
    // GetSorteerkodenVanProduct can return them.
    vbn.producten().OpenSorteerkodenVanProduct(productcode, QDate::currentDate());
    const masterdata::VBNSorteerkoden voorgeschreven = vbn.producten().GetSorteerkodenVanProduct();
    for (std::size_t i = 0; i < voorgeschreven.kenmerktypen.size(); ++i) {
        // The two lists run in parallel by index. A position without a prescription stays empty
        // and keeps its place, so later types do not move up.
        if (voorgeschreven.voorschriften[i] != core::TInvoertype::itOnbepaald)
            zetSorteerkode(vbn, paspoort.sorteerkoden[i], voorgeschreven.kenmerktypen[i], {});
    }
    paspoort.productcode = QString::number(productcode);
    paspoort.naam = naam;
    paspoort.soortnaam = naam;
    // None of the positions has a value here, so LandVanSorteerkoden would give "NL" as well.
    paspoort.land = QStringLiteral("NL");
    paspoort.traceercode.clear();
    return true;
}

QList<std::pair<QString, QString>> PaspoortVelden(const QSqlDatabase &db, const Paspoort &p, int naw)
{
    const std::vector<QSqlRecord> nawRijen = platform::leesRijen(db, QStringLiteral("select * from NAW where NUMMER = ?"), {naw});
    // Without a grower row the record is empty: the address fields become empty text and no NAW_
    // fields are added further on.
    const QSqlRecord grower = nawRijen.empty() ? QSqlRecord() : nawRijen.front();
    const auto nawVeld = [&](const char *kolom) { return grower.value(QString::fromLatin1(kolom)).toString().trimmed(); };

    // The order is part of the result. These 13 fields take indexes 0 to 12, with the free text
    // cut to 60 characters and the extra address to 250.
    QList<std::pair<QString, QString>> velden{
        {QStringLiteral("A"), p.naam},
        {QStringLiteral("B"), VeldB(p.registratie)},
        {QStringLiteral("C"), p.traceercode},
        {QStringLiteral("D"), p.land},
        {QStringLiteral("Productcode"), p.productcode},
        {QStringLiteral("Soortnaam"), p.soortnaam},
        {QStringLiteral("Fustcode"), p.fustcode},
        {QStringLiteral("Fustinhoud"), p.fustinhoud},
        {QStringLiteral("FustAantal"), p.fustaantal},
        {QStringLiteral("VrijeTekst"), p.vrijeTekst.left(60)},
        {QStringLiteral("ExtraAdres"), p.extraAdres.left(250)},
        {QStringLiteral("Administratienummer"), nawVeld("ADMINNR")},
        {QStringLiteral("Adres"), nawVeld("ADRES")},
    };
    // The series are grouped by kind and not by position: sk1 to sk9 take indexes 13 to 21, skW1
    // to skW9 22 to 30, and the type descriptions 31 to 39.
    for (int n = 1; n <= 9; ++n)
        velden.append({QStringLiteral("sk%1").arg(n), p.sorteerkoden[std::size_t(n - 1)].sorteerkode});
    for (int n = 1; n <= 9; ++n)
        velden.append({QStringLiteral("skW%1").arg(n), p.sorteerkoden[std::size_t(n - 1)].waarde});
    for (int n = 1; n <= 9; ++n)
        velden.append({QStringLiteral("sk%1Omschrijv").arg(n), p.sorteerkoden[std::size_t(n - 1)].omschrijving});
    // The first "S50" supplies the colour even when its value is empty, unlike the search for the
    // country.
    const auto kleur = std::find_if(p.sorteerkoden.begin(), p.sorteerkoden.end(),
                                    [](const PaspoortSorteerkode &sk) { return sk.sorteerkode == QStringLiteral("S50"); });
    velden.append({QStringLiteral("Kleur"), kleur == p.sorteerkoden.end() ? QString() : kleur->waarde});
    velden.append({QStringLiteral("KleurOmschrijving"), kleur == p.sorteerkoden.end() ? QString() : kleur->waardeomschrijving});
    for (int n = 1; n <= 9; ++n)
        velden.append({QStringLiteral("SKW%1_Omschrijving").arg(n), p.sorteerkoden[std::size_t(n - 1)].waardeomschrijving});
    // Logs the 51 fields whose index is the same for every passport, 0 to 50. What is appended
    // after this depends on the grower row and on the filled values.
    for (int i = 0; i < velden.size(); ++i)
        platform::Log::info(platform::LogChannel::General, QStringLiteral("VELD %1 heeft INDEX %2").arg(velden.at(i).first).arg(i));

    for (int k = 0; k < grower.count(); ++k)
        velden.append({QStringLiteral("NAW_") + grower.fieldName(k).toUpper(), grower.value(k).toString().trimmed()});
    // Numbers only the positions with a value, closing the gaps: with values at positions 2 and 5,
    // these become MW1_ and MW2_, and no MW3_ fields exist.
    int metWaarde = 0;
    for (const PaspoortSorteerkode &sk : p.sorteerkoden) {
        if (sk.waarde.isEmpty())
            continue;
        const QString voor = QStringLiteral("MW%1_").arg(++metWaarde);
        velden.append({voor + QStringLiteral("Sorteerkode"), sk.sorteerkode});
        velden.append({voor + QStringLiteral("Waarde"), sk.waarde});
        velden.append({voor + QStringLiteral("Omschrijving"), sk.omschrijving});
        velden.append({voor + QStringLiteral("Waardeomschrijving"), sk.waardeomschrijving});
    }
    return velden;
}

} // namespace deliverynotes
