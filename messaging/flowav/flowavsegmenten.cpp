// Line kinds, mask reading and texts of the FLOWAV file model.
#include "messaging/flowav/flowavsegmenten.h"

#include "edifact/edifacttekst.h"

#include <array>
#include <utility>

namespace messaging::zmrEDI {

namespace {

bool begintMet(const QString &regel, const char *begin)
{
    return regel.startsWith(QLatin1String(begin));
}

// The line ends with the first occurrence of `staart`.
bool eindigtMetEerste(const QString &regel, const char *staart)
{
    const qsizetype pos = regel.indexOf(QLatin1String(staart));
    return pos >= 0 && pos + qsizetype(qstrlen(staart)) == regel.size();
}

} // namespace

TRegelSoort RegelSoort(const QString &regel)
{
    using S = TRegelSoort;
    const auto imdSoort = [&](QChar letter) { return begintMet(regel, "IMD++") && regel.mid(5, 2) == QString(letter) + u'0'; };
    if (begintMet(regel, "UNH+")) return S::Berichtkop;
    if (begintMet(regel, "BGM+")) return S::Berichttype;
    if (begintMet(regel, "PTY+")) return S::Partijstart;
    if (begintMet(regel, "NAD+DO+")) return S::Veiling;
    if (begintMet(regel, "NAD+MF+")) return S::Kweker;
    if (begintMet(regel, "NAD+BY+")) return S::Koper;
    if (begintMet(regel, "FTX+AAY+")) return S::Zelfkeur;
    if (begintMet(regel, "FTX+KWA+")) return S::Kwaliteit;
    if (begintMet(regel, "RFF+ON:") || begintMet(regel, "RFF+IL:")) return S::Order;
    if (begintMet(regel, "PRI+INV")) return S::Prijs;
    if (begintMet(regel, "FTX+ABM+")) return S::Aanvoertype;
    if (begintMet(regel, "FTX+PRD")) return S::Veilgroep;
    if (begintMet(regel, "DTM+97") && eindigtMetEerste(regel, "102'")) return S::Veildatum;
    if (begintMet(regel, "DTM+50") && eindigtMetEerste(regel, "102'")) return S::Aanvoerdatum;
    if (begintMet(regel, "DTM+50") && eindigtMetEerste(regel, "401'")) return S::Aanvoertijd;
    if (begintMet(regel, "GDS+")) return S::Product;
    for (const char *begin : {"IMD++S", "IMD++L", "IMD++B", "IMD++T"})
        if (begintMet(regel, begin)) return S::Sorteerkenmerk;
    if (imdSoort(u'K')) return S::Keurkode;
    if (imdSoort(u'P')) return S::PosKeurkode;
    if (begintMet(regel, "PAC+")) return S::Fust;
    for (const char *begin : {"NAD+DP+", "NAD+FE+", "NAD+DS+"})
        if (begintMet(regel, begin)) return S::Locatie;
    if (begintMet(regel, "QTY+52")) return S::Inhoud;
    if (begintMet(regel, "RFF+ACL")) return S::Servicekode;
    if (begintMet(regel, "SGP")) return S::Brief;
    if (begintMet(regel, "EQD")) return S::Materieel;
    if (begintMet(regel, "EQN")) return S::MaterieelAantal;
    return S::Geen;
}

bool IsFlowavKop(const QString &regel)
{
    return begintMet(regel, "UNH+") && regel.indexOf(QLatin1String("+FLOWAV:"), 4) >= 0;
}

bool IsTeVerrekenenMaterieel(const QString &regel)
{
    return begintMet(regel, "EQD+BX");
}

bool IsGeleverdMaterieel(const QString &regel)
{
    return begintMet(regel, "EQD+999");
}

QString Lees_ElementNaMasker(const QString &regel, const QString &masker, const QString &terminator)
{
    const qsizetype positie = edifact::NaMasker(regel, masker);
    if (positie < 0)
        return {};
    const qsizetype einde = terminator.isEmpty() ? regel.size() : edifact::VolgendScheidingsteken(regel, positie, terminator.at(0));
    return edifact::UnescapeEdifact(QStringView(regel).sliced(positie, einde - positie));
}

QString Lees_ElementNaMasker(const QString &regel, const char *masker, const char *terminator)
{
    return Lees_ElementNaMasker(regel, QString::fromLatin1(masker), QString::fromLatin1(terminator));
}

QString Lees_TekensNaMasker(const QString &regel, const QString &masker, int aantal)
{
    const qsizetype positie = edifact::NaMasker(regel, masker);
    return positie < 0 ? QString() : edifact::UnescapeEdifact(QStringView(regel).sliced(positie)).left(aantal);
}

int AlsGetal(const QString &tekst)
{
    bool ok = false;
    const int getal = tekst.toInt(&ok);
    if (!ok)
        throw LeesFout("geen getal: " + tekst.toStdString());
    return getal;
}

QString BerichtVersie(const QString &regel)
{
    return Lees_TekensNaMasker(regel, QStringLiteral("++:"), 3) + u'.' + Lees_ElementNaMasker(regel, "++::", ":");
}

int BerichtTypeCode(const QString &regel)
{
    return AlsGetal(Lees_ElementNaMasker(regel, "+", "+"));
}

TVestiging VeilingVanCode(int code)
{
    switch (code) {
    case 1: return TVestiging::vesAalsmeer;
    case 2: return TVestiging::vesNaaldwijk;
    case 3: return TVestiging::vesRijnsburg;
    case 4: return TVestiging::vesBleiswijk;
    case 6: return TVestiging::vesEde;
    case 7: return TVestiging::vesEelde;
    case 8: return TVestiging::vesVleuten;
    case 10: return TVestiging::FloraHolland_BB;
    case 24: return TVestiging::vesRheinMaas;
    case 25: return TVestiging::vesAi2;
    case 28: return TVestiging::vesVVM;
    default: return TVestiging::vesOnbekend;
    }
}

TVestiging VeilingVanRegel(const QString &regel)
{
    return VeilingVanCode(AlsGetal(Lees_ElementNaMasker(regel, "++", "'")));
}

TAanvoertype AanvoertypeVanRegel(const QString &regel)
{
    const int code = AlsGetal(Lees_ElementNaMasker(regel, "+++", "'"));
    return code >= 1 && code <= 10 ? static_cast<TAanvoertype>(code - 1) : TAanvoertype::atonbekend;
}

QDate DatumVanRegel(const QString &regel)
{
    const QDate datum = QDate::fromString(Lees_ElementNaMasker(regel, "+:", ":"), QStringLiteral("yyyyMMdd"));
    if (!datum.isValid())
        throw LeesFout("geen datum");
    return datum;
}

QString TijdVanRegel(const QString &regel)
{
    const QString hhmm = Lees_ElementNaMasker(regel, "+:", ":");
    if (hhmm.size() != 4)
        throw LeesFout("geen tijd");
    return QStringLiteral("%1:%2").arg(AlsGetal(hhmm.left(2)), 2, 10, QChar(u'0')).arg(AlsGetal(hhmm.mid(2)), 2, 10, QChar(u'0'));
}

int KopernummerVanRegel(const QString &regel)
{
    const QString nummer = Lees_ElementNaMasker(regel, "++", "'").trimmed();
    return nummer.isEmpty() ? 0 : AlsGetal(nummer);
}

namespace {

QString codeVanRegel(const QString &regel, std::initializer_list<const char *> codes, bool restAlsGeenCode)
{
    for (const char *code : codes) {
        if (regel.indexOf(QLatin1String(code), 1) >= 0)
            return Lees_ElementNaMasker(regel, QStringLiteral("++%1+").arg(QLatin1String(code)), QStringLiteral("'"));
    }
    return restAlsGeenCode ? Lees_ElementNaMasker(regel, "++", "") : QString();
}

} // namespace

QString KeurkodeVanRegel(const QString &regel)
{
    return codeVanRegel(regel, {"K01", "K02"}, true);
}

QString PosKeurkodeVanRegel(const QString &regel)
{
    return codeVanRegel(regel, {"P01", "P02", "P03"}, false);
}

TTRansportmidel TransportmiddelVanRegel(const QString &regel)
{
    switch (AlsGetal(Lees_ElementNaMasker(regel, "+++", "'"))) {
    case 0: return TTRansportmidel::tmGeen;
    case 1: return TTRansportmidel::tmStapelwagen;
    case 2: return TTRansportmidel::tmDeenseContainer;
    case 3: return TTRansportmidel::tmOverige;
    case 4: return TTRansportmidel::tmEuroContainers;
    case 19: return TTRansportmidel::tmTableau;
    default: return TTRansportmidel::tmonbekend;
    }
}

int MaterieelAantalVanRegel(const QString &regel)
{
    QString rest = regel.mid(regel.indexOf(u'+') + 1);
    for (const QChar einde : {QChar(u'+'), QChar(u':'), QChar(u'\'')}) {
        const qsizetype pos = rest.indexOf(einde);
        if (pos >= 0) {
            rest = rest.left(pos);
            break;
        }
    }
    return AlsGetal(rest);
}

void ControleerRegel(const QString &regel)
{
    using S = TRegelSoort;
    switch (RegelSoort(regel)) {
    case S::Berichtkop: BerichtVersie(regel); break;
    case S::Berichttype: BerichtTypeCode(regel); break;
    case S::Veiling: VeilingVanRegel(regel); break;
    case S::Kweker: AlsGetal(Lees_ElementNaMasker(regel, "++", "'")); break;
    case S::Koper: KopernummerVanRegel(regel); break;
    case S::Aanvoertype: AanvoertypeVanRegel(regel); break;
    case S::Veildatum:
    case S::Aanvoerdatum: DatumVanRegel(regel); break;
    case S::Aanvoertijd: TijdVanRegel(regel); break;
    case S::Product: AlsGetal(Lees_ElementNaMasker(regel, "+", "'")); break;
    case S::Fust: AlsGetal(Lees_ElementNaMasker(regel, "+++", "'")); break;
    case S::Inhoud:
    case S::Servicekode: AlsGetal(Lees_ElementNaMasker(regel, "+:", "'")); break;
    case S::Brief: AlsGetal(Lees_ElementNaMasker(regel, "++", "'")); break;
    case S::Materieel: TransportkodeTekst(regel); break;
    case S::MaterieelAantal: MaterieelAantalVanRegel(regel); break;
    default: break;
    }
}

QString EDIVestigingToString(TVestiging vestiging)
{
    static const std::array<const char *, 14> teksten{
        "Onbepaald", "Onbekend", "FloraHolland (vestiging onbepaald) ", "VBA Aalsmeer", "VBA Vleuten", "Rijnsburg",
        "Naaldwijk", "Bleiswijk", "Ede (VON)", "Eelde", "FloraHolland (BB)", "Rhein-Maas", "Ai2", "VVM"};
    const auto i = std::size_t(vestiging);
    return i < teksten.size() ? QString::fromLatin1(teksten[i]) : QString();
}

QString BerichttypeTekst(int code)
{
    switch (code) {
    case 102: return QStringLiteral("Klok");
    case 103: return QStringLiteral("BB/MVA");
    case 104: return QStringLiteral("VBA VV (VBA Versveilen)");
    case 106: return QStringLiteral("FH IB (FloraHolland Ingeleverde Brief)");
    case 107: return QStringLiteral("Administratief geveild");
    case 108: return QStringLiteral("Klokservice");
    case 111: return QStringLiteral("Standaardverkoop");
    case 113: return QStringLiteral("VVM Commercieel");
    case 114: return QStringLiteral("VVM Logistiek");
    default: return QStringLiteral("ONBEPAALD");
    }
}

QString TransportkodeTekst(const QString &regel)
{
    const QString code = Lees_ElementNaMasker(regel, "+++", "'");
    if (code.trimmed().isEmpty())
        return QStringLiteral("Geen [BB]");
    switch (AlsGetal(code)) {
    case 0: return QStringLiteral(" [GEEN Transportmiddel]");
    case 1: return QStringLiteral("Stapelwagen");
    case 2: return QStringLiteral("DC");
    case 3: return QStringLiteral("Overige (alleen bij BB)");
    case 4: return QStringLiteral("Eurocontainers (alleen bij BB)");
    case 11: return QStringLiteral("Deense Container plaat");
    case 19: return QStringLiteral("Los legbord (STW)");
    default: return QStringLiteral("onbekend");
    }
}

QString EDITransportmidelToString(TTRansportmidel middel)
{
    static const std::array<const char *, 8> teksten{
        "Stapelwagen", "Deense Container", "Overige", "Euro Containers", "Onbekend", "Onbepaald", "", "Geen"};
    const auto i = std::size_t(middel);
    return i < teksten.size() ? QString::fromLatin1(teksten[i]) : QString();
}

} // namespace messaging::zmrEDI
