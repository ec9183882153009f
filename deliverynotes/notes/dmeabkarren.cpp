// TDM_EAB: the trolleys, letters and lots of a note: their barcodes, counts
// and sums, and the rows that link letters to trolleys and lots.
#include "deliverynotes/notes/dmeab.h"

#include "deliverynotes/notes/eabsoort.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::leesWaarde;

namespace {

// The first letter of the note whose kind is `soort` or, when given, `ofSoort`.
QString eersteBarcodeVanSoort(int eab, int soort, int ofSoort = -1)
{
    return leesWaarde(QStringLiteral("select first 1 BARCODE from BRIEVEN where EAB = ? and BRIEFSOORT in (?, ?) order by NUMMER"),
                      {eab, soort, ofSoort == -1 ? soort : ofSoort})
        .toString();
}

} // namespace

QString TDM_EAB::GetKarBarcode(int kar)
{
    return leesWaarde(QStringLiteral("Select barcode from BRIEVEN where nummer=(Select FIRST 1 Brief from EAB_KAR_BRIEF where KAR=? order by nummer)"),
                      {kar})
        .toString();
}

QString TDM_EAB::GetVolgpartijBarcode(int eab)
{
    return eersteBarcodeVanSoort(eabOfHuidige(eab), core::BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF);
}

QString TDM_EAB::GetVerzamelbriefBarcode(int eab)
{
    return eersteBarcodeVanSoort(eabOfHuidige(eab), core::BRIEFSOORT_MONSTER_VBA_VV);
}

QString TDM_EAB::GetMonsterbriefBarcode(int eab)
{
    return eersteBarcodeVanSoort(eabOfHuidige(eab), core::BRIEFSOORT_MONSTER_ENKELE_KAR, core::BRIEFSOORT_MONSTER_GP_MOEDERBRIEF);
}

int TDM_EAB::GetKarVanBrief(int brief)
{
    return leesWaarde(QStringLiteral("select first 1 KAR from EAB_KAR_BRIEF where BRIEF = ? order by NUMMER"), {brief}).toInt();
}

int TDM_EAB::GetAantalFustenVanKar(int kar)
{
    return leesWaarde(QStringLiteral("select AANTALFUSTEN from KARREN where NUMMER = ?"), {kar}).toInt();
}

int TDM_EAB::GetAantalFustenVanBrief(int brief)
{
    if (getal("AANTALKARREN") > 1 && IsJa(veld("IEDERE_KAR_EEN_BRIEF")))
        return cdsKarren->active() && !cdsKarren->isEmpty() ? cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger() : 0;
    return leesWaarde(QStringLiteral("select sum(FUST_AANTAL) from EAB_PARTIJEN where NUMMER in "
                                     "(select PARTIJ from EAB_PARTIJ_BRIEF where BRIEF = ?)"),
                      {brief})
        .toInt();
}

TDM_EAB::Sorteerkode5en6 TDM_EAB::GetSorteerkode5en6(int partij)
{
    const auto opPositie = [partij](int positie, const char *kolom) {
        return leesWaarde(QStringLiteral("select %1 from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? and VOLGNUMMER = ?").arg(QLatin1String(kolom)),
                          {partij, positie})
            .toString();
    };
    return {opPositie(5, "SORTEERKODE"), opPositie(5, "WAARDE"), opPositie(6, "SORTEERKODE"), opPositie(6, "WAARDE")};
}

// A sum or count over the current note's trolleys that meet `conditie`, a
// fixed fragment whose placeholders take `waarden`.
int TDM_EAB::somOverKarren(const QString &kolom, const QString &conditie, const QVariantList &waarden)
{
    return leesWaarde(QStringLiteral("select %1 from KARREN where EAB = ? and (%2)").arg(kolom, conditie), QVariantList{HuidigeEAB()} + waarden)
        .toInt();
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
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT in ('V', 'v')"));
}

int TDM_EAB::AantalPlatenEersteVolgpartijkar()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT = 'V'"));
}

int TDM_EAB::FustenEersteVolgpartijkar()
{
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
    const int fusten = cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger();
    return somOverKarren(QStringLiteral("count(NUMMER)"), QStringLiteral("AANTALFUSTEN = ?"), {fusten});
}

void TDM_EAB::KoppelKarBrief(int kar, int brief)
{
    platform::voerUit(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (?, ?)"), {kar, brief});
}

void TDM_EAB::KoppelEersteKarBrief(int eab, int brief)
{
    platform::voerUit(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, cast(? as integer) from KARREN "
                                     "where EAB = ? and VOLGNUMMER = 1 order by NUMMER desc"),
                      {brief, eab});
}

void TDM_EAB::KoppelMonsterkarBrief(int eab, int brief)
{
    platform::voerUit(QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, cast(? as integer) from KARREN "
                                     "where EAB = ? and SOORT = 'M' order by NUMMER desc"),
                      {brief, eab});
}

void TDM_EAB::KoppelPartijBrief(int partij, int brief)
{
    platform::voerUit(QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (?, ?)"), {partij, brief});
}

} // namespace deliverynotes
