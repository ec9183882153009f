#pragma once
// The shared vocabulary of the program (unit UType): the enumerations of
// auctions, sites, delivery kinds, carriers, message types and the like, the
// fixed codes and colours around them, a few small records, and the only
// tables that turn these enumerations into display texts, auction numbers and
// EDI codes and back. QtCore only: no windows, no database, so that the
// bridge library can compile the same file.
//
// Ordinals matter: several enumerations are stored or written by ordinal, so
// the members keep their order and count from 0. Convert with
// static_cast<int>. No conversion throws: a value that matches no member gives
// the undetermined member, 0, -1 or an empty text.
//
// Conversions that can fail give an Omzetting: the value and, when it did
// not convert, the reason. They show nothing: a caller that tells the grower
// shows the reason once, in a plain information message.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {

// A converted value, or the reason there is none (`reden` is empty when the
// value converted; `waarde` then holds what the conversion gives instead).
template <typename T>
struct Omzetting {
    T waarde{};
    QString reden;
};

// ---- Enumerations --------------------------------------------------------

enum class TVeiling { Aalsmeer, FloraHolland, Plantion, Ai2, Onbepaald };

enum class TVestiging {
    vesRijnsburg, vesEelde, vesNaaldwijk, vesBleiswijk, vesAalsmeer,
    vesEde, vesRheinMaas, vesPlantion, vesAi2, vesOnbepaald
};

enum class TAanvoerType {
    atOnbepaald, atBloemKlok, atBloemKlokGP, atPlantenKlok, atPlantenKlokGP,
    atConnect_DIS, atConnect_BDO, atVBA_LOG_PLUS, atGP_Plus_Bloemen,
    atGP_Plus_Planten, atMonster_LOG, atMonster_BDO
};

enum class TBerichtType {
    btOnbepaald, btKlok, btConnect, btxxxVersveilen, btIngeleverdeBrief,
    btAdministratiefGeveild, btKlokservice, btStandaardVerkoop,
    btVVM_Commerciele, btVVM_Logistiek
};

// Ordinal = numeric carrier code (1 to 20); tmOnbepaald and tmGeen write 0.
enum class TTransportmiddel {
    tmOnbepaald, tmSTW, tmDC, tmEuroContainer, tmPallet, tmEuroPallet,
    tmVerhoogdeDeenseContainer, tmDeenseContainerBled,
    tmDeenseContainerOpzetstuk, tmDeenseContainerStaander,
    tmDeenseContainerOnderstel, tmEuroContainerBled, tmEuroContainerOpzetstuk,
    tmEuroContainerStaander, tmEuroContainerOnderstel,
    tmNederlandseVeilingContainerBled, tmNederlandseVeilingContainerOpzetstuk,
    tmNederlandseVeilingContainerSstaander,
    tmNederlandseVeilingContainerOnderstel, tmNietGespecificeerd,
    tmLossePlanten, tmGeen
};

// Kind of a received message file (the reader's file kind numbers).
enum class TBestandsType {
    bt_Onbepaald, btPTYVWD, btDagstaat, btPVWEDI, btOnbekend, btAperak, btEKT,
    btOrder, btOrderRsp, btEenheidsorder, btVerzamelorder
};

enum class TSoortKar {
    skOnbepaald, skKARSOORT_ENKELE_KAR, skKARSOORT_DEELKAR,
    skKARSOORT_GP_EERSTEKAR, skKARSOORT_GP_VOLGKAR, skKARSOORT_GP_RESTKAR,
    skKARSOORT_MONSTERPARTIJ_EERSTEKAR, skKARSOORT_MONSTERPARTIJ_VOLGKAR,
    skKARSOORT_VOLGPARTIJ_EERSTEKAR, skKARSOORT_VOLGPARTIJ_VOLGKAR,
    skKARSOORT_BDO_MP_MK
};

enum class TVBASoortBrief {
    bsVBA_klok, bsVBA_MVA, bsVBA_MonsterkarBrief,
    bsVBA_VV_VerzamelbriefOpMonsterkar, bsVBA_LV, bsVBAOnbepaald
};

enum class TVerkoopwijze { vwOnbekend, vwKlok, vwBemiddeld, vwAdminstratief };

enum class TTransportEenheid { ehOnbekend, ehStuks, ehBos, ehFust, ehTableau, ehContainer };

// Equal to the VBN REGULATION_TYPE_ID.
enum class TInvoertype { itOnbepaald, itVerplicht, itAdvies, itToegestaan };

enum class TBeeldbank { bbFloraHolland, bbPlantion, bbAlle, bbOnbepaald };

enum class TAperakStatus { asGeen, asOK, asWaarschuwing, asFout, asOnbekend };

