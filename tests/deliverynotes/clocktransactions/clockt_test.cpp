// The CLOCKT interchange against golden files, byte for byte, and the rules
// of its value formats.
#include "deliverynotes/clocktransactions/clockt.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

QByteArray golden(const char *naam)
{
    QFile f(QStringLiteral(TULVERMARK_DELIVERYNOTES_GOLDEN "/") + QString::fromLatin1(naam));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

EktRegel regel(int volgnummer)
{
    EktRegel r;
    r.NUMMER = 7;
    r.VOLGNUMMER = volgnummer;
    r.KOPERNUMMER = 2417;
    r.VEILINGCODE = 10;
    r.VESTIGING = 2;
    r.BERICHTTYPE = 231;
    r.KWEKERNUMMER = 61234;
    r.PRODUCTCODE = 2731;
    r.STUKS_PER_EENHEID = 50;
    r.AANTAL_EENHEDEN = 12;
    r.TRANSPORTMIDDEL = 1;
    r.TRANSACTIEDATUM = QDateTime(QDate(2026, 12, 15), QTime(6, 30));
    r.TRANSACTIETIJD = r.TRANSACTIEDATUM;
    r.AFLEVERLOCATIE = QStringLiteral("8713783000017");
    r.ZETELNUMMER = QStringLiteral("12");
    r.KLOKNUMMER = QStringLiteral("4");
    r.BRIEF_BARCODE = QStringLiteral("1234567");
    r.BRIEF_BARCODE_VOLGLETTER = QStringLiteral("A");
    r.FUSTCODE = QStringLiteral("533");
    return r;
}

ClocktInvoer invoer(std::vector<EktRegel> regels, std::vector<EktKar> karren)
{
    ClocktInvoer in;
    in.regels = std::move(regels);
    in.karren = std::move(karren);
    in.vestigingGLN = QStringLiteral("8713783000024");
    in.instellingenGLN = QStringLiteral("8712345000005");
    in.programmaID = QStringLiteral("QXP201");
    in.nu = QDateTime(QDate(2026, 12, 14), QTime(23, 50));
    in.referentie = QStringLiteral("26121423500001");
    auto teller = std::make_shared<int>(1);
    in.volgendeTeller = [teller] { return ++*teller; };
    return in;
}

void vergelijk(const ClocktUitkomst &uit, const char *bestand)
{
    ASSERT_TRUE(uit.gelukt) << uit.fout.toStdString();
    EXPECT_EQ(uit.tekst.toLatin1(), golden(bestand)) << bestand << "\n" << uit.tekst.toStdString();
}

} // namespace

// One lot on three trolleys: a line group per trolley with that trolley's
// containers, plates and letter (":A"), or the lot's own letter when the
// trolley has none; no closing block.
TEST(Clockt, EenPartijOpDrieKarren)
{
    EktRegel r = regel(1);
    r.AANTAL_KARREN_LOGISTIEK = 3;
    r.PRIJS_INKOOP = 12.3456;
    r.P01 = QStringLiteral("7");
    r.P02 = QStringLiteral("A1");
    r.K01 = QStringLiteral("5");
    r.SK[0] = QStringLiteral("S20");
    r.S_WAARDE[0] = QStringLiteral("70");
    r.beelden = {QStringLiteral("FOTO1"), QStringLiteral("FOTO2")};
    r.sorteerkoden = {{QStringLiteral("S21"), QStringLiteral("4")}, {QStringLiteral("S22"), QString()}};
    const ClocktUitkomst uit = MaakClockt(invoer({r}, {{20, 4, QStringLiteral("7000001")}, {20, 4, QStringLiteral("7000002")}, {5, 0, {}}}));
    vergelijk(uit, "clockt_een_partij_drie_karren.edi");
    EXPECT_TRUE(uit.waarschuwingen.isEmpty());
}

