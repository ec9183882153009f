// The conversion tables of the shared vocabulary. Tables indexed by ordinal
// are looked up through `inTabel`, so that a value cast from outside the
// enumeration falls back to the undetermined answer instead of reading past
// the table.
#include "core/helpers/utype.h"

#include <array>
#include <cstddef>

namespace core {

namespace {

// The caller gets a pointer into a table with static lifetime, or null when the ordinal lies
// outside it, and must test for null and choose its own fallback.
template<typename T, std::size_t N, typename E>
const T *inTabel(const std::array<T, N> &tabel, E waarde)
{
    // A negative ordinal becomes a very large unsigned number, so the single comparison below
    // refuses it as well.
    const auto i = static_cast<std::size_t>(static_cast<int>(waarde));
    return i < N ? &tabel[i] : nullptr;
}

// A whole number as the stored codes hold it; nullopt for any other text.
std::optional<int> geheelGetal(const QString &tekst)
{
    bool ok = false;
    // Leading zeros are accepted, so "05" and "5" give the same number.
    const int waarde = tekst.toInt(&ok);
    return ok ? std::optional<int>(waarde) : std::nullopt;
}

struct AanvoerTypeTekst {
    const char *code;
    const char *tekst;
};

// The position is the ordinal of TAanvoerType, so a new row must keep the order of the
// enumeration. StringToAanvoerType casts most codes straight to the type, so there the code must
// equal the position too.
constexpr std::array<AanvoerTypeTekst, 12> aanvoerTypen{{
    {"", "Onbepaald"},
    {"1", "Bloemen Klok"},
    {"2", "Grote Partij Bloemen Klok"},
    {"3", "Planten Klok"},
    {"4", "Grote Partij Planten Klok"},
    {"5", "LOG"},
    {"6", "Thuisgehaald (Connect)"},
    {"7", ""},
    {"8", "GP+ Bloemen"},
    {"9", "GP+ PLanten"},
    {"10", "Monster (via FH Logistiek)"},
    {"11", "Monster (BDO)"},
}};

// EAB code written per message type, and the code each reads back from.
struct BerichtTypeCode {
    int geschreven; // 0: none
    int gelezen;    // 0: none
};

// The position is the ordinal of TBerichtType. Written and read codes are kept apart because
// btxxxVersveilen is written as 102 but read from 104; a written 102 therefore reads back as
// btKlok.
constexpr std::array<BerichtTypeCode, 10> berichtTypen{{
    {0, 0},     // btOnbepaald
    {102, 102}, // btKlok
    {103, 103}, // btConnect
    {102, 104}, // btxxxVersveilen
    {106, 106}, // btIngeleverdeBrief
    {107, 107}, // btAdministratiefGeveild
    {108, 108}, // btKlokservice
    {111, 111}, // btStandaardVerkoop
    {113, 113}, // btVVM_Commerciele
    {114, 114}, // btVVM_Logistiek
}};

// The position is the ordinal of TTransportmiddel, from 0 to 21. TransportmiddelToCode gives a
// code of their own only to ordinals 1 to 20.
constexpr std::array<const char *, 22> transportmiddelTeksten{
    "Onbepaald", "Stapelwagen", "Deense kar ", "EuroContainer", "Pallet",
    "EuroPallet", "Verhoogde DeenseContainer", "Plaat deense kar",
    "DC Opzetstuk", "DC Staander", "DC Onderstel", "EuroContainerBled",
    "EuroContainerOpzetstuk", "EuroContainerStaander", "EuroContainerOnderstel",
    "Nederlandse Veiling Container Bled", "Nederlandse Veiling Container Opzetstuk",
    "Nederlandse Veiling Container Staander", "Nederlandse Veiling Container Onderstel",
    "Niet Gespecificeerd", "Losse Planten", "Geen",
};

struct Veilingnummer {
    int nummer;
    const char *afkorting;
    TVeiling veiling;
    TVestiging vestiging;
};

// Looked up by `nummer`, not by position, since the numbers have gaps. Several numbers share one
// auction, and 5 and 10 name an auction but no site.
constexpr std::array<Veilingnummer, 11> veilingnummers{{
    {1, "VBA", TVeiling::Aalsmeer, TVestiging::vesAalsmeer},
    {2, "NLD", TVeiling::FloraHolland, TVestiging::vesNaaldwijk},
    {3, "RBG", TVeiling::FloraHolland, TVestiging::vesRijnsburg},
    {4, "BLW", TVeiling::FloraHolland, TVestiging::vesBleiswijk},
    {5, "ZON", TVeiling::FloraHolland, TVestiging::vesOnbepaald},
    {6, "VON", TVeiling::Plantion, TVestiging::vesEde},
    {7, "ELD", TVeiling::FloraHolland, TVestiging::vesEelde},
    {8, "Vleuten", TVeiling::FloraHolland, TVestiging::vesPlantion},
    {10, "", TVeiling::FloraHolland, TVestiging::vesOnbepaald},
    {24, "VRM", TVeiling::FloraHolland, TVestiging::vesRheinMaas},
    {25, "Ai2", TVeiling::Ai2, TVestiging::vesAi2},
}};

const Veilingnummer *zoekVeilingnummer(int nummer)
{
    for (const Veilingnummer &v : veilingnummers)
        if (v.nummer == nummer)
            return &v;
    return nullptr;
}

struct VestigingGegevens {
    int veilingnummer;
    TVeiling veiling;
    const char *naam;
    qint32 kleur;
};

// The position is the ordinal of TVestiging. This is not the mirror image of `veilingnummers`: two
// rows here hold number 6, while number 6 leads back to vesEde alone.
constexpr std::array<VestigingGegevens, 10> vestigingen{{
    {3, TVeiling::FloraHolland, "Rijnsburg", 16753994},
    {7, TVeiling::FloraHolland, "Eelde", 16763283},
    {2, TVeiling::FloraHolland, "Naaldwijk", 7908094},
    {4, TVeiling::FloraHolland, "Bleiswijk", 4491773},
    {1, TVeiling::Aalsmeer, "Aalsmeer", 6314999},
    {6, TVeiling::Plantion, "Plantion (Ede)", 16771475},
    {24, TVeiling::FloraHolland, "Rhein-Maas", 16773040},
    {6, TVeiling::Plantion, "", 16771475},
    {25, TVeiling::Ai2, "Ai2", 15439406},
    {0, TVeiling::Onbepaald, "Onbepaald", 16777215},
}};

struct VestigingTekst {
    const char *tekst;
    TVestiging vestiging;
};

// The texts must be in capitals, because StringToVestiging compares them with its input in
// capitals. A site may have several spellings; the first match wins.
constexpr std::array<VestigingTekst, 15> vestigingTeksten{{
    {"RBG", TVestiging::vesRijnsburg}, {"RIJNSBURG", TVestiging::vesRijnsburg},
    {"EEL", TVestiging::vesEelde}, {"EELDE", TVestiging::vesEelde},
    {"NW", TVestiging::vesNaaldwijk}, {"NAALDWIJK", TVestiging::vesNaaldwijk},
    {"BW", TVestiging::vesBleiswijk}, {"BLEISWIJK", TVestiging::vesBleiswijk},
    {"VBA", TVestiging::vesAalsmeer}, {"AALSMEER", TVestiging::vesAalsmeer},
    {"VON", TVestiging::vesEde}, {"EDE", TVestiging::vesEde},
    {"AI2", TVestiging::vesAi2},
    {"VRM", TVestiging::vesRheinMaas}, {"RHEIN-MAAS", TVestiging::vesRheinMaas},
}};

// The position is the ordinal of TVeiling.
constexpr std::array<const char *, 5> veilingTeksten{
    "VBA", "FloraHolland", "Plantion", "ai2", "Onbepaald"};

// The position is the ordinal of TBestandsType. The empty texts at 0, 6 and 9 hold their places;
// taking one out would shift the texts behind it.
constexpr std::array<const char *, 11> bestandsTypeTeksten{
    "", "PTYVWD", "Dagstaat", "PVWEDI", "Onbekend", "Aperak", "",
    "Order", "ORDRSP (Response)", "", "Verzamelorder"};

// In the order of the TSoortKar members from ordinal 1.
constexpr std::array<QChar, 10> karSoortLetters{
    KARSOORT_ENKELE_KAR, KARSOORT_DEELKAR, KARSOORT_GP_EERSTEKAR,
    KARSOORT_GP_VOLGKAR, KARSOORT_GP_RESTKAR, KARSOORT_MONSTERPARTIJ_EERSTEKAR,
    KARSOORT_MONSTERPARTIJ_VOLGKAR, KARSOORT_VOLGPARTIJ_EERSTEKAR,
    KARSOORT_VOLGPARTIJ_VOLGKAR, KARSOORT_BDO_MP_MK};

// Each label is padded to 11 characters, so that the values behind them line up in a fixed-width
// font. The number of entries is also the range check of TransportEenheidToInteger.
constexpr std::array<const char *, 6> transportEenheidLabels{
    "Onbekend : ", "Stuks    : ", "Bos      : ", "Fust     : ", "Tableau  : ", "Container: "};

// The position is the ordinal of TVerkoopwijze. The first entry is also the answer for a value
// outside the table.
constexpr std::array<const char *, 4> verkoopwijzeCodes{"?", "K", "B", "A"};

QString alsTekst(const char *latin1) { return QString::fromLatin1(latin1); }

} // namespace

// ---- Colours and sort codes ------------------------------------------------

std::optional<qint32> FieldTagToKleur(int tag)
{
    // In the order of the field tags, starting at FIELDTAG_KLEUR_FUST. The lookup by difference
    // needs those tags to be consecutive; a new tag needs its colour at the same place here.
    static constexpr std::array<qint32, 10> kleuren{
        KLEUR_FUST, KLEUR_SORTEERKODE, KLEUR_SORTEERKODE_WAARDE, KLEUR_PRODUCT,
        KLEUR_ORDERINFO, KLEUR_FINANCIEEL, KLEUR_INFO, KLEUR_SERVICEKODE,
        KLEUR_KEURKODE, KLEUR_CONNECT};
    // Must come before the subtraction below: a lower tag would give a negative difference and so
    // an index far beyond the table.
    if (tag < FIELDTAG_KLEUR_FUST || tag > FIELDTAG_KLEUR_CONNECT)
        return std::nullopt;
    return kleuren[static_cast<std::size_t>(tag - FIELDTAG_KLEUR_FUST)];
}

void TSorteerkoden::SorteerkodeClear()
{
    Sorteerkode.clear();
    Sorteerkode_Waarde.clear();
}

QString TSorteerkoden::GetSorteerkode(int i) const
{
    // Sort codes count from 1, so 1 reads element 0. Zero, a negative number or one past the end
    // gives an empty text.
    return i >= 1 && i <= Sorteerkode.size() ? Sorteerkode.at(i - 1) : QString();
}

// ---- Delivery kind ---------------------------------------------------------

QString AanvoerTypeToCode(TAanvoerType type)
{
    const AanvoerTypeTekst *t = inTabel(aanvoerTypen, type);
    return t ? alsTekst(t->code) : QString();
}

QString AanvoerTypeToString(TAanvoerType type)
{
    const AanvoerTypeTekst *t = inTabel(aanvoerTypen, type);
    return t ? alsTekst(t->tekst) : QString();
}

TAanvoerType StringToAanvoerType(const QString &code)
{
    const std::optional<int> nummer = geheelGetal(code);
    if (!nummer)
        return TAanvoerType::atOnbepaald;
    // Codes 5 and 7 both become atConnect_DIS. The other listed codes equal their ordinals and are
    // cast, and a number such as 12 is refused by the default.
    switch (*nummer) {
    case 5:
    case 7:
        return TAanvoerType::atConnect_DIS;
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 10: case 11:
        return static_cast<TAanvoerType>(*nummer);
    default:
        return TAanvoerType::atOnbepaald;
    }
}

QString AanvoertypeCodeToString(const QString &code)
{
    // The text is looked up by type, so codes 5 and 7 show the same text, that of atConnect_DIS.
    return AanvoerTypeToString(StringToAanvoerType(code));
}

// ---- Message type ----------------------------------------------------------

Omzetting<QString> BerichtTypeToCode(TBerichtType type)
{
    const BerichtTypeCode *c = inTabel(berichtTypen, type);
    // A conversion that fails gives an empty value with an error text and throws nothing. The
    // undetermined row has no code to write and ends here too.
    if (!c || c->geschreven == 0)
        return {{}, QStringLiteral("BerichtType onbekend")};
    return {QString::number(c->geschreven), {}};
}

Omzetting<TBerichtType> StringToBerichtType(const QString &code)
{
    // An empty code is a valid undetermined type and carries no error, unlike an unknown code.
    if (code.isEmpty())
        return {TBerichtType::btOnbepaald, {}};
    if (const std::optional<int> nummer = geheelGetal(code)) {
        // Starts at 1 because the 0 in the first row means "none"; from 0 on, the code "0" would
        // match it and pass without an error.
        for (std::size_t i = 1; i < berichtTypen.size(); ++i)
            if (berichtTypen[i].gelezen == *nummer)
                return {static_cast<TBerichtType>(i), {}};
    }
    return {TBerichtType::btOnbepaald, QStringLiteral("BerichtTypeCode onbekend:") + code};
}

// ---- Carrier ---------------------------------------------------------------

int TransportmiddelToCode(TTransportmiddel middel)
{
    const int ordinaal = static_cast<int>(middel);
    // Ordinals 0 and 21 both give 0, as does a value outside the enumeration. Since
    // CodeToTransportmiddel reads 0 as tmGeen, writing and reading back does not restore each
    // carrier.
    return ordinaal >= 1 && ordinaal <= 20 ? ordinaal : 0;
}

TTransportmiddel CodeToTransportmiddel(int code)
{
    if (code == 0)
        return TTransportmiddel::tmGeen;
    // The same range as in TransportmiddelToCode; the two must change together, or codes that are
    // written can no longer be read.
    if (code >= 1 && code <= 20)
        return static_cast<TTransportmiddel>(code);
    return TTransportmiddel::tmOnbepaald;
}

QString TransportmiddelToString(TTransportmiddel middel)
{
    const char *const *t = inTabel(transportmiddelTeksten, middel);
    // A value outside the table gets a text of its own, so it can be told from the "Onbepaald" of
    // ordinal 0.
    return t ? alsTekst(*t) : QStringLiteral("[onbekend transportmiddel] ");
}

QString PlaatSoortToString(TTransportmiddel middel)
{
    switch (middel) {
    case TTransportmiddel::tmSTW:
        return QStringLiteral("Legbord (statiegeld)");
    case TTransportmiddel::tmDC:
        return QStringLiteral("Plaat deense kar");
    default:
        return QStringLiteral("plaat/legbord");
    }
}

int Get_PlaatCodeVanTransportmiddel(TTransportmiddel middel)
{
    switch (middel) {
    case TTransportmiddel::tmSTW:
        return 19;
    case TTransportmiddel::tmDC:
        return 11;
    case TTransportmiddel::tmEuroPallet:
        return 15;
    default:
        return 0;
    }
}

// ---- Auction numbers -------------------------------------------------------

QString VeilingnummerToAfkorting(int veilingnummer)
{
    // An unknown number gives an empty text, just as number 10 does, which is in the table without
    // an abbreviation.
    const Veilingnummer *v = zoekVeilingnummer(veilingnummer);
    return v ? alsTekst(v->afkorting) : QString();
}

TVeiling VeilingnummerToVeiling(int veilingnummer)
{
    const Veilingnummer *v = zoekVeilingnummer(veilingnummer);
    return v ? v->veiling : TVeiling::Onbepaald;
}

TVestiging VeilingnummerToVestiging(int veilingnummer)
{
    const Veilingnummer *v = zoekVeilingnummer(veilingnummer);
    return v ? v->vestiging : TVestiging::vesOnbepaald;
}

// ---- Auction sites ---------------------------------------------------------

int VestigingToVeilingnummer(TVestiging vestiging)
{
    const VestigingGegevens *v = inTabel(vestigingen, vestiging);
    // Also 0 in the row "Onbepaald", so a caller cannot tell that site from a value outside the
    // table.
    return v ? v->veilingnummer : 0;
}

TVeiling VestigingToVeiling(TVestiging vestiging)
{
    const VestigingGegevens *v = inTabel(vestigingen, vestiging);
    return v ? v->veiling : TVeiling::Onbepaald;
}

QString VestigingToString(TVestiging vestiging)
{
    const VestigingGegevens *v = inTabel(vestigingen, vestiging);
    return v ? alsTekst(v->naam) : QString();
}

qint32 VestigingToKleur(TVestiging vestiging)
{
    const VestigingGegevens *v = inTabel(vestigingen, vestiging);
    // Differs from the colour of the row "Onbepaald", so a value outside the enumeration stands
    // out.
    return v ? v->kleur : 255; // pure red
}

TVestiging StringToVestiging(const QString &tekst)
{
    // Makes the comparison ignore case: "Eelde" becomes "EELDE" and gives vesEelde. Blanks are not
    // trimmed, so " VBA" is not recognised.
    const QString hoofdletters = tekst.toUpper();
    for (const VestigingTekst &v : vestigingTeksten)
        if (hoofdletters == QLatin1String(v.tekst))
            return v.vestiging;
    return TVestiging::vesOnbepaald;
}

// ---- Auctions --------------------------------------------------------------

QString VeilingToString(TVeiling veiling)
{
    const char *const *t = inTabel(veilingTeksten, veiling);
    return t ? alsTekst(*t) : QString();
}

Omzetting<QString> VeilingToNAWVeilingcode(TVeiling veiling)
{
    // One code covers a whole auction, so it is not the auction number of a site: Naaldwijk (2)
    // and Rijnsburg (3) both belong to FloraHolland and give "03". The codes are texts because of
    // their leading zero.
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return {QStringLiteral("01"), {}};
    case TVeiling::FloraHolland:
        return {QStringLiteral("03"), {}};
    case TVeiling::Plantion:
        return {QStringLiteral("06"), {}};
    case TVeiling::Ai2:
        return {QStringLiteral("25"), {}};
    case TVeiling::Onbepaald:
        return {{}, QStringLiteral("Veiling Onbepaald ! ")};
    default:
        return {};
    }
}