enum class TAanvoerType_Logistiek { atlDIS, atlBDO, atlOnbepaald };

enum class TAanvoerType_Financieel { atfBB_Standaard, atfIB, atfOnbepaald };

enum class TAanvoertype_Commercieel {
    atcConnect, atcStandaardVerkoop, atcKlokservice, atcMonsterveilen, atcOnbepaald
};

enum class TSoortProduct { spOnbepaald, spBloemen, spPLanten };

enum class TTypeHeffingKorting {
    hkOnbepaald, hkBI_Heffing, hkKarheffing, hkBDO_korting, hkPartijheffing,
    hkProvisie, hkEAB_korting, hkBB_korting
};

enum class TGridMailType {
    gmtOnbekend, gmtEDA, gmtAperak, gmtOrder, gmtOrderRsp, gmtVerzamelorder,
    gmtQUBRA, gmtDagsta, gmtFLOWAV, gmtEKT
};

enum class TSoortBedrijf {
    sbAlle, sbAgent, sbKopers, sbTransportbedrijven, sbVerkopers, sbOverige
};

enum class TTypeAanvoerbrief {
    taFH_KLOK_MeerPartijen, taFH_KLOK_GP, taFH_BB_MeerPartijen, taFH_BB_GP
};

enum class TEAB_Filter { eabfGisteren, eabfWeek, eabfGeen, eabRelevant };

enum class TFotobox_Soort { fbsVerkenner, fbsBeeldbank, fbsPartijregel, fbsCamera, fbsOnbepaald };

enum class TBVBeeldSoort { bvbsSfeerfoto, bvbsKweker, bvbsOnbekend };

enum class TBeeldbankResponse {
    bbrOK, bbrWaarschuwing, bbrErr_Vevallen, bbrErr_IDOnbekend, bbrErr_Overig, bbrOnbepaald
};

enum class TWebserviceRequestType { wsrtOnbepaald, wsrtUpload, wsrtDownload, wsrtDatumupdate };

// ---- Constants -----------------------------------------------------------

// Carrier codes as characters.
inline constexpr QChar CtmGEEN = u'0';
inline constexpr QChar CtmSTW = u'1';
inline constexpr QChar CtmDC = u'2';

// Acknowledgement status stored with a delivery note.
inline constexpr int APERAKSTATUS_NIETONTVANGEN = -1; // new or resent note
inline constexpr int APERAKSTATUS_BEVESTIGD = 0;
inline constexpr int APERAKSTATUS_WAARSCHUWING1 = 1;
inline constexpr int APERAKSTATUS_WAARSCHUWING2 = 2;
inline constexpr int APERAKSTATUS_AFGEKEURD = 3;

// Letter kinds, stored per letter.
inline constexpr int BRIEFSOORT_ENKELE_KAR_ENKELE_BRIEF = 1;
inline constexpr int BRIEFSOORT_DEELKAR_EERSTE_BRIEF = 10;
inline constexpr int BRIEFSOORT_DEELKAR_VOLGBRIEF = 11;
inline constexpr int BRIEFSOORT_GP_MOEDERBRIEF = 20;
inline constexpr int BRIEFSOORT_GP_VOLGBRIEF = 21;
inline constexpr int BRIEFSOORT_MONSTER_ENKELE_KAR = 100;
inline constexpr int BRIEFSOORT_MONSTER_GP_MOEDERBRIEF = 120;
inline constexpr int BRIEFSOORT_MONSTER_GP_VOLGBRIEF = 121;
inline constexpr int BRIEFSOORT_MONSTER_VBA_VV = 122;
inline constexpr int BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF = 200;
inline constexpr int BRIEFSOORT_VOLGPARTIJ_VOLGBRIEF = 201;
inline constexpr int BRIEFSOORT_BDO_1Brief_MOEDERBRIEF = 301;
inline constexpr int BRIEFSOORT_BDO_1Brief_VOLGBRIEF = 302;
inline constexpr int BRIEFSOORT_VIRTUEEL = 999;

// Trolley kinds, one character stored per trolley; the case matters.
inline constexpr QChar KARSOORT_ENKELE_KAR = u'E';
inline constexpr QChar KARSOORT_DEELKAR = u'D';
inline constexpr QChar KARSOORT_GP_EERSTEKAR = u'G';
inline constexpr QChar KARSOORT_GP_VOLGKAR = u'g';
inline constexpr QChar KARSOORT_GP_RESTKAR = u'r';
inline constexpr QChar KARSOORT_MONSTERPARTIJ_EERSTEKAR = u'M';
inline constexpr QChar KARSOORT_MONSTERPARTIJ_VOLGKAR = u'm';
inline constexpr QChar KARSOORT_VOLGPARTIJ_EERSTEKAR = u'V';
inline constexpr QChar KARSOORT_VOLGPARTIJ_VOLGKAR = u'v';
inline constexpr QChar KARSOORT_BDO_MP_MK = u'B';

