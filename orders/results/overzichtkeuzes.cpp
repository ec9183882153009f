/*
 * Reads the stored results into the lists and totals the overview window offers. Most functions
 * run one query through `rijen`, which copies the whole result into memory, and shape each row
 * into a shown text with the value behind it; `KoperKeuzes` walks the caller's dataset instead.
 * Repeats are dropped by comparing with the item just before, so that step leans on the order of
 * the query. Nothing is kept between calls: each one reads the database again.
 */
#include "orders/results/overzichtkeuzes.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/database/sqlopdracht.h"

namespace orders {

namespace {

// A SELECT read through a dataset of its own, so that fixed-width texts come
// without their padding and numbers keep their types.
void openLokaal(core::TDM &dm, platform::Dataset &gelezen, const SqlDeel &opdracht)
{
    // The connection has to be set before the statement opens, because a dataset made here has
    // none of its own.
    gelezen.setConnectionName(dm.verbinding());
    OpenOpdracht(gelezen, opdracht);
}

QList<QVariantList> rijen(core::TDM &dm, const SqlDeel &opdracht)
{
    platform::Dataset gelezen;
    openLokaal(dm, gelezen, opdracht);
    QList<QVariantList> uit;
    // The rows are copied out and the dataset goes at the return, so callers can run further
    // queries while they walk the list.
    for (gelezen.first(); !gelezen.eof(); gelezen.next()) {
        QVariantList rij;
        for (int i = 0; i < gelezen.fieldCount(); ++i)
            rij << gelezen.field(i).value();
        uit << rij;
    }
    return uit;
}

// The choice lists' queries, over every stored lot.
const QString kVestigingenSQL = QStringLiteral("select distinct TRANSACTIE_VEILING from PTYVWD order by 1");
// `distinct` works on the pair, so a product stored with two descriptions comes back twice;
// ordering by PRODUCT puts those rows together for `ProductKeuzes`.
const QString kProductenSQL = QStringLiteral("select distinct PRODUCT, PTYVWD_PRODUCTOMSCHRIJVING from PTYVWD "
                                             "where PRODUCT is not null order by PRODUCT");
const QString kServicecodesSQL = QStringLiteral("select distinct SERVICECODE from PTYVWD where SERVICECODE is not null order by 1");
const QString kKwekersSQL = QStringLiteral("select distinct KWEKERNR from PTYVWD where KWEKERNR is not null order by 1");

} // namespace

QStringList VestigingNummers(core::TDM &dm)
{
    QStringList nummers;
    for (const QVariantList &rij : rijen(dm, kVestigingenSQL)) {
        const QString nummer = rij.at(0).toString().trimmed();
        // The conversion is only a test; the text itself goes into the list, so "012" stays "012".
        bool getal = false;
        nummer.toInt(&getal);
        if (!nummer.isEmpty() && getal)
            nummers << nummer;
    }
    return nummers;
}

Keuzes ProductKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn)
{
    Keuzes producten;
    int vorige = -1;
    for (const QVariantList &rij : rijen(dm, kProductenSQL)) {
        const int product = rij.at(0).toInt();
        // Rows (101, "Rood") and (101, "Rood groot") give one item, with the description that came
        // first; the query does not order the descriptions.
        if (product == vorige)
            continue;
        vorige = product;
        const QString omschrijving = rij.at(1).toString().trimmed();
        QString tekst = QString::number(product);
        if (!omschrijving.isEmpty()) {
            tekst = QStringLiteral("%1 (%2)").arg(product).arg(omschrijving);
        } else {
            const QString naam = vbn.producten().GetProductnaam(product);
            if (!naam.isEmpty())
                tekst = QStringLiteral("%1 [%2]").arg(product).arg(naam);
        }
        producten.append({tekst, QString::number(product)});
    }
    // These texts end in a space, unlike those of the lots' own products; the value behind them is
    // the bare number in both loops.
    for (const QVariantList &rij : rijen(dm, DagstaatProductenZonderPartijenSQL())) {
        const int product = rij.at(0).toInt();
        producten.append({QStringLiteral("%1 (%2) ").arg(product).arg(vbn.producten().GetProductnaam(product)), QString::number(product)});
    }
    return producten;
}