int Get_EABVeilingnummer(TVestiging vestiging, TAanvoerType aanvoerType, TBerichtType berichtType)
{
    using enum TVestiging;
    // The order of the tests decides the result. Ede comes first and gives 6 whatever the delivery
    // kind or message type.
    if (vestiging == vesEde)
        return 6;
    // Stands before the test on Aalsmeer, so a btKlokservice message from Aalsmeer gives 10 and
    // not 1.
    if (berichtType == TBerichtType::btKlokservice)
        return 10;
    if (vestiging == vesAalsmeer)
        return 1;
    if (vestiging == vesAi2)
        return 25;
    // Reached by sites other than Ede, Aalsmeer and Ai2. Here the delivery kind goes before the
    // site: Naaldwijk with atConnect_DIS gives 10, and with a kind not listed it falls through to
    // its own number, 2.
    switch (aanvoerType) {
    case TAanvoerType::atConnect_DIS:
    case TAanvoerType::atConnect_BDO:
        return 10;
    case TAanvoerType::atVBA_LOG_PLUS:
        return 1;
    case TAanvoerType::atMonster_LOG:
    case TAanvoerType::atMonster_BDO:
        return 10;
    default:
        break;
    }
    switch (vestiging) {
    case vesRijnsburg:
    case vesEelde:
    case vesNaaldwijk:
    case vesBleiswijk:
    case vesRheinMaas:
    case vesPlantion:
        return VestigingToVeilingnummer(vestiging);
    default:
        // Not the 0 that VestigingToVeilingnummer gives, so a site without a number here can be
        // told apart by the caller.
        return -1;
    }
}