// Trolley tags.
inline constexpr int TAG_ENKELE_KAR = 1;
inline constexpr int TAG_DEELKAR = 2;
inline constexpr int TAG_GP_EERSTE_KAR = 3;
inline constexpr int TAG_GP_VOLGKAR = 4;
inline constexpr int TAG_GP_RESTKAR = 41;
inline constexpr int TAG_MONSTERPARTIJ_EERSTE_KAR = 5;
inline constexpr int TAG_MONSTERPARTIJ_VOLGKAR = 6;
inline constexpr int TAG_VOLGPARTIJ_EERSTE_KAR = 7;
inline constexpr int TAG_VOLGPARTIJ_VOLGKAR = 8;
inline constexpr int TAG_BDO_MP_MK = 10;

// Row state tags.
inline constexpr int TAG_OPENSTAAND = 0;
inline constexpr int TAG_KLAARVOORVERZENDEN = 1;
inline constexpr int TAG_VERZONDEN = 2;

// Image status, stored per picture.
inline constexpr int BV_IMAGESTATUS_ONBEPAALD = 0;
inline constexpr int BV_IMAGESTATUS_OK = 1;
inline constexpr int BV_IMAGESTATUS_WAARSCHUWING = 2;
inline constexpr int BV_IMAGESTATUS_ERR_VERVALLEN = 3;
inline constexpr int BV_IMAGESTATUS_ERR_IDONBEKEND = 4;
inline constexpr int BV_IMAGESTATUS_ERROR_OVERIGE = 5;

// Image web-service errors.
inline constexpr int ERROR_ONBEKENDEFOUT = -1;
inline constexpr int ERROR_SERVICE_NIET_BEREIKBAAR = -2;
inline constexpr int ERROR_BEELD_VERVALLEN = -3;

// Field colour tags: a dataset field's tag picks its grid colour
// (FieldTagToKleur).
inline constexpr int FIELDTAG_DEFAULT = 0; // no colour
inline constexpr int FIELDTAG_KLEUR_FUST = 1;
inline constexpr int FIELDTAG_KLEUR_SORTEERKODE = 2;
inline constexpr int FIELDTAG_KLEUR_SORTEERKODE_WAARDE = 3;
inline constexpr int FIELDTAG_KLEUR_PRODUCT = 4;
inline constexpr int FIELDTAG_KLEUR_ORDERINFO = 5;
inline constexpr int FIELDTAG_KLEUR_FINANCIEEL = 6;
inline constexpr int FIELDTAG_KLEUR_INFO = 7;
inline constexpr int FIELDTAG_KLEUR_SERVICEKODE = 8;
inline constexpr int FIELDTAG_KLEUR_KEURKODE = 9;
inline constexpr int FIELDTAG_KLEUR_CONNECT = 10;

// ---- Colours -------------------------------------------------------------

// Windows colour values as forms and settings store them (the same values as
// core::Kleur in kleuren.h): the low byte is red, then green, then blue; a
// value with the top byte 0xFF names a system colour by its index in the low
// byte, resolved from the palette by the windows layer.
inline constexpr qint32 KLEUR_FUST = 33023;
inline constexpr qint32 KLEUR_SORTEERKODE = 16763799;
inline constexpr qint32 KLEUR_SORTEERKODE_WAARDE = 16770250;
inline constexpr qint32 KLEUR_BRIEFCODE = 12713935;
inline constexpr qint32 KLEUR_PRODUCT = 14548966;
inline constexpr qint32 KLEUR_ORDERINFO = 12705217;
inline constexpr qint32 KLEUR_FINANCIEEL = 12705217;
inline constexpr qint32 KLEUR_INFO = qint32(0xFF000018u);        // system colour 24: tooltip background
inline constexpr qint32 KLEUR_SERVICEKODE = qint32(0xFF000005u); // system colour 5: window background
inline constexpr qint32 KLEUR_KEURKODE = 15793151;
inline constexpr qint32 KLEUR_CONNECT = 11075539;

// The KLEUR_… of a FIELDTAG_KLEUR_… tag; nullopt for FIELDTAG_DEFAULT and
// any tag that names no colour.
std::optional<qint32> FieldTagToKleur(int tag);

// ---- Records and arrays --------------------------------------------------

struct TKar_Belading {
    qint32 Fusten = 0; // containers on one trolley
    qint32 Platen = 0; // plates or shelves on that trolley
};
using TarrKar_Belading = QList<TKar_Belading>; // one entry per trolley

