// The rules that classify a delivery note and derive its status.
#include "deliverynotes/notes/eabsoort.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;

// The table holds the expected answer of four classifiers per supply type, so a change to one rule
// shows up against every type listed. A clock type is not by itself a large lot: atBloemKlok with
// flag "N" expects false, while atBloemKlokGP expects true with that same flag.
TEST(EABSoort, ClassificationBySupplyType)
{
    struct Geval {
        TAanvoerType type;
        // grotePartij is the expectation for flag "N" only, where the supply type alone decides;
        // the "J" case needs no column because its answer is the same for every row.
        bool klok, grotePartij, planten, bloemen;
    };
    const Geval gevallen[] = {
        {TAanvoerType::atOnbepaald, false, false, false, false},
        {TAanvoerType::atBloemKlok, true, false, false, true},
        {TAanvoerType::atBloemKlokGP, true, true, false, true},
        {TAanvoerType::atPlantenKlok, true, false, true, false},
        {TAanvoerType::atPlantenKlokGP, true, true, true, false},
        {TAanvoerType::atConnect_DIS, false, false, false, false},
        {TAanvoerType::atConnect_BDO, false, false, false, false},
        {TAanvoerType::atVBA_LOG_PLUS, false, false, false, false},
        {TAanvoerType::atGP_Plus_Bloemen, true, true, false, true},
        {TAanvoerType::atGP_Plus_Planten, true, true, true, false},
        {TAanvoerType::atMonster_LOG, false, false, false, false},
        {TAanvoerType::atMonster_BDO, false, false, false, false},
    };
    for (const Geval &g : gevallen) {
        // The EXPECT checks let the loop run on after a failure, so the trace is what tells which
        // supply type a failed line belongs to.
        SCOPED_TRACE(static_cast<int>(g.type));
        EXPECT_EQ(IsKlok(g.type), g.klok);
        EXPECT_EQ(IsGrotePartij(g.type, QStringLiteral("N")), g.grotePartij);
        EXPECT_TRUE(IsGrotePartij(g.type, QStringLiteral("J"))); // the flag makes any note a large lot
        EXPECT_EQ(IsPlanten(g.type), g.planten);
        EXPECT_EQ(IsBloemen(g.type), g.bloemen);
    }
}

// An explicit "J" or "N" overrules the type: "N" on atBloemKlok gives false although that type
// counts as flowers. An empty or unknown flag falls back to the type, so "?" with
// atGP_Plus_Bloemen gives true. The padded "J " is paired with a type that is not flowers, so only
// the flag can make it true.
TEST(EABSoort, CutFlowersFollowTheFlagElseTheSupplyType)
{
    struct Geval {
        const char *vlag;
        TAanvoerType type;
        bool snijbloemen;
    };
    const Geval gevallen[] = {
        {"J", TAanvoerType::atPlantenKlok, true},
        {"N", TAanvoerType::atBloemKlok, false},
        {"", TAanvoerType::atBloemKlok, true},
        {"", TAanvoerType::atPlantenKlok, false},
        {"?", TAanvoerType::atGP_Plus_Bloemen, true},
        {"J ", TAanvoerType::atConnect_DIS, true}, // CHAR padding
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(IsSnijbloemen(QString::fromLatin1(g.vlag), g.type), g.snijbloemen) << g.vlag;
}

TEST(EABSoort, ConnectMessageTypes)
{
    // Each message type has two expectations, because the second argument of IsConnectBerichtType,
    // on the clock or beside it, can change the answer.
    struct Geval {
        TBerichtType type;
        bool opKlok, naastKlok;
    };
    const Geval gevallen[] = {
        {TBerichtType::btOnbepaald, false, false},
        {TBerichtType::btKlok, false, false},
        {TBerichtType::btConnect, true, true},
        {TBerichtType::btxxxVersveilen, false, false},
        {TBerichtType::btIngeleverdeBrief, true, true},
        {TBerichtType::btAdministratiefGeveild, false, false},
        {TBerichtType::btKlokservice, false, true}, // clock service is Connect only beside the clock
        {TBerichtType::btStandaardVerkoop, true, true},
        {TBerichtType::btVVM_Commerciele, false, false},
        {TBerichtType::btVVM_Logistiek, false, false},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.type));
        const Omzetting<bool> opKlok = IsConnectBerichtType(g.type, true);
        const Omzetting<bool> naastKlok = IsConnectBerichtType(g.type, false);
        EXPECT_EQ(opKlok.waarde, g.opKlok);
        EXPECT_EQ(naastKlok.waarde, g.naastKlok);
        // The reason stays empty for every known type, also when the answer is false.
        EXPECT_TRUE(opKlok.reden.isEmpty());
        EXPECT_TRUE(naastKlok.reden.isEmpty());
    }
    // An unrecognised value also gives false, so only the filled reason sets it apart from a known
    // type that is not Connect.
    const Omzetting<bool> onbekend = IsConnectBerichtType(static_cast<TBerichtType>(10), false);
    EXPECT_FALSE(onbekend.waarde);
    EXPECT_EQ(onbekend.reden, QStringLiteral("onbekend BerichtType"));
}