// ---- Received message files ------------------------------------------------

QString BestandsTypeToString(TBestandsType type)
{
    const char *const *t = inTabel(bestandsTypeTeksten, type);
    return t ? alsTekst(*t) : QString();
}

// ---- Trolleys and letters --------------------------------------------------

TSoortKar KarSoortCodeToSoortKar(const QString &code)
{
    // Needed before front(), which may not be called on an empty text.
    if (code.isEmpty())
        return TSoortKar::skOnbepaald;
    // Compares just the first character; what follows it is ignored. The table starts at ordinal
    // 1, so a match at index 2 gives the member with ordinal 3.
    for (std::size_t i = 0; i < karSoortLetters.size(); ++i)
        if (code.front() == karSoortLetters[i])
            return static_cast<TSoortKar>(i + 1);
    return TSoortKar::skOnbepaald;
}

TVBASoortBrief BriefSoortToVBASoortBrief(int briefSoort, bool mva)
{
    // `mva` matters for the first group alone. The BDO letters give bsVBA_MVA with or without it,
    // and the remaining kinds do not look at it.
    switch (briefSoort) {
    case BRIEFSOORT_ENKELE_KAR_ENKELE_BRIEF:
    case BRIEFSOORT_DEELKAR_EERSTE_BRIEF:
    case BRIEFSOORT_DEELKAR_VOLGBRIEF:
    case BRIEFSOORT_GP_MOEDERBRIEF:
    case BRIEFSOORT_GP_VOLGBRIEF:
        return mva ? TVBASoortBrief::bsVBA_MVA : TVBASoortBrief::bsVBA_klok;
    case BRIEFSOORT_BDO_1Brief_MOEDERBRIEF:
    case BRIEFSOORT_BDO_1Brief_VOLGBRIEF:
        return TVBASoortBrief::bsVBA_MVA;
    case BRIEFSOORT_MONSTER_ENKELE_KAR:
    case BRIEFSOORT_MONSTER_GP_MOEDERBRIEF:
    case BRIEFSOORT_MONSTER_GP_VOLGBRIEF:
        return TVBASoortBrief::bsVBA_MonsterkarBrief;
    case BRIEFSOORT_MONSTER_VBA_VV:
        return TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar;
    case BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF:
    case BRIEFSOORT_VOLGPARTIJ_VOLGBRIEF:
        return TVBASoortBrief::bsVBA_LV;
    default:
        return TVBASoortBrief::bsVBAOnbepaald;
    }
}

