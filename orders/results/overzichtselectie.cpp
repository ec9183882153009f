/*
 * Builds the SQL for the lots, transactions, day statements and buyers from the plain values of an
 * OverzichtSelectie, and supplies the presets, summary texts and export names that go with them.
 * The condition builders return either nothing or a fragment that opens with " AND", so they can
 * be added up freely; alsWhere then turns the sum into a WHERE clause. Text and values travel
 * together in SqlDeel, so the order of adding is also the order of binding. OpenOpdracht comes
 * last: it numbers the placeholders and opens the dataset.
 */
#include "orders/results/overzichtselectie.h"

#include "core/helpers/datumtijd.h"
#include "platform/dataset/dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace orders {

void OpenOpdracht(platform::Dataset &ds, const SqlDeel &opdracht)
{
    // The dataset binds named parameters: the placeholders become :P1, :P2, ...
    QString sql;
    // Every "?" counts as a placeholder, so a literal question mark in a statement would shift the
    // numbering. "A >= ? AND A < ?" becomes "A >= :P1 AND A < :P2".
    int nummer = 0;
    for (const QChar teken : opdracht.sql) {
        if (teken == u'?')
            sql += QStringLiteral(":P%1").arg(++nummer);
        else
            sql += teken;
    }
    ds.close();
    ds.setCommandText(sql);
    ds.clearParams();
    // Counts from 1 like the rewriting loop: waarden[0] goes to P1. The list must hold one value
    // per "?", in text order.
    for (int i = 0; i < opdracht.waarden.size(); ++i)
        ds.setParam(QStringLiteral("P%1").arg(i + 1), opdracht.waarden[i]);
    ds.open();
}

// The columns are timestamps that may carry a time of day: every bound is a
// whole day, so a result at 10:30 belongs to its day.
SqlDeel PeriodeVoorwaardeSQL(Periode periode, const QString &kolom, const QDate &van, const QDate &tot)
{
    // `kolom` is pasted into the text, not bound, so callers must pass a fixed column name.
    switch (periode) {
    case Periode::Vandaag:
        return {QStringLiteral(" AND (%1 >= current_date AND %1 < current_date + 1) ").arg(kolom)};
    case Periode::VanafGisteren:
        // Has no upper bound: rows dated after today are selected too.
        return {QStringLiteral(" AND (%1 >= current_date - 1) ").arg(kolom)};
    case Periode::Vrij:
        // `tot` is inclusive: from the 1st up to the 3rd binds midnight of the 1st and midnight of
        // the 4th, so the 3rd at 23:59 still matches and the 4th at 00:00 does not.
        return {QStringLiteral(" AND (%1 >= ? AND %1 < ?) ").arg(kolom), {QDateTime(van, QTime(0, 0)), QDateTime(tot.addDays(1), QTime(0, 0))}};
    case Periode::Geen:
        break;
    }
    return {};
}

SqlDeel ProductVoorwaarde(int product, const QString &kolom)
{
    return product > 0 ? SqlDeel{QStringLiteral(" AND %1 =?").arg(kolom), {product}} : SqlDeel{};
}

bool VestigingFilterActief(int aangevinkt, int totaal)
{
    // With 5 sites, 3 checked gives true; 0 or 5 checked gives false, so checking none selects the
    // same as checking all.
    return aangevinkt > 0 && aangevinkt < totaal;
}

SqlDeel VestigingVoorwaarde(const QStringList &veilingnummers)
{
    // An empty list must not reach the text below: "IN ()" is not valid SQL.
    if (veilingnummers.isEmpty())
        return {};
    // One "?" per number: three numbers give "IN (?,?,?)".
    SqlDeel deel{QStringLiteral(" AND ( TRANSACTIE_VEILING IN (") + QStringList(veilingnummers.size(), QStringLiteral("?")).join(u',')
                 + QStringLiteral(")   ) ")};
    for (const QString &nummer : veilingnummers)
        deel.waarden << nummer;
    return deel;
}

