/*
 * Turns the invoice open in a TDM_EKT into filled report pages. FactuurPaginas reloads the invoice
 * lines and container totals, regelRijen and fustRijen turn both into one flat list of Rij, and
 * that list is cut into pages as long as the layout has row labels. The header is filled once, on
 * a template that each page copies; the totals show on the last page. Rows and layout meet through
 * label names built from a row key and a column name, so a rename here needs the same rename in
 * the layout.
 */
#include "orders/clocktransactions/factuurafdruk.h"

#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektberekening.h"
#include "orders/orders/orderafdruk.h"
#include "platform/dataset/dataset.h"

#include <QHash>
#include <QLocale>

namespace orders {

using platform::Dataset;

namespace {

// The locale is fixed, so amounts and dates print the Dutch way whatever the machine is set to.
const QLocale &nl()
{
    static const QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

// Two decimals, a decimal comma and grouping points: 1234.5 becomes "1.234,50".
QString geld(double euro)
{
    return nl().toString(euro, 'f', 2);
}

// An invalid date gives empty text instead of failing.
QString datum(const QDateTime &d)
{
    return d.isValid() ? nl().toString(d, QStringLiteral("dd-MM-yyyy")) : QString();
}

// One printed row: a group heading (kop) or a line's columns.
struct Rij {
    QString kop;
    // Keyed by the names in kolommen; a column without a key prints as blank text.
    QHash<QString, QString> velden;
};

// Each name is both a key in Rij::velden and the tail of a layout label such as "lb_01_Prijs", so
// the spelling must match in both places.
const QStringList kolommen{QStringLiteral("Datum"),  QStringLiteral("Veiling"), QStringLiteral("Product"),
                           QStringLiteral("Omschrijving"), QStringLiteral("Fusten"), QStringLiteral("Inhoud"),
                           QStringLiteral("Prijs"), QStringLiteral("Totaal"), QStringLiteral("Btw")};

// Puts a heading before each run of lines with the same heading text. Only the previous heading is
// remembered, so lines that belong together must arrive next to each other. Two 'A' lines of one
// day and auction followed by one other line give five rows: heading, line, line, "Overige", line.
QList<Rij> regelRijen(Dataset &regels)
{
    QList<Rij> rijen;
    QString vorigeKop;
    for (regels.first(); !regels.eof(); regels.next()) {
        const bool transactie = regels.trimmedText("SOORT") == u"A";
        const QString kop = transactie ? QStringLiteral("%1  Veiling %2").arg(datum(regels.dateTime("DATUM")), regels.trimmedText("VEILINGCODE"))
                                       : QStringLiteral("Overige");
        // vorigeKop starts empty and no heading is empty, so the first line always opens a group.
        if (kop != vorigeKop)
            rijen.append({kop, {}});
        vorigeKop = kop;
        Rij r;
        r.velden.insert(QStringLiteral("Datum"), datum(regels.dateTime("DATUM")));
        if (transactie) {
            r.velden.insert(QStringLiteral("Veiling"), regels.trimmedText("VEILINGCODE"));
            r.velden.insert(QStringLiteral("Product"), regels.trimmedText("PRODUCTCODE"));
            r.velden.insert(QStringLiteral("Fusten"), regels.trimmedText("AANTALFUSTEN"));
        }
        r.velden.insert(QStringLiteral("Omschrijving"), regels.trimmedText("OMSCHRIJVING"));
        r.velden.insert(QStringLiteral("Inhoud"), regels.trimmedText("FUSTINHOUD"));
        r.velden.insert(QStringLiteral("Prijs"), nl().toString(regels.number("PRIJS"), 'f', 3));
        // The total is worked out from count, content, price and margin rather than read from a
        // field. It comes back in cents, so Euro has to convert it before geld prints it.
        const Centen totaal = RegelTotaal(regels.fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger(),
                                          regels.fieldByName(QStringLiteral("FUSTINHOUD")).asInteger(), regels.number("PRIJS"),
                                          regels.fieldByName(QStringLiteral("MARGE")).asInteger());
        r.velden.insert(QStringLiteral("Totaal"), geld(Euro(totaal)));
        r.velden.insert(QStringLiteral("Btw"), nl().toString(regels.number("BTW_PERCENTAGE_OMZET"), 'f', 1));
        rijen.append(r);
    }
    return rijen;
}

// The heading is added with the first record, so an invoice without containers gets no empty
// "Fust" group.
QList<Rij> fustRijen(Dataset &fusten)
{
    QList<Rij> rijen;
    for (fusten.first(); !fusten.eof(); fusten.next()) {
        if (rijen.isEmpty())
            rijen.append({QStringLiteral("Fust"), {}});
        Rij r;
        r.velden.insert(QStringLiteral("Omschrijving"), fusten.trimmedText("FUSTCODE"));
        r.velden.insert(QStringLiteral("Fusten"), fusten.trimmedText("AANTAL_FUSTEN"));
        // Priced as the lines and the invoice's container costs are.
        const double kosten = Fustprijs(fusten.number("FUST_KOOP"), fusten.number("FUST_HUUR"));
        r.velden.insert(QStringLiteral("Prijs"), geld(kosten));
        // The multiplication is done in cents, not on the double: a cost of 1.25 for 3 containers
        // is 125 * 3 = 375 cents, printed as "3,75".
        r.velden.insert(QStringLiteral("Totaal"),
                        geld(Euro(NaarCenten(kosten) * fusten.fieldByName(QStringLiteral("AANTAL_FUSTEN")).asInteger())));
        rijen.append(r);
    }
    return rijen;
}

// Must run on the template before it is copied, so that every page carries the header. Without a
// grower row the four grower labels keep the text the layout gives them.
void vulKop(platform::Report &pagina, TDM_EKT &ekt)
{
    const Dataset &kop = *ekt.cdsFactuur;
    const Dataset &kweker = *ekt.cdsKwekers;
    if (kweker.active() && !kweker.isEmpty()) {
        pagina.setTekst(QStringLiteral("lbKwekerBedrijf"), kweker.trimmedText("BEDRIJFSNAAM"));
        pagina.setTekst(QStringLiteral("lbKwekerNaam"), kweker.trimmedText("NAAM"));
        pagina.setTekst(QStringLiteral("lbKwekerAdres"), kweker.trimmedText("ADRES"));
        pagina.setTekst(QStringLiteral("lbKwekerPlaats"), (kweker.trimmedText("PC") + QStringLiteral("  ") + kweker.trimmedText("PLAATS")).trimmed());
    }
    pagina.setTekst(QStringLiteral("lbFactuurnr"), QStringLiteral("Factuurnummer: ") + kop.trimmedText("FACTUURNR"));
    pagina.setTekst(QStringLiteral("lbFactuurdatum"), QStringLiteral("Factuurdatum: ") + datum(kop.dateTime("FACTUURDATUM")));
    pagina.setTekst(QStringLiteral("lbKwekernr"), QStringLiteral("Kwekernummer: ") + kop.trimmedText("KWEKER"));
}

// Prints the amounts as the invoice header holds them and calculates nothing, so the header's
// totals have to be current before printing.
void vulTotalen(platform::Report &pagina, const Dataset &kop)
{
    // The amount is read from its own field: 4 starts at 2.5 with an amount of 10 print as
    // "Starts: 4 x 2,50 = 10,00".
    const auto regel = [&](const char *naam, const QString &wat, int aantal, double tarief, double bedrag) {
        pagina.setTekst(QString::fromLatin1(naam),
                        QStringLiteral("%1: %2 x %3 = %4").arg(wat).arg(aantal).arg(geld(tarief), geld(bedrag)));
    };
    regel("lbStarts", QStringLiteral("Starts"), kop.fieldByName(QStringLiteral("AANTAL_STARTEN")).asInteger(),
          kop.number("TARIEF_START"), kop.number("totaalbedrag_starts"));
    regel("lbInzetten", QStringLiteral("Inzetten"), kop.fieldByName(QStringLiteral("AANTAL_INZETTEN")).asInteger(),
          kop.number("TARIEF_INZET"), kop.number("totaalbedrag_Inzetten"));
    regel("lbLegborden", QStringLiteral("Legborden"), kop.fieldByName(QStringLiteral("AANTAL_LEGBORDEN")).asInteger(),
          kop.number("TARIEF_LEGBORDEN"), kop.number("totaalbedrag_legborden"));
    pagina.setTekst(QStringLiteral("lbKarren"), QStringLiteral("Karren retour: ") + geld(kop.number("TOTAAL_KAR_RETOUR")));
    pagina.setTekst(QStringLiteral("lbFustkosten"), QStringLiteral("Fustkosten: ") + geld(kop.number("TOTAAL_FUSTKOSTEN")));
    pagina.setTekst(QStringLiteral("lbOmzet"), QStringLiteral("Omzet: ") + geld(kop.number("TOTAAL_OMZET")));
    pagina.setTekst(QStringLiteral("lbSubtotaal"), QStringLiteral("Subtotaal: ") + geld(kop.number("SUBTOTAAL")));
    pagina.setTekst(QStringLiteral("lbBTW"), QStringLiteral("BTW: ") + geld(kop.number("BTW_TOTAAL")));
    pagina.setTekst(QStringLiteral("lbTotaal"), QStringLiteral("TOTAAL TE VOLDOEN: ") + geld(kop.number("Totaal")));
}

// Pads to two digits to match the layout's labels: 3 gives "03", 12 gives "12".
QString rijSleutel(int rij)
{
    return QStringLiteral("%1").arg(rij, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<platform::Report> FactuurPaginas(TDM_EKT &ekt)
{
    // Lines refer to their invoice by NUMMER, not by the FACTUURNR that is printed.
    const int factuur = ekt.cdsFactuur->fieldByName(QStringLiteral("NUMMER")).asInteger();
    Dataset &regels = *ekt.cdsRepFactuurregels;
    // Closed before the query and its parameter change, so that the open below reads the lines of
    // this invoice.
    regels.close();
    regels.setCommandText(QStringLiteral("Select * from EKT_factuurregels where Factuur = :FACTUUR"));
    regels.setParam(QStringLiteral("FACTUUR"), factuur);
    regels.open();
    // Brings lines of one kind, and within it one day, together, which regelRijen needs for its
    // headings.
    regels.setIndexFieldNames(QStringLiteral("SOORT;DATUM;VOLGNUMMER"));
    ekt.FusttotalenOpenen();
    const QList<Rij> rijen = regelRijen(regels) + fustRijen(*ekt.cdsFusttotalen);

    platform::Report sjabloon(LaadLayout("qxRepFactuur.rtm"));
    vulKop(sjabloon, ekt);
    // The layout decides the page length: row labels are counted from 01 up to the first number
    // that is missing, so labels after a gap are not used.
    int perPagina = 0;
    while (sjabloon.heeft(QStringLiteral("lb_%1_Omschrijving").arg(rijSleutel(perPagina + 1))))
        ++perPagina;
    // At least one, because the page loop steps by this number and would never end with zero.
    perPagina = qMax(1, perPagina);

    QList<platform::Report> paginas;
    // The bound is at least 1, so an invoice without rows still gives one page and last() below
    // has something to return. With 20 rows a page, 45 rows start pages at 0, 20 and 40.
    for (qsizetype begin = 0; begin < qMax<qsizetype>(rijen.size(), 1); begin += perPagina) {
        platform::Report pagina = sjabloon;
        pagina.setZichtbaar(QStringLiteral("totalen"), false);
        for (int i = 0; i < perPagina; ++i) {
            const QString sleutel = rijSleutel(i + 1);
            // Past the end of the list rij is null and the labels are blanked, so no text from the
            // layout is left in unused rows.
            const Rij *rij = begin + i < rijen.size() ? &rijen.at(begin + i) : nullptr;
            for (const QString &kolom : kolommen)
                pagina.setTekst(QStringLiteral("lb_%1_%2").arg(sleutel, kolom), rij ? rij->velden.value(kolom) : QString());
            pagina.setTekst(QStringLiteral("lb_%1_Kop").arg(sleutel), rij ? rij->kop : QString());
        }
        paginas << pagina;
    }
    vulTotalen(paginas.last(), *ekt.cdsFactuur);
    paginas.last().setZichtbaar(QStringLiteral("totalen"), true);
    // A second pass, because the number of pages is known only once all are made.
    for (int i = 0; i < paginas.size(); ++i)
        paginas[i].setTekst(QStringLiteral("lbPagina"), QStringLiteral("Pagina %1 van %2").arg(i + 1).arg(paginas.size()));
    return paginas;
}

} // namespace orders