// ---- Units of quantity -----------------------------------------------------

int TransportEenheidToInteger(TTransportEenheid eenheid)
{
    // The label table serves as a range check: ordinals 0 to 5 are returned as they are, others
    // give -1. IntegerToTransportEenheid turns that -1 into ehOnbekend.
    return inTabel(transportEenheidLabels, eenheid) ? static_cast<int>(eenheid) : -1;
}

TTransportEenheid IntegerToTransportEenheid(int waarde)
{
    return waarde >= 1 && waarde <= 5 ? static_cast<TTransportEenheid>(waarde)
                                      : TTransportEenheid::ehOnbekend;
}

QString TransportEenheidToLabel(TTransportEenheid eenheid)
{
    const char *const *t = inTabel(transportEenheidLabels, eenheid);
    return t ? alsTekst(*t) : QStringLiteral("onbepaald");
}

QString IntegerToTransportEenheidLabel(int waarde)
{
    // A number outside 1 to 5 becomes ehOnbekend first, so 9 gets the label of that member.
    return TransportEenheidToLabel(IntegerToTransportEenheid(waarde));
}

// ---- Way of sale, regulation kind, image bank ------------------------------

QString VerkoopwijzeToCode(TVerkoopwijze wijze)
{
    const char *const *t = inTabel(verkoopwijzeCodes, wijze);
    return t ? alsTekst(*t) : alsTekst(verkoopwijzeCodes[0]);
}