KenmerkFilter KenmerkFilterSQL(const std::vector<KenmerkKeuze> &kenmerken, bool alleKenmerken)
{
    // operatorLabels gets exactly one entry per panel, so its index is the panel's index. With the
    // second and fourth of four panels chosen, the first three entries are nullopt and only the
    // fourth has a label.
    KenmerkFilter filter;
    QStringList voorwaarden;
    QVariantList waarden;
    for (const KenmerkKeuze &k : kenmerken) {
        if (!k.gekozen()) {
            filter.operatorLabels.emplace_back();
            continue;
        }
        if (voorwaarden.isEmpty())
            filter.operatorLabels.emplace_back();
        else
            filter.operatorLabels.emplace_back(alleKenmerken ? QStringLiteral("ÉN") : QStringLiteral("ÓF"));
        // Each choice has its own subquery because one feature row holds one value; joined with
        // AND inside a single subquery, two different choices could never both match.
        voorwaarden << QStringLiteral("(NUMMER in (select PTYVWD from PTYVWD_KENMERKEN where KENMERK || ': ' || WAARDE = ?))");
        // Must be put together exactly like the SQL expression above, separator included, or
        // nothing matches.
        waarden << k.sorteercode + QStringLiteral(": ") + k.waarde;
    }
    // The outer parentheses keep an OR list together; without them it would escape the AND
    // conditions around it.
    if (!voorwaarden.isEmpty())
        filter.sql = {QStringLiteral(" AND ( ") + voorwaarden.join(alleKenmerken ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
                          + QStringLiteral(" ) "),
                      waarden};
    return filter;
}

namespace {

// " AND a AND b" becomes " WHERE  a AND b"; nothing stays nothing.
SqlDeel alsWhere(const SqlDeel &voorwaarden)
{
    // mid(4) cuts off the blank and "AND", so the sum must start with exactly " AND".
    return voorwaarden.isEmpty() ? SqlDeel{} : SqlDeel{QStringLiteral(" WHERE ") + voorwaarden.sql.mid(4), voorwaarden.waarden};
}

} // namespace

SqlDeel PartijWhere(const OverzichtSelectie &s)
{
    // Overrules every other choice, the corrections filter included.
    if (s.alleOpbrengsten)
        return {};
    SqlDeel w;
    if (s.alleenMetCorrecties)
        w += {QStringLiteral(" AND ( CORRECTIE > 0) ")};
    w += PeriodeVoorwaardeSQL(s.periode, QStringLiteral("DATUM_TRANSACTIE"), s.van, s.tot);
    if (s.product > 0)
        w += {QStringLiteral(" AND (PRODUCT = ?) "), {s.product}};
    // A subquery rather than a join, so a lot with several lines for this buyer appears once.
    if (s.koper > 0)
        w += {QStringLiteral(" AND (NUMMER in (select ptyvwd from PTYVWD_LIN where PTYVWD_LIN.KOPERNR = ?)) "), {s.koper}};
    if (s.kweker > 0)
        w += {QStringLiteral(" AND (KWEKERNR = ?) "), {s.kweker}};
    if (s.servicecodeAan && !s.servicecode.isEmpty())
        w += {QStringLiteral(" AND (SERVICECODE=?) "), {s.servicecode}};
    // The range check also guards the index into "KAB": 0 binds "K", 1 "A" and 2 "B".
    if (s.verkoopwijzeAan && s.verkoopwijze >= 0 && s.verkoopwijze <= 2)
        w += {QStringLiteral(" AND (VERKOOPWIJZE = ?)  "), {QString(QStringLiteral("KAB").at(s.verkoopwijze))}};
    w += VestigingVoorwaarde(s.vestigingen);
    w += KenmerkFilterSQL(s.kenmerken, s.alleKenmerken).sql;
    return alsWhere(w);
}

SqlDeel PartijSelectieSQL(const OverzichtSelectie &selectie)
{
    return SqlDeel{QStringLiteral("select PTYVWD.*, (GEM_STUKSPRIJS - VEILING_GEMPRIJS) as Verschil from PTYVWD")} + PartijWhere(selectie);
}

SqlDeel PartijTotalenSQL(const OverzichtSelectie &selectie)
{
    // A sold count below 0 becomes null, which sum skips: 100, -1 and 50 add up to 150, not 149.
    // If no lot has a count, the sum itself is null.
    return SqlDeel{QStringLiteral("select sum(TOTAALBEDRAG), sum(AANTAL_FUSTEN), sum(iif(VEILING_VERKOCHT < 0, null, VEILING_VERKOCHT)), sum(AANTAL_TRANSPORTMIDDEL), "
                          "sum(AANTAL_STUKS) from PTYVWD")}
           + PartijWhere(selectie);
}

QString TransactiesBasisSQL()
{
    // The left join keeps lines whose lot is absent; their barcode, amount and difference are then
    // null.
    return QStringLiteral("select L.*, P.BARCODE, P.VEILING_GEMPRIJS, (L.PRIJS * L.AANTAL * P.FUSTINHOUD) as TOTAALBEDRAG, "
                          "(L.PRIJS - P.VEILING_GEMPRIJS) as VERSCHIL from PTYVWD_LIN L left join PTYVWD P on P.NUMMER = L.PTYVWD");
}

SqlDeel TransactieSelectieSQL(const OverzichtSelectie &s)
{
    if (s.alleOpbrengsten)
        return {TransactiesBasisSQL()};
    return SqlDeel{TransactiesBasisSQL()}
           + alsWhere(ProductVoorwaarde(s.product, QStringLiteral("L.PRODUCTCODE"))
                      + (s.koper > 0 ? SqlDeel{QStringLiteral(" AND L.KOPERNR = ?"), {s.koper}} : SqlDeel{})
                      + PeriodeVoorwaardeSQL(s.periode, QStringLiteral("L.DATUM"), s.van, s.tot));
}

SqlDeel PartijTransactiesSQL(const OverzichtSelectie &s, int partij)
{
    if (s.alleOpbrengsten)
        return {TransactiesBasisSQL()};
    // Product, buyer and period play no part here; only the lot number restricts the lines.
    return SqlDeel{TransactiesBasisSQL() + QStringLiteral(" where L.PTYVWD = ?"), {partij}};
}

SqlDeel DagstaatSQL(const OverzichtSelectie &s)
{
    // alleOpbrengsten is not consulted: product and period apply here regardless.
    return SqlDeel{QStringLiteral("select * from DAGSTAAT")}
           + alsWhere(ProductVoorwaarde(s.product, QStringLiteral("PRO_KODE"))
                      + PeriodeVoorwaardeSQL(s.periode, QStringLiteral("DATUM"), s.van, s.tot));
}

SqlDeel KopersSQL(const OverzichtSelectie &s)
{
    // "order by 4 desc" refers to Totaalbedrag by position, so adding or moving a column before it
    // changes the sorting.
    return SqlDeel{QStringLiteral("select L.KOPERNR, L.KOPER, sum(L.AANTAL) as AantalFusten, "
                          "sum(L.PRIJS * L.AANTAL * (select P.FUSTINHOUD from PTYVWD P where P.NUMMER = L.PTYVWD)) as Totaalbedrag "
                          "from PTYVWD_LIN L")}
           + alsWhere(PeriodeVoorwaardeSQL(s.periode, QStringLiteral("L.DATUM"), s.van, s.tot)
                      + ProductVoorwaarde(s.product, QStringLiteral("L.PRODUCTCODE")))
           + SqlDeel{QStringLiteral(" group by L.KOPERNR, L.KOPER order by 4 desc")};
}

QString DagstaatProductenZonderPartijenSQL()
{
    // Product codes are positive; "> 0" lets the engine walk the index.
    return QStringLiteral("select distinct D.PRO_KODE from DAGSTAAT D where D.PRO_KODE > 0 and "
                          "not exists (select 1 from PTYVWD P where P.PRODUCT = D.PRO_KODE) order by 1");
}

SqlDeel KenmerkenVanProductSQL(int product)
{
    if (product <= 0)
        return {QStringLiteral("select distinct KENMERK from PTYVWD_KENMERKEN order by 1")};
    return {QStringLiteral("select distinct K.KENMERK from PTYVWD P join PTYVWD_KENMERKEN K on K.PTYVWD = P.NUMMER "
                           "where P.PRODUCT = ? order by 1"),
            {product}};
}

SqlDeel KenmerkWaardenSQL(const QString &kenmerk, int product)
{
    if (product <= 0)
        return {QStringLiteral("select distinct WAARDE from PTYVWD_KENMERKEN where KENMERK = ? order by 1"), {kenmerk}};
    // The values follow the placeholders: product first, then the feature.
    return {QStringLiteral("select distinct K.WAARDE from PTYVWD P join PTYVWD_KENMERKEN K on K.PTYVWD = P.NUMMER "
                           "where P.PRODUCT = ? and K.KENMERK = ? order by 1"),
            {product, kenmerk}};
}

SelectieVoorkeur LeesVoorkeur(const QString &regel)
{
    SelectieVoorkeur v;
    // Positions count from 1. A position beyond the line's end gives nullopt, unlike a "0", which
    // gives false: "110" sets product to true and koper to false, and leaves the rest unset.
    const auto aan = [&](int positie) -> std::optional<bool> {
        if (regel.size() < positie)
            return std::nullopt;
        return regel.at(positie - 1) == u'1';
    };
    v.product = aan(2);
    v.koper = aan(3);
    v.servicecode = aan(4);
    v.verkoopwijze = aan(5);
    if (regel.size() >= 8 && regel.at(7).isDigit())
        v.wijze = regel.at(7).digitValue();
    return v;
}

QStringList StandaardVoorkeuren()
{
    return {QStringLiteral("01000110"), QStringLiteral("10000110"), QStringLiteral("11000110"), QStringLiteral("11100110"),
            QStringLiteral("11111100")};
}

QStringList LeesVoorkeuren(const QString &map)
{
    QFile f(QDir(map).filePath(QStringLiteral("oz.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return StandaardVoorkeuren();
    QStringList regels;
    QTextStream in(&f);
    // An existing but empty file gives an empty list; the defaults only replace a file that cannot
    // be opened.
    while (!in.atEnd())
        regels << in.readLine();
    return regels;
}

QString PeriodeTekst(Periode periode, const QDate &vandaag, const QString &vanTekst, const QString &totTekst)
{
    // A fixed locale keeps the dates Dutch whatever the machine's settings.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    switch (periode) {
    case Periode::Geen:
        return QStringLiteral("n.v.t.");
    case Periode::Vandaag:
        return nl.toString(vandaag, QLocale::ShortFormat);
    case Periode::VanafGisteren:
        return nl.toString(vandaag.addDays(-1), QLocale::ShortFormat);
    case Periode::Vrij:
        break;
    }
    // Only Vrij gets here; both texts are shown as passed, without parsing.
    return vanTekst + QStringLiteral(" t/m ") + totTekst;
}

QString KenmerkenTekst(const std::vector<KenmerkTekstDeel> &delen)
{
    QString tekst;
    for (const KenmerkTekstDeel &deel : delen) {
        // The first part's operator label is dropped, as nothing precedes it: "Kleur = rood,ÉN
        // Lengte = 60".
        if (!tekst.isEmpty())
            tekst += QStringLiteral(",") + deel.operatorLabel + u' ';
        tekst += deel.sorteercodeTekst + QStringLiteral(" = ") + deel.waarde;
    }
    return tekst;
}

QString ExportBestandsnaam(const QString &map, const QString &woord, const QDate &datum, const QString &extensie)
{
    const QString dag = datum.toString(QStringLiteral("yyyy_MM_dd"));
    QString naam = map + QStringLiteral("qxOverzicht_%1_%2.%3").arg(woord, dag, extensie);
    // Tries the plain name first, then _1, _2 and so on. The name is not reserved: a second call
    // before the file exists returns the same one.
    for (int n = 1; QFileInfo::exists(naam); ++n)
        naam = map + QStringLiteral("qxOverzicht_%1_%2_%3.%4").arg(woord, dag).arg(n).arg(extensie);
    return naam;
}

} // namespace orders
