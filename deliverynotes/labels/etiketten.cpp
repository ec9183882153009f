/*
 * Takes a label from product data to printable pages. The product gives the texts, the grower
 * gives a name line and an address line, and both meet in EtiketTeksten, which EtiketPaginas lays
 * over the chosen layout. No function here keeps state between calls, so the caller holds the
 * texts and passes them on.
 */
#include "deliverynotes/labels/etiketten.h"

#include "core/settings/datafolders.h"

#include <QFile>

namespace deliverynotes {

namespace {

const QString ingebouwd = QStringLiteral(":/etiketten/");

} // namespace

QStringList EtiketLayouts()
{
    return {QStringLiteral("Etiket.rtm"), QStringLiteral("Etiket2.rtm"), QStringLiteral("Etiket3.rtm")};
}

QString EtiketLayoutBestand(const QString &naam)
{
    // A plain join, so ProgrammaMap has to end in a separator.
    return core::ProgrammaMap + naam;
}

platform::ReportLayout EtiketLayout(const QString &naam)
{
    const QString eigen = EtiketLayoutBestand(naam);
    // With an empty program folder the path would be the bare file name, which QFile looks up in
    // the current directory; the first test prevents picking up a file there.
    const bool eigenBestand = !core::ProgrammaMap.isEmpty() && QFile::exists(eigen);
    return platform::ReportLayout::Laad(eigenBestand ? eigen : ingebouwd + naam, ingebouwd);
}

// `t` is a copy of the caller's texts. Only the product's fields are overwritten, so lot number,
// extra address line, grower and address pass through unchanged.
EtiketTeksten EtiketTekstenVanProduct(const EtiketProduct &p, const std::function<QString(const QString &code)> &omschrijving,
                                      EtiketTeksten t)
{
    static const std::array<QString, 3> planten{QStringLiteral("Potmaat"), QStringLiteral("Hoogte /Diam."), QStringLiteral("Aantal")};
    // Cut flowers have no usual third name, so without a description that caption stays empty.
    static const std::array<QString, 3> bloemen{QStringLiteral("Lengte"), QStringLiteral("Gewicht"), QString()};
    t.soortnaam = p.naam.trimmed();
    // A product without contents shows "0" rather than a blank.
    t.inhoud = p.inhoudFust.trimmed().isEmpty() ? QStringLiteral("0") : p.inhoudFust.trimmed();
    t.opmerkingen = p.opmerking.trimmed();
    for (std::size_t i = 0; i < 3; ++i) {
        QString code = p.sorteerkode[i].trimmed();
        // "[ge" marks a code that is not in use: neither code nor value.
        const bool leeg = code == QLatin1String("[ge");
        if (leeg)
            code.clear();
        // For a plant whose first code is "[ge", the value becomes empty and the name falls back
        // to "Potmaat".
        t.waarde[i] = leeg ? QString() : p.waarde[i].trimmed();
        // An empty `omschrijving` is allowed: calling an empty std::function would throw, so it is
        // tested first.
        const QString beschrijving = code.isEmpty() || !omschrijving ? QString() : omschrijving(code).trimmed();
        t.naam[i] = !beschrijving.isEmpty() ? beschrijving : (p.snijbloem ? bloemen[i] : planten[i]);
    }
    return t;
}

QString EtiketNaamregel(const EtiketNAW &naw)
{
    return naw.nummer.trimmed() + QLatin1Char(' ') + naw.naam.trimmed();
}

QString EtiketAdresregel(const EtiketNAW &naw)
{
    // The separators are fixed, so a grower without telephone numbers still gets "tel:" and " ; "
    // on the line.
    return naw.adres.trimmed() + QStringLiteral("   ") + naw.postcode.trimmed() + QLatin1Char(' ') + naw.plaats.trimmed() + QStringLiteral("  tel:")
           + naw.telefoon1.trimmed() + QStringLiteral(" ; ") + naw.telefoon2.trimmed();
}

QList<platform::Report> EtiketPaginas(const platform::ReportLayout &layout, const EtiketTeksten &t, int paginas, bool vet)
{
    platform::Report r(layout);
    // A text the layout has no element for is left out; the others still print.
    const std::pair<const char *, QString> velden[] = {
        {"pplSoortnaam", t.soortnaam}, {"pplInhoud", t.inhoud},     {"pplPartijnr", t.partijnummer}, {"sl1", t.naam[0]},
        {"sl2", t.naam[1]},            {"sl3", t.naam[2]},          {"s1", t.waarde[0]},             {"s2", t.waarde[1]},
        {"s3", t.waarde[2]},           {"lbOpmerkingen", t.opmerkingen}, {"pplOpmerking2", t.opmerking2}, {"pplNaam", t.kweker},
        {"pplAdres", t.adres}};
    for (const auto &[naam, tekst] : velden)
        r.setTekst(QString::fromLatin1(naam), tekst);
    r.ZetAllesVet(vet);
    // A count of zero or less still gives one page. The pages are copies of `r`, so texts and
    // weight must be set before this line.
    return QList<platform::Report>(std::max(1, paginas), r);
}

} // namespace deliverynotes
