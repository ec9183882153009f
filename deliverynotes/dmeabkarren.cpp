// TDM_EAB: the trolleys, letters and lots of a note: their barcodes, counts
// and sums, and the rows that link letters to trolleys and lots.
#include "deliverynotes/dmeab.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "deliverynotes/eabsoort.h"

namespace deliverynotes {

using core::DM;
using core::IntToSQL;

namespace {

// The letter with the lowest NUMMER wins when several match. The kinds are pasted into the SQL as
// a list, so callers build them from the numeric constants.
QString eersteBarcodeVanSoort(int eab, const QString &briefsoorten)
{
    return DM->Get_StrValue(QStringLiteral("select first 1 BARCODE from BRIEVEN where EAB = %1 and BRIEFSOORT in (%2) order by NUMMER")
                                .arg(IntToSQL(eab), briefsoorten));
}

} // namespace

QString TDM_EAB::GetKarBarcode(int kar)
{
    // A trolley can be linked to several letters; the link row with the lowest number decides
    // which barcode is given.
    return DM->Get_StrValue(QStringLiteral("Select barcode from BRIEVEN where nummer=(Select FIRST 1 Brief from EAB_KAR_BRIEF where KAR=%1 order by nummer)")
                                .arg(IntToSQL(kar)));
}

QString TDM_EAB::GetVolgpartijBarcode(int eab)
{
    return eersteBarcodeVanSoort(eabOfHuidige(eab), QString::number(core::BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF));
}

QString TDM_EAB::GetVerzamelbriefBarcode(int eab)
{
    return eersteBarcodeVanSoort(eabOfHuidige(eab), QString::number(core::BRIEFSOORT_MONSTER_VBA_VV));
}

QString TDM_EAB::GetMonsterbriefBarcode(int eab)
{
    // Both kinds go into one list, so whichever of the two letters has the lowest NUMMER supplies
    // the code.
    return eersteBarcodeVanSoort(eabOfHuidige(eab), QStringLiteral("%1, %2").arg(core::BRIEFSOORT_MONSTER_ENKELE_KAR)
                                                        .arg(core::BRIEFSOORT_MONSTER_GP_MOEDERBRIEF));
}

int TDM_EAB::GetKarVanBrief(int brief)
{
    // The reverse of the lookup in GetKarBarcode, with the same rule: the lowest link row decides.
    return DM->Get_IntValue(QStringLiteral("select first 1 KAR from EAB_KAR_BRIEF where BRIEF = %1 order by NUMMER").arg(IntToSQL(brief)));
}

int TDM_EAB::GetAantalFustenVanKar(int kar)
{
    return DM->Get_IntValue(QStringLiteral("select AANTALFUSTEN from KARREN where NUMMER = %1").arg(IntToSQL(kar)));
}

int TDM_EAB::GetAantalFustenVanBrief(int brief)
{
    // With one letter per trolley the count is that of the trolley row cdsKarren stands on, so the
    // caller must have placed it on the trolley of this letter; the letter number itself is not
    // used here.
    if (getal("AANTALKARREN") > 1 && IsJa(veld("IEDERE_KAR_EEN_BRIEF")))
        return cdsKarren->active() && !cdsKarren->isEmpty() ? cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger() : 0;
    // Otherwise the crates of the linked lots are added up. Because the links are tested with
    // "in", a lot linked twice to the letter still counts once.
    return DM->Get_IntValue(QStringLiteral("select sum(FUST_AANTAL) from EAB_PARTIJEN where NUMMER in "
                                           "(select PARTIJ from EAB_PARTIJ_BRIEF where BRIEF = %1)")
                                .arg(IntToSQL(brief)));
}

TDM_EAB::Sorteerkode5en6 TDM_EAB::GetSorteerkode5en6(int partij)
{
    // Positions 5 and 6 are separate rows in EAB_PARTIJ_SORTEERKODEN, found by VOLGNUMMER, so a
    // lot may have one without the other.
    const auto opPositie = [partij](int positie, const char *kolom) {
        return DM->Get_StrValue(QStringLiteral("select %1 from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %2 and VOLGNUMMER = %3")
                                    .arg(QLatin1String(kolom), IntToSQL(partij), IntToSQL(positie)));
    };
    // The order of these four values must follow the member order of Sorteerkode5en6.
    return {opPositie(5, "SORTEERKODE"), opPositie(5, "WAARDE"), opPositie(6, "SORTEERKODE"), opPositie(6, "WAARDE")};
}

// A sum or count over the current note's trolleys that meet `conditie`.
int TDM_EAB::somOverKarren(const QString &kolom, const QString &conditie)
{
    // The brackets keep a condition with "or" inside the note's own trolleys: without them "or
    // SOORT is null" would count trolleys of other notes too. Both arguments are pasted in as SQL,
    // so they must come from code, not from typed text.
    return DM->Get_IntValue(QStringLiteral("select %1 from KARREN where EAB = %2 and (%3)").arg(kolom, IntToSQL(HuidigeEAB()), conditie));
}

namespace {

const QString monsterkar = QStringLiteral("upper(SOORT) = 'M'");

} // namespace

int TDM_EAB::AantalMonsterkarren()
{
    return somOverKarren(QStringLiteral("count(NUMMER)"), monsterkar);
}

int TDM_EAB::AantalKarrenZonderMonsterkar()
{
    // The null test is needed because in SQL a null SOORT compared with 'M' is neither true nor
    // false, and such a trolley would drop out of the count.
    return somOverKarren(QStringLiteral("count(NUMMER)"), QStringLiteral("upper(SOORT) <> 'M' or SOORT is null"));
}

int TDM_EAB::AantalFustenMonsterkarren()
{
    return somOverKarren(QStringLiteral("sum(AANTALFUSTEN)"), monsterkar);
}

int TDM_EAB::AantalPlatenMonsterkarren()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), monsterkar);
}