struct TEAB_Sorteerkoden {
    QString Sorteerkode; // the feature code
    QString Waarde;      // its value
};
using TarrEAB_Sorteerkoden = QList<TEAB_Sorteerkoden>;

using TarrEAB_Beelden = QStringList;  // picture identifiers of a delivery note
using TarrFHA4Printen = QList<qint32>; // FloraHolland A4 letters to print

class TSorteerkoden {
public:
    QStringList Sorteerkode;
    QStringList Sorteerkode_Waarde;

    void SorteerkodeClear();
    // The code at position i, counted from 1; empty for any other i.
    QString GetSorteerkode(int i) const;
};

// ---- Delivery kind (stored in the delivery note as a code text) ----------

QString AanvoerTypeToCode(TAanvoerType type);
QString AanvoerTypeToString(TAanvoerType type);
// Empty text, unknown number or a text that is no whole number: atOnbepaald.
// Both "5" and "7" read as atConnect_DIS.
TAanvoerType StringToAanvoerType(const QString &code);
QString AanvoertypeCodeToString(const QString &code);

// ---- Message type (stored in the delivery note as the EAB code) ----------

// btOnbepaald gives an empty text for the reason "BerichtType onbekend".
Omzetting<QString> BerichtTypeToCode(TBerichtType type);
// Empty text: btOnbepaald silently. Any other text that names no message type
// (also one that is no whole number) gives btOnbepaald for the reason
// "BerichtTypeCode onbekend:" with the code.
Omzetting<TBerichtType> StringToBerichtType(const QString &code);

// ---- Carrier -------------------------------------------------------------

int TransportmiddelToCode(TTransportmiddel middel);
// 0 gives tmGeen; 1 to 20 the member of that ordinal; anything else tmOnbepaald.
TTransportmiddel CodeToTransportmiddel(int code);
QString TransportmiddelToString(TTransportmiddel middel);
QString PlaatSoortToString(TTransportmiddel middel);
int Get_PlaatCodeVanTransportmiddel(TTransportmiddel middel);

// ---- Auction numbers (column VEILING) ------------------------------------

QString VeilingnummerToAfkorting(int veilingnummer);
TVeiling VeilingnummerToVeiling(int veilingnummer);
TVestiging VeilingnummerToVestiging(int veilingnummer);

// ---- Auction sites -------------------------------------------------------

int VestigingToVeilingnummer(TVestiging vestiging);
TVeiling VestigingToVeiling(TVestiging vestiging);
QString VestigingToString(TVestiging vestiging);
// Pure red (255) for a value beyond the enumeration.
qint32 VestigingToKleur(TVestiging vestiging);
// Site codes and names in any letter case; anything else vesOnbepaald.
TVestiging StringToVestiging(const QString &tekst);

// ---- Auctions ------------------------------------------------------------

QString VeilingToString(TVeiling veiling);
// The auction code of the grower rows (table NAW): "01", "03", "06" and, for
// Ai2, its auction number "25" (the code the grower form stores); Onbepaald
// gives empty for the reason "Veiling Onbepaald ! ".
Omzetting<QString> VeilingToNAWVeilingcode(TVeiling veiling);

// The auction number written into a new delivery note; -1 when undetermined.
int Get_EABVeilingnummer(TVestiging vestiging, TAanvoerType aanvoerType, TBerichtType berichtType);

// ---- Received message files ----------------------------------------------

QString BestandsTypeToString(TBestandsType type);

// ---- Trolleys and letters ------------------------------------------------

// The first character, case-sensitive, against the KARSOORT_… letters.
TSoortKar KarSoortCodeToSoortKar(const QString &code);
TVBASoortBrief BriefSoortToVBASoortBrief(int briefSoort, bool mva);

// ---- Units of quantity ---------------------------------------------------

int TransportEenheidToInteger(TTransportEenheid eenheid);
TTransportEenheid IntegerToTransportEenheid(int waarde);
// Fixed-width labels of 11 characters for aligned report lines.
QString TransportEenheidToLabel(TTransportEenheid eenheid);
QString IntegerToTransportEenheidLabel(int waarde);

// ---- Way of sale, regulation kind, image bank ----------------------------

QString VerkoopwijzeToCode(TVerkoopwijze wijze);
TVerkoopwijze CodeToVerkoopwijze(const QString &code);

TInvoertype IntegerToInvoertype(int waarde);

// "F" / "P", the letter stored with image-bank accounts; any other bank gives
// empty for the reason "Error: BeeldbankToString: Onbekende Beeldbank".
Omzetting<QString> BeeldbankToString(TBeeldbank beeldbank);
Omzetting<QString> BeeldbankToNaam(TBeeldbank beeldbank);

} // namespace core