// Two lots on one trolley: a line group per lot and one closing block with
// the trolley count; texts go through the release character.
TEST(Clockt, TweePartijenOpEenKar)
{
    EktRegel a = regel(1);
    a.AANTAL_KARREN_LOGISTIEK = 1;
    a.VEILINGCODE = 1; // Aalsmeer: V22 is written, even empty
    a.PRIJS_INKOOP = 7;
    a.P01 = QStringLiteral("07");
    a.PRODUCTOMSCHRIJVING_AFWIJKEND = QStringLiteral("Roos 'Avalanche+' wit: 60cm");
    a.ORDERNUMMER_KOPER = QStringLiteral("PO'17");
    EktRegel b = regel(2);
    b.AANTAL_KARREN_LOGISTIEK = 1;
    b.VEILINGCODE = 1;
    b.PRIJS_INKOOP = 0.25;
    b.P01 = QStringLiteral("007");
    b.KWALITEIT = QStringLiteral("A1");
    b.TABLEAUS_COMMERCIEEL = 2;
    b.TABLEAUS_LOGISTIEK = 3;
    b.LOGISTIEK_MIDDEL_TABLEAUS = 19;
    vergelijk(MaakClockt(invoer({a, b}, {{24, 2, QStringLiteral("7000001")}})), "clockt_twee_partijen_een_kar.edi");
}

// Two lots and two trolleys cannot be told apart: a failure, no text.
TEST(Clockt, TweePartijenOpTweeKarrenIsEenFout)
{
    EktRegel a = regel(1);
    a.AANTAL_KARREN_LOGISTIEK = 2;
    const ClocktUitkomst uit = MaakClockt(invoer({a, regel(2)}, {{10, 0, {}}, {10, 0, {}}}));
    EXPECT_FALSE(uit.gelukt);
    EXPECT_TRUE(uit.tekst.isEmpty());
    EXPECT_EQ(uit.fout, QStringLiteral("Meerdere partijen en meerdere karren : EKT maken is niet mogelijk. Pas de gegevens aan. "
                                       "Maak bv 2 aparte EAB's "));
}

// A trolley count that does not match the trolleys is no trolley mode; an
// empty trolley in trolley mode is told.
TEST(Clockt, KarmodusAlleenBijPassendAantalKarren)
{
    EktRegel r = regel(1);
    r.AANTAL_KARREN_LOGISTIEK = 2;
    const ClocktUitkomst zonder = MaakClockt(invoer({r}, {{10, 0, {}}}));
    ASSERT_TRUE(zonder.gelukt);
    EXPECT_TRUE(zonder.tekst.contains(QStringLiteral("EQN+2:2'")));
    const ClocktUitkomst met = MaakClockt(invoer({r}, {{10, 0, {}}, {0, 0, {}}}));
    ASSERT_TRUE(met.gelukt);
    EXPECT_EQ(met.tekst.count(QStringLiteral("LIN+++")), 2);
    EXPECT_EQ(met.waarschuwingen, QStringList{QStringLiteral("Aantal Fusten van kar 2 is 0 ! Controleer de gegevens !")});
}

TEST(Clockt, PrijsInDuizendsten)
{
    const std::pair<double, const char *> gevallen[] = {
        {7, "7.000"}, {0.25, "0.250"}, {12.3456, "12.346"}, {0, "0.000"}, {1234.5, "1234.500"}};
    for (const auto &[prijs, verwacht] : gevallen)
        EXPECT_EQ(ClocktPrijs(prijs), QString::fromLatin1(verwacht)) << prijs;
}

TEST(Clockt, PositieAlleenAlsCijfers)
{
    const std::pair<const char *, const char *> gevallen[] = {
        {"7", "007"}, {"07", "007"}, {"007", "007"}, {" 12 ", "012"}, {"0", "000"}, {"A1", ""}, {"", ""}, {"1A", ""}};
    for (const auto &[waarde, verwacht] : gevallen)
        EXPECT_EQ(ClocktPositie(QString::fromLatin1(waarde)), QString::fromLatin1(verwacht)) << waarde;
}

// UNT counts UNH to UNT inclusive; the sender line falls back to the fixed
// GLN when the settings hold none.
TEST(Clockt, TrailerEnAfzender)
{
    const ClocktUitkomst uit = MaakClockt(invoer({regel(1)}, {}));
    ASSERT_TRUE(uit.gelukt);
    const QStringList regels = uit.tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const qsizetype unh = regels.indexOf(QStringLiteral("UNH+1+CLOCKT:003:007:EF'"));
    ASSERT_EQ(unh, 1);
    EXPECT_EQ(regels.at(regels.size() - 2), QStringLiteral("UNT+%1+1'").arg(regels.size() - 2 - unh + 1));
    EXPECT_EQ(regels.last(), QStringLiteral("UNZ+1+26121423500001'"));
    EXPECT_TRUE(regels.contains(QStringLiteral("NAD+SE+") + EKT_AFZENDER_STANDAARD + QStringLiteral(":160:9'")));
}
