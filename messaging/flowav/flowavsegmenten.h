#pragma once
// Reading the lines of an EAB (FLOWAV) file that the program wrote: which kind
// of segment a line is, the values behind its masks, and the texts the viewer
// shows for sites, message types and carriers. The enumerations here describe
// what is read from such files; they are not the shared ones of core/helpers/utype.h
// and do not convert into them.
#include <QDate>
#include <QString>

#include <stdexcept>

namespace messaging::zmrEDI {

enum class TVestiging {
    vesOnbepaald, vesOnbekend, vesFloraHolland, vesAalsmeer, vesVleuten, vesRijnsburg, vesNaaldwijk,
    vesBleiswijk, vesEde, vesEelde, FloraHolland_BB, vesRheinMaas, vesAi2,
    vesVVM // location 28, the address of commercial VVM notes
};

enum class TAanvoertype {
    atBloemenKleinePartij, atBloemenGrotePartij, atPlantenKleinePartij, atPlantenGrotePartij,
    atFysiekGeleverd, atThuisgehaald, atBBMonster, atBloemenGPPLus, atPlantenGPPLus, atklokservice,
    atOnbepaald, atonbekend
};

enum class TTRansportmidel {
    tmStapelwagen, tmDeenseContainer, tmOverige, tmEuroContainers, tmonbekend, tmOnbepaald, tmTableau, tmGeen
};

// A value that cannot be read from its line.
class LeesFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kinds of line the model recognises, in the order the check pass tests them.
enum class TRegelSoort {
    Geen, Berichtkop, Berichttype, Partijstart, Veiling, Kweker, Koper, Zelfkeur, Kwaliteit, Order, Prijs,
    Aanvoertype, Veilgroep, Veildatum, Aanvoerdatum, Aanvoertijd, Product, Sorteerkenmerk, Keurkode,
    PosKeurkode, Fust, Locatie, Inhoud, Servicekode, Brief, Materieel, MaterieelAantal
};

TRegelSoort RegelSoort(const QString &regel);
bool IsFlowavKop(const QString &regel);
bool IsTeVerrekenenMaterieel(const QString &regel);
bool IsGeleverdMaterieel(const QString &regel);

// The text behind `masker` met in order (other characters are passed over),
// cut before the first `terminator`; empty when the mask is not completed.
// A released character ("?x") never matches the mask or the terminator, and
// the release characters are removed from the result.
QString Lees_ElementNaMasker(const QString &regel, const QString &masker, const QString &terminator);
// The same with the mask and terminator written as Latin-1 literals.
QString Lees_ElementNaMasker(const QString &regel, const char *masker, const char *terminator);
// `aantal` characters behind the completed mask (fewer at the end of the line).
QString Lees_TekensNaMasker(const QString &regel, const QString &masker, int aantal);

// A whole decimal number; LeesFout for any other text.
int AlsGetal(const QString &tekst);

// The values of the line kinds. Each throws LeesFout when its value is not
// what it must be.
QString BerichtVersie(const QString &regel);
int BerichtTypeCode(const QString &regel);
TVestiging VeilingVanRegel(const QString &regel);
TVestiging VeilingVanCode(int code);
TAanvoertype AanvoertypeVanRegel(const QString &regel);
QDate DatumVanRegel(const QString &regel);
QString TijdVanRegel(const QString &regel);
int KopernummerVanRegel(const QString &regel);
QString KeurkodeVanRegel(const QString &regel);
QString PosKeurkodeVanRegel(const QString &regel);
TTRansportmidel TransportmiddelVanRegel(const QString &regel);
int MaterieelAantalVanRegel(const QString &regel);
// Reads the rule of the line's kind; LeesFout when it fails.
void ControleerRegel(const QString &regel);

QString EDIVestigingToString(TVestiging vestiging);
QString BerichttypeTekst(int code);
// The carrier code text of an EQD line.
QString TransportkodeTekst(const QString &regel);
QString EDITransportmidelToString(TTRansportmidel middel);

} // namespace messaging::zmrEDI