int TDM_EAB::AantalPlatenVolgpartijkarren()
{
    // Letter case matters here: capital 'V' alone is what the methods for the first Volgpartij
    // trolley look for, while this sum also takes the lower case 'v'.
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT in ('V', 'v')"));
}

int TDM_EAB::AantalPlatenEersteVolgpartijkar()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT = 'V'"));
}

int TDM_EAB::FustenEersteVolgpartijkar()
{
    // The column text lands directly after "select", so it can also carry "first 1" and read a
    // single trolley's value in place of a sum.
    return somOverKarren(QStringLiteral("first 1 AANTALFUSTEN"), QStringLiteral("SOORT = 'V'"));
}

int TDM_EAB::FustenRestkar()
{
    return somOverKarren(QStringLiteral("first 1 AANTALFUSTEN"), QStringLiteral("SOORT = 'r'"));
}

int TDM_EAB::PlatenRestkar()
{
    return somOverKarren(QStringLiteral("first 1 AANTALPLATEN"), QStringLiteral("SOORT = 'r'"));
}

int TDM_EAB::AantalKarrenMetZelfdeFusten()
{
    if (!cdsKarren->active() || cdsKarren->isEmpty())
        return 0;
    // Compares with the trolley cdsKarren stands on, which counts itself: with trolleys of 40, 40
    // and 36 crates and the current one at 40, the result is 2.
    const int fusten = cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger();
    return somOverKarren(QStringLiteral("count(NUMMER)"), QStringLiteral("AANTALFUSTEN = ") + IntToSQL(fusten));
}

void TDM_EAB::KoppelKarBrief(int kar, int brief)
{
    DM->ExecSQL(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (%1, %2)").arg(IntToSQL(kar), IntToSQL(brief)));
}

void TDM_EAB::KoppelEersteKarBrief(int eab, int brief)
{
    // The insert takes its row from a select, so a note without a trolley numbered 1 gets no link
    // and raises no error. If there are several, the one with the highest NUMMER, the latest
    // drawn, is linked.
    DM->ExecSQL(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, %1 from KARREN "
                               "where EAB = %2 and VOLGNUMMER = 1 order by NUMMER desc")
                    .arg(IntToSQL(brief), IntToSQL(eab)));
}

void TDM_EAB::KoppelMonsterkarBrief(int eab, int brief)
{
    // Works like KoppelEersteKarBrief, but picks the trolley by its kind; no trolley of kind 'M'
    // means no link.
    DM->ExecSQL(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, %1 from KARREN "
                               "where EAB = %2 and SOORT = 'M' order by NUMMER desc")
                    .arg(IntToSQL(brief), IntToSQL(eab)));
}

void TDM_EAB::KoppelPartijBrief(int partij, int brief)
{
    DM->ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (%1, %2)").arg(IntToSQL(partij), IntToSQL(brief)));
}

} // namespace deliverynotes