TVerkoopwijze CodeToVerkoopwijze(const QString &code)
{
    // Skips the "?" at index 0, which is an answer for unknown values and no code to search for.
    // The comparison is exact, so "k" gives vwOnbekend.
    for (std::size_t i = 1; i < verkoopwijzeCodes.size(); ++i)
        if (code == QLatin1String(verkoopwijzeCodes[i]))
            return static_cast<TVerkoopwijze>(i);
    return TVerkoopwijze::vwOnbekend;
}

TInvoertype IntegerToInvoertype(int waarde)
{
    // The range is tested before the cast, so that no number without a member of its own becomes a
    // TInvoertype.
    return waarde >= 1 && waarde <= 3 ? static_cast<TInvoertype>(waarde) : TInvoertype::itOnbepaald;
}

namespace {

// The one switch behind BeeldbankToString and BeeldbankToNaam, which differ in the two texts they
// pass. Both therefore give the same error text for an unknown image bank, and a new bank needs a
// case and a parameter here.
Omzetting<QString> beeldbankTekst(TBeeldbank beeldbank, const char *floraHolland, const char *plantion)
{
    switch (beeldbank) {
    case TBeeldbank::bbFloraHolland:
        return {alsTekst(floraHolland), {}};
    case TBeeldbank::bbPlantion:
        return {alsTekst(plantion), {}};
    default:
        return {{}, QStringLiteral("Error: BeeldbankToString: Onbekende Beeldbank")};
    }
}

} // namespace

Omzetting<QString> BeeldbankToString(TBeeldbank beeldbank)
{
    return beeldbankTekst(beeldbank, "F", "P");
}

Omzetting<QString> BeeldbankToNaam(TBeeldbank beeldbank)
{
    return beeldbankTekst(beeldbank, "Royal Flora Holland", "Plantion");
}

} // namespace core
