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

const QLocale &nl()
{
    static const QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

QString geld(double euro)
{
    return nl().toString(euro, 'f', 2);
}

QString tekst(const Dataset &ds, const char *naam)
{
    return ds.fieldByName(QString::fromLatin1(naam)).asString().trimmed();
}

double getal(const Dataset &ds, const char *naam)
{
    return ds.fieldByName(QString::fromLatin1(naam)).asFloat();
}

QString datum(const Dataset &ds, const char *naam)
{
    const QDateTime d = ds.fieldByName(QString::fromLatin1(naam)).asDateTime();
    return d.isValid() ? nl().toString(d, QStringLiteral("dd-MM-yyyy")) : QString();
}

// One printed row: a group heading (kop) or a line's columns.
struct Rij {
    QString kop;
    QHash<QString, QString> velden;
};

const QStringList kolommen{QStringLiteral("Datum"),  QStringLiteral("Veiling"), QStringLiteral("Product"),
                           QStringLiteral("Omschrijving"), QStringLiteral("Fusten"), QStringLiteral("Inhoud"),
                           QStringLiteral("Prijs"), QStringLiteral("Totaal"), QStringLiteral("Btw")};

QList<Rij> regelRijen(Dataset &regels)
{
    QList<Rij> rijen;
    QString vorigeKop;
    for (regels.first(); !regels.eof(); regels.next()) {
        const bool transactie = tekst(regels, "SOORT") == u"A";
        const QString kop = transactie ? QStringLiteral("%1  Veiling %2").arg(datum(regels, "DATUM"), tekst(regels, "VEILINGCODE"))
                                       : QStringLiteral("Overige");
        if (kop != vorigeKop)
            rijen.append({kop, {}});
        vorigeKop = kop;
        Rij r;
        r.velden.insert(QStringLiteral("Datum"), datum(regels, "DATUM"));
        if (transactie) {
            r.velden.insert(QStringLiteral("Veiling"), tekst(regels, "VEILINGCODE"));
            r.velden.insert(QStringLiteral("Product"), tekst(regels, "PRODUCTCODE"));
            r.velden.insert(QStringLiteral("Fusten"), tekst(regels, "AANTALFUSTEN"));
        }
        r.velden.insert(QStringLiteral("Omschrijving"), tekst(regels, "OMSCHRIJVING"));
        r.velden.insert(QStringLiteral("Inhoud"), tekst(regels, "FUSTINHOUD"));
        r.velden.insert(QStringLiteral("Prijs"), nl().toString(getal(regels, "PRIJS"), 'f', 3));
        const Centen totaal = RegelTotaal(regels.fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger(),
                                          regels.fieldByName(QStringLiteral("FUSTINHOUD")).asInteger(), getal(regels, "PRIJS"),
                                          regels.fieldByName(QStringLiteral("MARGE")).asInteger());
        r.velden.insert(QStringLiteral("Totaal"), geld(Euro(totaal)));
        r.velden.insert(QStringLiteral("Btw"), nl().toString(getal(regels, "BTW_PERCENTAGE_OMZET"), 'f', 1));
        rijen.append(r);
    }
    return rijen;
}

QList<Rij> fustRijen(Dataset &fusten)
{
    QList<Rij> rijen;
    for (fusten.first(); !fusten.eof(); fusten.next()) {
        if (rijen.isEmpty())
            rijen.append({QStringLiteral("Fust"), {}});
        Rij r;
        r.velden.insert(QStringLiteral("Omschrijving"), tekst(fusten, "FUSTCODE"));
        r.velden.insert(QStringLiteral("Fusten"), tekst(fusten, "AANTAL_FUSTEN"));
        // Priced as the lines and the invoice's container costs are.
        const double kosten = Fustprijs(getal(fusten, "FUST_KOOP"), getal(fusten, "FUST_HUUR"));
        r.velden.insert(QStringLiteral("Prijs"), geld(kosten));
        r.velden.insert(QStringLiteral("Totaal"),
                        geld(Euro(NaarCenten(kosten) * fusten.fieldByName(QStringLiteral("AANTAL_FUSTEN")).asInteger())));
        rijen.append(r);
    }
    return rijen;
}

void vulKop(platform::Report &pagina, TDM_EKT &ekt)
{
    const Dataset &kop = *ekt.cdsFactuur;
    const Dataset &kweker = *ekt.cdsKwekers;
    if (kweker.active() && !kweker.isEmpty()) {
        pagina.setTekst(QStringLiteral("lbKwekerBedrijf"), tekst(kweker, "BEDRIJFSNAAM"));
        pagina.setTekst(QStringLiteral("lbKwekerNaam"), tekst(kweker, "NAAM"));
        pagina.setTekst(QStringLiteral("lbKwekerAdres"), tekst(kweker, "ADRES"));
        pagina.setTekst(QStringLiteral("lbKwekerPlaats"), (tekst(kweker, "PC") + QStringLiteral("  ") + tekst(kweker, "PLAATS")).trimmed());
    }
    pagina.setTekst(QStringLiteral("lbFactuurnr"), QStringLiteral("Factuurnummer: ") + tekst(kop, "FACTUURNR"));
    pagina.setTekst(QStringLiteral("lbFactuurdatum"), QStringLiteral("Factuurdatum: ") + datum(kop, "FACTUURDATUM"));
    pagina.setTekst(QStringLiteral("lbKwekernr"), QStringLiteral("Kwekernummer: ") + tekst(kop, "KWEKER"));
}

void vulTotalen(platform::Report &pagina, const Dataset &kop)
{
    const auto regel = [&](const char *naam, const QString &wat, int aantal, double tarief, double bedrag) {
        pagina.setTekst(QString::fromLatin1(naam),
                        QStringLiteral("%1: %2 x %3 = %4").arg(wat).arg(aantal).arg(geld(tarief), geld(bedrag)));
    };
    regel("lbStarts", QStringLiteral("Starts"), kop.fieldByName(QStringLiteral("AANTAL_STARTEN")).asInteger(),
          getal(kop, "TARIEF_START"), getal(kop, "totaalbedrag_starts"));
    regel("lbInzetten", QStringLiteral("Inzetten"), kop.fieldByName(QStringLiteral("AANTAL_INZETTEN")).asInteger(),
          getal(kop, "TARIEF_INZET"), getal(kop, "totaalbedrag_Inzetten"));
    regel("lbLegborden", QStringLiteral("Legborden"), kop.fieldByName(QStringLiteral("AANTAL_LEGBORDEN")).asInteger(),
          getal(kop, "TARIEF_LEGBORDEN"), getal(kop, "totaalbedrag_legborden"));
    pagina.setTekst(QStringLiteral("lbKarren"), QStringLiteral("Karren retour: ") + geld(getal(kop, "TOTAAL_KAR_RETOUR")));
    pagina.setTekst(QStringLiteral("lbFustkosten"), QStringLiteral("Fustkosten: ") + geld(getal(kop, "TOTAAL_FUSTKOSTEN")));
    pagina.setTekst(QStringLiteral("lbOmzet"), QStringLiteral("Omzet: ") + geld(getal(kop, "TOTAAL_OMZET")));
    pagina.setTekst(QStringLiteral("lbSubtotaal"), QStringLiteral("Subtotaal: ") + geld(getal(kop, "SUBTOTAAL")));
    pagina.setTekst(QStringLiteral("lbBTW"), QStringLiteral("BTW: ") + geld(getal(kop, "BTW_TOTAAL")));
    pagina.setTekst(QStringLiteral("lbTotaal"), QStringLiteral("TOTAAL TE VOLDOEN: ") + geld(getal(kop, "Totaal")));
}

QString rijSleutel(int rij)
{
    return QStringLiteral("%1").arg(rij, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<platform::Report> FactuurPaginas(TDM_EKT &ekt)
{
    const int factuur = ekt.cdsFactuur->fieldByName(QStringLiteral("NUMMER")).asInteger();
    Dataset &regels = *ekt.cdsRepFactuurregels;
    regels.close();
    regels.setCommandText(QStringLiteral("Select * from EKT_factuurregels where Factuur = :FACTUUR"));
    regels.setParam(QStringLiteral("FACTUUR"), factuur);
    regels.open();
    regels.setIndexFieldNames(QStringLiteral("SOORT;DATUM;VOLGNUMMER"));
    ekt.FusttotalenOpenen();
    const QList<Rij> rijen = regelRijen(regels) + fustRijen(*ekt.cdsFusttotalen);

    platform::Report sjabloon(LaadLayout("qxRepFactuur.rtm"));
    vulKop(sjabloon, ekt);
    int perPagina = 0;
    while (sjabloon.heeft(QStringLiteral("lb_%1_Omschrijving").arg(rijSleutel(perPagina + 1))))
        ++perPagina;
    perPagina = qMax(1, perPagina);

    QList<platform::Report> paginas;
    for (qsizetype begin = 0; begin < qMax<qsizetype>(rijen.size(), 1); begin += perPagina) {
        platform::Report pagina = sjabloon;
        pagina.setZichtbaar(QStringLiteral("totalen"), false);
        for (int i = 0; i < perPagina; ++i) {
            const QString sleutel = rijSleutel(i + 1);
            const Rij *rij = begin + i < rijen.size() ? &rijen.at(begin + i) : nullptr;
            for (const QString &kolom : kolommen)
                pagina.setTekst(QStringLiteral("lb_%1_%2").arg(sleutel, kolom), rij ? rij->velden.value(kolom) : QString());
            pagina.setTekst(QStringLiteral("lb_%1_Kop").arg(sleutel), rij ? rij->kop : QString());
        }
        paginas << pagina;
    }
    vulTotalen(paginas.last(), *ekt.cdsFactuur);
    paginas.last().setZichtbaar(QStringLiteral("totalen"), true);
    for (int i = 0; i < paginas.size(); ++i)
        paginas[i].setTekst(QStringLiteral("lbPagina"), QStringLiteral("Pagina %1 van %2").arg(i + 1).arg(paginas.size()));
    return paginas;
}

} // namespace orders