Keuzes ServicecodeKeuzes(core::TDM &dm)
{
    Keuzes codes;
    for (const QVariantList &rij : rijen(dm, kServicecodesSQL)) {
        const QString code = rij.at(0).toString().trimmed();
        if (codes.isEmpty() || codes.last().second != code)
            codes.append({code, code});
    }
    return codes;
}

Keuzes KwekerKeuzes(core::TDM &dm)
{
    Keuzes kwekers;
    for (const QVariantList &rij : rijen(dm, kKwekersSQL))
        kwekers.append({rij.at(0).toString(), rij.at(0).toString()});
    return kwekers;
}

Keuzes KoperKeuzes(platform::Dataset &lijst)
{
    Keuzes kopers;
    // An open list is read again rather than reused, so new buyers show up.
    lijst.active() ? lijst.refresh() : lijst.open();
    int vorige = 0;
    for (lijst.first(); !lijst.eof(); lijst.next()) {
        const int nummer = lijst.fieldByName(QStringLiteral("KOPERNR")).asInteger();
        // Only neighbouring repeats are caught, so `lijst` must deliver the buyers ordered by
        // number. Starting from 0 hides no buyer, as 0 is refused anyway.
        if (nummer <= 0 || nummer == vorige)
            continue;
        vorige = nummer;
        const QString naam = lijst.fieldByName(QStringLiteral("KOPER")).asString().trimmed();
        kopers.append({naam.isEmpty() ? QString::number(nummer) : QStringLiteral("%1 (%2) ").arg(nummer).arg(naam), QString::number(nummer)});
    }
    lijst.close();
    return kopers;
}

Keuzes SorteercodeKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn, int product)
{
    Keuzes codes = {{QStringLiteral("geen"), QStringLiteral("0")}};
    // One statement object serves the whole loop, run again with each code.
    platform::SqlOpdracht omschrijvingVan(dm.sqlConn(), QStringLiteral("select OMSCHRIJVI from SORTEERKODE where SORTEERKOD = ?"));
    for (const QVariantList &rij : rijen(dm, KenmerkenVanProductSQL(product))) {
        const QString code = rij.at(0).toString().trimmed();
        QString omschrijving = omschrijvingVan.eersteWaarde({code}).toString().trimmed();
        if (omschrijving.isEmpty())
            omschrijving = vbn.producten().GetKenmerktypeOmschrijving(code);
        codes.append({omschrijving + QStringLiteral(" (") + code + u')', code});
    }
    return codes;
}

QStringList KenmerkWaarden(core::TDM &dm, const QString &kenmerk, int product)
{
    QStringList waarden;
    for (const QVariantList &rij : rijen(dm, KenmerkWaardenSQL(kenmerk, product)))
        waarden << rij.at(0).toString().trimmed();
    return waarden;
}

PartijTotalen PartijTotalenLezen(core::TDM &dm, const OverzichtSelectie &selectie)
{
    PartijTotalen totalen;
    platform::Dataset rij;
    openLokaal(dm, rij, PartijTotalenSQL(selectie));
    // A selection without a row leaves the totals at their initial values.
    if (!rij.eof()) {
        totalen.bedrag = rij.field(0).asFloat();
        totalen.fusten = rij.field(1).asLargeInt();
        totalen.verkocht = rij.field(2).asLargeInt();
        // Kept apart from the number, so that a sold count of 0 differs from an unknown one.
        totalen.verkochtBekend = !rij.field(2).isNull();
        totalen.karren = rij.field(3).asLargeInt();
        totalen.stuks = rij.field(4).asLargeInt();
    }
    return totalen;
}

bool PartijenBijOpenen(const OverzichtSelectie &selectie)
{
    return selectie.periode != Periode::Geen;
}

std::vector<SqlDeel> OpeningSQL(const OverzichtSelectie &selectie)
{
    // The same test as the window's, so the list is empty exactly when opening reads no lots.
    if (!PartijenBijOpenen(selectie))
        return {};
    return {PartijTotalenSQL(selectie), PartijSelectieSQL(selectie)};
}

} // namespace orders
