// The texts the FLOWAV viewer shows of a file model.
#include "messaging/flowav/flowavweergave.h"

#include <QLocale>

#include <array>

namespace messaging {

using namespace zmrEDI;
using EDIObjects::TBestand;
using EDIObjects::TFLowav;
using EDIObjects::TPartij;

namespace {

QString jaNee(bool waar)
{
    return waar ? QStringLiteral("Ja") : QStringLiteral("Nee");
}

QString datumTekst(const QDate &datum)
{
    return QLocale().toString(datum, QLocale::ShortFormat);
}

QString getal(int waarde)
{
    return QString::number(waarde);
}

} // namespace

QString VestigingWeergave(TVestiging vestiging)
{
    switch (vestiging) {
    case TVestiging::vesOnbepaald: return QStringLiteral("Onbepaald");
    case TVestiging::vesOnbekend: return QStringLiteral("Onbekend");
    case TVestiging::vesFloraHolland: return QStringLiteral("Flora Holland");
    case TVestiging::vesAalsmeer: return QStringLiteral("Aalsmeer");
    case TVestiging::vesVleuten: return QStringLiteral("Vleuten");
    case TVestiging::vesRijnsburg: return QStringLiteral("Rijnsburg");
    case TVestiging::vesNaaldwijk: return QStringLiteral("Naaldwijk");
    case TVestiging::vesBleiswijk: return QStringLiteral("Bleiswijk");
    case TVestiging::vesEde: return QStringLiteral("Ede (VON)");
    case TVestiging::vesEelde: return QStringLiteral("Eelde");
    case TVestiging::FloraHolland_BB: return QStringLiteral("Flora Holland (BB)");
    default: return QStringLiteral("niet aanwezig (!)");
    }
}

QString AanvoertypeWeergave(TAanvoertype type)
{
    static const std::array<const char *, 12> teksten{
        "Klok Kleine partij bloemen", "Klok Grote partij bloemen", "Klok Kleine partij planten", "Klok Grote partij planten",
        "Connect Fysiek geleverd", "Connect Thuisgehaald", "Connect Monster", "Klok GP+ bloemen", "Klok GP+ Planten",
        "Klokservice", "ONBEPAALD", "ONBEKEND"};
    return QString::fromLatin1(teksten.at(std::size_t(type)));
}

QString AanvoertypeNaam(TAanvoertype type)
{
    static const std::array<const char *, 12> namen{
        "atBloemenKleinePartij", "atBloemenGrotePartij", "atPlantenKleinePartij", "atPlantenGrotePartij",
        "atFysiekGeleverd", "atThuisgehaald", "atBBMonster", "atBloemenGPPLus", "atPlantenGPPLus", "atklokservice",
        "atOnbepaald", "atonbekend"};
    return QString::fromLatin1(namen.at(std::size_t(type)));
}

FlowavAlgemeen Algemeen(const TBestand &bestand)
{
    FlowavAlgemeen a;
    a.TulvermarkVersie = bestand.TulvermarkVersie();
    a.Aangemaaktop = bestand.DatumTijd();
    a.Testbericht = jaNee(bestand.Testbericht());
    a.VerzoekOmAperak = jaNee(bestand.AperakGevraagd());
    a.GeleverdKop = QStringLiteral("geleverd");
    if (bestand.FlowavLijst.empty())
        return a;

    // Every message of the file counts; the first one and its first lot
    // give the key values.
    const TFLowav &m = bestand.Flowav(0);
    const EDIObjects::TFlowavTellers totaal = bestand.Totaal();
    bool geleverdAanwezig = false;
    QString laatsteBarkode;
    const TPartij *laatste = nullptr;
    for (const auto &bericht : bestand.FlowavLijst) {
        geleverdAanwezig = geleverdAanwezig || bericht->GeleverdAanwezig;
        if (!bericht->LaatsteBarkode.isEmpty())
            laatsteBarkode = bericht->LaatsteBarkode;
        if (!bericht->PartijLijst.empty())
            laatste = bericht->PartijLijst.back().get();
    }

    a.FlowavVersie = m.FlowavVersie;
    a.AantalPartijen = getal(totaal.AantalPartijen);
    if (!m.PartijLijst.empty()) {
        const TPartij &p = m.Partij(0);
        a.Vestiging = VestigingWeergave(p.Veiling);
        a.EerstePartij = p.Barkode;
        a.LaatstePartij = p.Veiling == TVestiging::vesAalsmeer && p.GP == u'J' ? laatsteBarkode : laatste->Barkode;
        a.Aanvoertype = AanvoertypeWeergave(p.Aanvoertype);
        a.Aanvoerdatum = datumTekst(p.Aanvoerdatum);
        a.Veildatum = datumTekst(p.Veildatum);
        a.Zelfkeur = jaNee(p.Zelfkeur);
        a.Veilgroep = p.Veilgroep;
        a.Kopernummer = p.Kopernr == -1 ? QStringLiteral("nvt") : getal(p.Kopernr);
    }
    if (geleverdAanwezig)
        a.GeleverdKop = QStringLiteral("geleverd (n.v.t.)");
    a.KarrenTeVerrekenen = getal(totaal.TotaalAantalKarren_teVerrekenen);
    a.KarrenGeleverd = getal(geleverdAanwezig ? totaal.TotaalAantalKarren_geleverd : totaal.TotaalAantalKarren_teVerrekenen);
    a.LegbordenTeVerrekenen = getal(totaal.Tableaus_teVerrekenen);
    a.LegbordenGeleverd = getal(geleverdAanwezig ? totaal.Tableaus_geleverd : totaal.Tableaus_teVerrekenen);
    a.Fusten = getal(totaal.TotaalAantalFusten);
    if (!m.TransportLijst.empty())
        a.EersteTransportmiddel = EDITransportmidelToString(m.Transport(0).Transportmiddel);
    return a;
}

QString WaarschuwingenTekst(const TBestand &bestand)
{
    if (bestand.Waarschuwingen.isEmpty())
        return QStringLiteral("GEEN WAARSCHUWINGEN");
    return QStringLiteral("WAARSCHUWINGEN:\n") + bestand.Waarschuwingen.join(u'\n');
}

PartijTabel PartijRijen(const TBestand *bestand)
{
    PartijTabel tabel;
    tabel.koppen = QStringList{QString(), QStringLiteral("Briefcode"), QStringLiteral("Product"), QStringLiteral("Fust"),
                               QStringLiteral("inh."), QStringLiteral("Fusten"), QStringLiteral("Kwaliteit"),
                               QStringLiteral("Ordernr"), QStringLiteral("Prijs")};
    for (int n = 1; n <= 4; ++n)
        tabel.koppen << QStringLiteral("Sorteerkode %1").arg(n);
    tabel.koppen << QStringLiteral("Keurkode 1") << QStringLiteral("Keurkode 2");
    for (int n = 1; n <= 3; ++n)
        tabel.koppen << QStringLiteral("Positieve keur %1").arg(n);
    tabel.koppen << QStringLiteral("Service kode");

    if (!bestand)
        return tabel;
    for (const auto &bericht : bestand->FlowavLijst) {
        for (const auto &partij : bericht->PartijLijst) {
            const TPartij &p = *partij;
            QStringList rij{getal(tabel.rijen.size() + 1), p.Barkode + p.Volgletter, getal(p.Productcode), getal(p.Fustcode),
                            getal(p.FustInhoud), getal(p.AantalFusten), p.Kwaliteit, p.Ordernummer, p.Prijs};
            for (int n = 0; n < 4; ++n)
                rij << p.SorteerKode_Kode[n] + u':' + p.SorteerKode[n];
            rij << p.Keurkode1 << p.Keurkode2 << p.PosKeurkode1 << p.PosKeurkode2 << p.PosKeurkode3 << getal(p.Servicekode);
            for (qsizetype e = 0; e < p.ExtraSorteerKodes.size(); ++e)
                rij << p.ExtraSorteerKodes.at(e) + u':' + p.ExtraSorteerWaarden.value(e);
            while (tabel.koppen.size() < rij.size())
                tabel.koppen << QStringLiteral("EAB Sorteer kenmerk");
            tabel.rijen << rij;
        }
    }
    for (QStringList &rij : tabel.rijen) {
        while (rij.size() < tabel.koppen.size())
            rij << QString();
    }
    return tabel;
}

namespace {

struct Uitleg {
    QString opmerking;
    QString waarde;
};

// The explanation and value of a line of a kind the model knows; an empty
// explanation when the line is of no such kind. Throws LeesFout when the
// value cannot be read.
Uitleg UitlegVanSoort(const QString &regel, const QString &vorige)
{
    using S = TRegelSoort;
    const auto u = [](const char *opmerking, const QString &waarde) { return Uitleg{QString::fromLatin1(opmerking), waarde}; };
    switch (RegelSoort(regel)) {
    case S::Berichtkop: return u("FlowavVersie", BerichtVersie(regel));
    case S::Berichttype: return u("Berichttype", BerichttypeTekst(BerichtTypeCode(regel)));
    case S::Partijstart:
        return u("Begin Partijblok Barkode", Lees_ElementNaMasker(regel, "+", "+") + QStringLiteral(" , ") + Lees_TekensNaMasker(regel, QStringLiteral("++"), 1));
    case S::Veiling: return u("Veilingkode", EDIVestigingToString(VeilingVanRegel(regel)));
    case S::Kweker: return u("Kwekernummer", getal(AlsGetal(Lees_ElementNaMasker(regel, "++", "'"))));
    case S::Koper: return u("Kopernummer", getal(KopernummerVanRegel(regel)));
    case S::Zelfkeur: return u("Zelfkeur", Lees_ElementNaMasker(regel, "+++", "'") == QStringLiteral("J") ? QStringLiteral("JA") : QStringLiteral("NEE"));
    case S::Kwaliteit: return u("Kwaliteit", Lees_ElementNaMasker(regel, "+++", "'"));
    case S::Order: return u("Ordernummer", Lees_ElementNaMasker(regel, "+:", "'"));
    case S::Prijs: return u("Prijs", Lees_ElementNaMasker(regel, "+:", "'"));
    case S::Aanvoertype: return u("Aanvoertype", AanvoertypeNaam(AanvoertypeVanRegel(regel)));
    case S::Veilgroep: return u("Veilgroep", Lees_ElementNaMasker(regel, "+++", "'"));
    case S::Veildatum: return u("Veildatum", datumTekst(DatumVanRegel(regel)));
    case S::Aanvoerdatum: return u("Aanvoerdatum", datumTekst(DatumVanRegel(regel)));
    case S::Aanvoertijd: return u("Aanvoertijd", TijdVanRegel(regel));
    case S::Product: return u("Productcode", getal(AlsGetal(Lees_ElementNaMasker(regel, "+", "'"))));
    case S::Sorteerkenmerk: return u("Sorteerkode", Lees_ElementNaMasker(regel, "+++", "'"));
    case S::Keurkode: return u("Keurkode", KeurkodeVanRegel(regel));
    case S::PosKeurkode: return u("Positieve keur", PosKeurkodeVanRegel(regel));
    case S::Fust: return u("Fustcode", getal(AlsGetal(Lees_ElementNaMasker(regel, "+++", "'"))));
    case S::Inhoud: return u("Fustinhoud", getal(AlsGetal(Lees_ElementNaMasker(regel, "+:", "'"))));
    case S::Servicekode: return u("Servicekode", getal(AlsGetal(Lees_ElementNaMasker(regel, "+:", "'"))));
    case S::Brief: return u("AANTAL FUSTEN (+ referentie naar eerste brief)", getal(AlsGetal(Lees_ElementNaMasker(regel, "++", "'"))));
    case S::Materieel:
        if (IsGeleverdMaterieel(regel))
            return u("Transportmiddel geleverd", TransportkodeTekst(regel));
        if (IsTeVerrekenenMaterieel(regel))
            return u("1 te verrekenen : ", TransportkodeTekst(regel));
        return u("Transportmiddel", TransportkodeTekst(regel));
    case S::MaterieelAantal:
        return u(IsTeVerrekenenMaterieel(vorige) ? "Aantal (teverrekenen) " : "Aantal (geleverd) ",
                 getal(MaterieelAantalVanRegel(regel)));
    case S::Locatie: // explained by its segment below
    case S::Geen: break;
    }
    return {};
}

struct Segmentuitleg {
    const char *begin;
    const char *opmerking;
};

const Segmentuitleg segmentuitleg[] = {
    {"NAD+OV", "Aanvoerdernummer voor Verrekening Deensen karren"},
    {"NAD+BY", "Aanvoerdernummer koper"},
    {"NAD+CA", "Bedrijfscode Transporteur (afhalen)"},
    {"NAD+CH", "Bedrijfscode Transporteur (tussenvestiging-eindvestiging) "},
    {"NAD+CW", "Aanvoerdernummer Fustverrekening"},
    {"NAD+DO", "Veiling waar producten worden verhandeld"},
    {"NAD+DP", "Afleverlocatie (GLN locatiecode)"},
    {"NAD+DS", "Eindvestiging (EAN code)"},
    {"NAD+HC", "Overslaglocatie (GLN Locatiecode)"},
    {"NAD+MF", "Aanvoerdernummer"},
    {"FTX+COI", "Zelfbesteld"},
    {"RFF+ACH", "PartijdeelID op ladingdrager"},
    {"UNT+", "EINDE BERICHT"},
    {"UNZ+", "EINDE TRANSMISSIE"},
    {"RFF+IRN", "Fotocode"},
    {"RFF+AIR", "PLantenpaspoortnummer"},
    {"PIA+", "Alternatieve Productidentificatie"},
    {"RFF+AAG", "Referentie (Offernumber) Aangeboden partij "},
    {"RFF+ACE", "FE note: Optioneel segment. Verplicht invullen bij denenveilen FloraHolland Naaldwijk. Bij de eerste brief "
                "van de denenpartij hier het briefnummer van de monsterkar (de stapelwagen) invullen."},
    {"FTX+PRD", "Product information"},
    {"FTX+ABM", "Onward routing information"},
    {"FTX+ALC", "Allowance/charge information"},
    {"FTX+CHG", "Change information"},
    {"FTX+CLR", "Beladings opmerkingen"},
    {"FTX+DIN", "LEverings instructies"},
    {"FTX+KWA", "Kwaliteitscode"},
    {"FTX+AAY", "Zelfkeurindicatie"},
    {"FTX+AAA", "Goederen omschrijving"},
    {"FTX+AAI", "Algemene informatie"},
    {"FTX+AAO", "FOUTMELDING: "},
    {"FTX+ACB", "Aanvullende Productinformatie"},
    {"IMD++I01+", "Informatiecode"},
};

Uitleg UitlegVanSegment(const QString &regel)
{
    for (const Segmentuitleg &s : segmentuitleg) {
        if (!regel.startsWith(QLatin1String(s.begin)))
            continue;
        const QString opmerking = QString::fromLatin1(s.opmerking);
        if (regel.startsWith(QLatin1String("UNT+")) || regel.startsWith(QLatin1String("UNZ+")))
            return {opmerking, opmerking};
        const char *masker = regel.startsWith(QLatin1String("NAD+")) ? "++" : regel.startsWith(QLatin1String("FTX+COI")) ? "+++" : "+:";
        return {opmerking, Lees_ElementNaMasker(regel, masker, "'")};
    }
    return {regel, QStringLiteral("[nog niet vertaald]")};
}

QString aperakTekst(const QString &element)
{
    return element == QStringLiteral("1") ? QStringLiteral("Ja") : element == QStringLiteral("0") ? QStringLiteral("Nee") : element;
}

} // namespace

QList<BronRij> Bronanalyse(TBestand &bestand)
{
    QList<BronRij> rijen;
    const QStringList regels = bestand.Inhoud;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString &regel = regels.at(i);
        const QString n = getal(int(i + 1));
        if (regel.startsWith(QLatin1String("UNB+"))) {
            rijen << BronRij{n, regel, QStringLiteral("HEADER"), QString()}
                  << BronRij{QString(), QString(), QStringLiteral("Tulvermark versie"), Lees_ElementNaMasker(regel, "+++++++", "+")}
                  << BronRij{QString(), QString(), QStringLiteral("Aperak gevraagd"), aperakTekst(Lees_ElementNaMasker(regel, "+++++++++", "+"))};
            continue;
        }
        try {
            Uitleg uitleg = UitlegVanSoort(regel, i > 0 ? regels.at(i - 1) : QString());
            if (uitleg.opmerking.isEmpty())
                uitleg = UitlegVanSegment(regel);
            rijen << BronRij{n, regel, uitleg.opmerking, uitleg.waarde};
        } catch (const LeesFout &) {
            rijen << BronRij{n, regel, regel, QStringLiteral("ONBEKENDE FOUT BIJ VERTALING")};
            bestand.Waarschuwingen << QStringLiteral("Onbekend fout bij de volgende regel :") + regel;
        }
    }
    return rijen;
}

} // namespace messaging