TEST(EABSoort, LettersAndQRCodes)
{
    // The first call is the one that holds; each of the next four changes a single argument of it,
    // which shows that every condition is needed.
    EXPECT_TRUE(IsBDOEenBrief(2, QStringLiteral("J"), 2, QStringLiteral("N")));
    EXPECT_FALSE(IsBDOEenBrief(1, QStringLiteral("J"), 2, QStringLiteral("N")));
    EXPECT_FALSE(IsBDOEenBrief(2, QStringLiteral("N"), 2, QStringLiteral("N")));
    EXPECT_FALSE(IsBDOEenBrief(2, QStringLiteral("J"), 1, QStringLiteral("N")));
    EXPECT_FALSE(IsBDOEenBrief(2, QStringLiteral("J"), 2, QString())); // only an explicit "N"

    struct Geval {
        TVestiging vestiging;
        bool qr;
    };
    const Geval gevallen[] = {
        {TVestiging::vesNaaldwijk, true},  {TVestiging::vesRijnsburg, true}, {TVestiging::vesAalsmeer, true},
        {TVestiging::vesPlantion, true},   {TVestiging::vesBleiswijk, false}, {TVestiging::vesRheinMaas, false},
        {TVestiging::vesAi2, false},       {TVestiging::vesOnbepaald, false},
    };
    // Both booleans must be true and the location must be one of four. The two negative checks run
    // for all locations, so they also cover those that do get a QR code.
    for (const Geval &g : gevallen) {
        EXPECT_EQ(MetQRCode(true, true, g.vestiging), g.qr) << static_cast<int>(g.vestiging);
        EXPECT_FALSE(MetQRCode(false, true, g.vestiging));
        EXPECT_FALSE(MetQRCode(true, false, g.vestiging));
    }

    EXPECT_TRUE(IsDenenveilen(true, TVestiging::vesNaaldwijk, TTransportmiddel::tmDC));
    EXPECT_FALSE(IsDenenveilen(true, TVestiging::vesRijnsburg, TTransportmiddel::tmDC));
    EXPECT_FALSE(IsDenenveilen(true, TVestiging::vesNaaldwijk, TTransportmiddel::tmSTW));
    EXPECT_FALSE(IsDenenveilen(false, TVestiging::vesNaaldwijk, TTransportmiddel::tmDC));
    // For Aalsmeer the last argument must be false; with the other arguments unchanged,
    // FloraHolland is refused.
    EXPECT_TRUE(IsVBADCKlok(TVeiling::Aalsmeer, true, TTransportmiddel::tmDC, false));
    EXPECT_FALSE(IsVBADCKlok(TVeiling::Aalsmeer, true, TTransportmiddel::tmDC, true));
    EXPECT_FALSE(IsVBADCKlok(TVeiling::FloraHolland, true, TTransportmiddel::tmDC, false));
}

TEST(EABSoort, StatusOfANote)
{
    struct Geval {
        // A QVariant keeps "no acknowledgement" apart from code 0: once sent and with nothing
        // sold, null gives status 3 and 0 gives status 4.
        QVariant aperak;
        bool bericht, verzonden;
        int geveild, totaal;
        int status;
    };
    // The rows fix the order of the decisions: no message gives 1, not yet sent gives 2 even with
    // 5 of 10 sold, then sales go before the acknowledgement. So code 3 with 12 of 10 sold gives
    // 9, not 7, and 8 needs the sold and total numbers to be equal. With nothing sold, codes 0 to
    // 3 give 4 to 7, -1 counts as none, and the unknown 7 gives 0.
    const Geval gevallen[] = {
        {QVariant(), false, false, 0, 10, 1},
        {QVariant(), false, true, 10, 10, 1}, // no message: 1 whatever was sold
        {QVariant(), true, false, 0, 10, 2},
        {QVariant(), true, false, 5, 10, 2},
        {QVariant(), true, true, 0, 10, 3},
        {-1, true, true, 0, 10, 3},
        {0, true, true, 0, 10, 4},
        {1, true, true, 0, 10, 5},
        {2, true, true, 0, 10, 6},
        {3, true, true, 0, 10, 7},
        {7, true, true, 0, 10, 0},
        {QVariant(), true, true, 10, 10, 8},
        {QVariant(), true, true, 4, 10, 9},
        {3, true, true, 12, 10, 9},
    };
    for (const Geval &g : gevallen) {
        // The values are passed by position, and the two booleans and the two integers each share
        // a type, so swapping a pair would still compile.
        const int status = BepaalStatus({g.aperak, g.bericht, g.verzonden, g.geveild, g.totaal});
        EXPECT_EQ(status, g.status) << g.aperak.toString().toStdString() << g.bericht << g.verzonden << g.geveild;
    }
    EXPECT_EQ(StatusTekst(3), QStringLiteral("verzonden (onbevestigd)"));
    EXPECT_EQ(StatusTekst(8), QStringLiteral("geveild"));
    // Ten texts match the statuses 0 to 9 that the table above expects; a new status needs its
    // text and this number changed together.
    EXPECT_EQ(StatusTeksten().size(), 10);
}
