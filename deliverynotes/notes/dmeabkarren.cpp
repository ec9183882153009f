// The trolleys and letters of the current note: their barcodes, counts and
// sums, and the rows that link letters to trolleys and lots.
#include "deliverynotes/notes/dmeabkarren.h"

#include "deliverynotes/notes/dmeab.h"

#include "deliverynotes/notes/eabsoort.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::leesWaarde;

namespace {

// The first letter of the note whose kind is `soort` or, when given, `ofSoort`.
QString eersteBarcodeVanSoort(const QSqlDatabase &db, int eab, int soort, int ofSoort = -1)
{
    // Without a second kind the first is bound twice: kind 3 alone becomes "in (3, 3)", so one
    // statement serves both cases.
    return leesWaarde(db, QStringLiteral("select first 1 BARCODE from BRIEVEN where EAB = ? and BRIEFSOORT in (?, ?) order by NUMMER"),
                      {eab, soort, ofSoort == -1 ? soort : ofSoort})
        .toString();
}

// Trims but keeps the case, since 'V' and 'v' are different kinds of trolley.
QString karSoort(const QSqlDatabase &db, int kar)
{
    return leesWaarde(db, QStringLiteral("Select first 1 SOORT from KARREN where nummer=?"), {kar}).toString().trimmed();
}

} // namespace

// Datasets and connection are reached through the note module at each call, so results follow its
// current note and current trolley row.
EABKarren::EABKarren(TDM_EAB &nota)
    : m_nota(nota)
{
}

// Empty when the dataset is closed or has no rows, so the kind checks on the current trolley then
// answer false. The value is not trimmed; callers do that.
QString EABKarren::huidigeKarSoort() const
{
    const platform::Dataset *karren = m_nota.cdsKarren;
    return karren->active() && !karren->isEmpty() ? karren->fieldByName(QStringLiteral("SOORT")).asString() : QString();
}

// -1 stands for the current row of cdsKarren; another number is looked up in the KARREN table.
bool EABKarren::IsMonsterkar(int kar)
{
    if (kar == -1)
        return huidigeKarSoort().trimmed().toUpper() == QStringLiteral("M");
    return karSoort(m_nota.sqlConn(), kar) == QStringLiteral("M");
}

// Compared without changing case: 'V' is the first follow-up trolley, and 'v' must not match. -1
// again means the current row.
bool EABKarren::IsVolgpartijEersteKar(int kar)
{
    const QString soort = kar == -1 ? huidigeKarSoort() : karSoort(m_nota.sqlConn(), kar);
    return soort.trimmed() == QStringLiteral("V");
}

bool EABKarren::IsVolgpartijBriefsoort(int briefsoort)
{
    return briefsoort == core::BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF || briefsoort == core::BRIEFSOORT_VOLGPARTIJ_VOLGBRIEF;
}

// A trolley can be linked to several letters; the link with the lowest NUMMER decides.
QString EABKarren::GetKarBarcode(int kar)
{
    return leesWaarde(m_nota.sqlConn(), QStringLiteral("Select barcode from BRIEVEN where nummer=(Select FIRST 1 Brief from EAB_KAR_BRIEF where KAR=? order by nummer)"),
                      {kar})
        .toString();
}

QString EABKarren::GetVolgpartijBarcode(int eab)
{
    return eersteBarcodeVanSoort(m_nota.sqlConn(), m_nota.eabOfHuidige(eab), core::BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF);
}

// The letter looked for is the one of kind BRIEFSOORT_MONSTER_VBA_VV.
QString EABKarren::GetVerzamelbriefBarcode(int eab)
{
    return eersteBarcodeVanSoort(m_nota.sqlConn(), m_nota.eabOfHuidige(eab), core::BRIEFSOORT_MONSTER_VBA_VV);
}

// Accepts either of two kinds; if a note has both, the letter with the lowest NUMMER is given.
QString EABKarren::GetMonsterbriefBarcode(int eab)
{
    return eersteBarcodeVanSoort(m_nota.sqlConn(), m_nota.eabOfHuidige(eab), core::BRIEFSOORT_MONSTER_ENKELE_KAR, core::BRIEFSOORT_MONSTER_GP_MOEDERBRIEF);
}

// The reverse of the lookup in GetKarBarcode, over the same link table and with the same choice of
// the lowest link.
int EABKarren::GetKarVanBrief(int brief)
{
    return leesWaarde(m_nota.sqlConn(), QStringLiteral("select first 1 KAR from EAB_KAR_BRIEF where BRIEF = ? order by NUMMER"), {brief}).toInt();
}

int EABKarren::GetAantalFustenVanKar(int kar)
{
    return leesWaarde(m_nota.sqlConn(), QStringLiteral("select AANTALFUSTEN from KARREN where NUMMER = ?"), {kar}).toInt();
}

// Has two sources. When a note of several trolleys has a letter for each, the count is that of the
// current row of cdsKarren and `brief` is not looked at, so the caller must first stand on the
// letter's trolley. Otherwise the lots linked to the letter are added up. That sum would not do
// for the first case: a lot of 40 crates linked to two letters counts as 40 on both.
int EABKarren::GetAantalFustenVanBrief(int brief)
{
    const platform::Dataset *eab = m_nota.cdsEAB;
    if (eab->active() && eab->fieldByName(QStringLiteral("AANTALKARREN")).asInteger() > 1
        && IsJa(eab->fieldByName(QStringLiteral("IEDERE_KAR_EEN_BRIEF")).asString()))
        return m_nota.cdsKarren->active() && !m_nota.cdsKarren->isEmpty() ? m_nota.cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger() : 0;
    // The "in" counts a lot once, even if it is linked to the letter twice.
    return leesWaarde(m_nota.sqlConn(), QStringLiteral("select sum(FUST_AANTAL) from EAB_PARTIJEN where NUMMER in "
                                                       "(select PARTIJ from EAB_PARTIJ_BRIEF where BRIEF = ?)"),
                      {brief})
        .toInt();
}

// A sum or count over the current note's trolleys that meet `conditie`, a
// fixed fragment whose placeholders take `waarden`.
int EABKarren::somOverKarren(const QString &kolom, const QString &conditie, const QVariantList &waarden)
{
    // The brackets around %2 matter: a condition with "or" would otherwise escape the test on EAB
    // and count trolleys of other notes. The note number is bound first because its placeholder
    // comes first.
    return leesWaarde(m_nota.sqlConn(), QStringLiteral("select %1 from KARREN where EAB = ? and (%2)").arg(kolom, conditie), QVariantList{m_nota.HuidigeEAB()} + waarden)
        .toInt();
}

namespace {

const QString monsterkar = QStringLiteral("upper(SOORT) = 'M'");

} // namespace

int EABKarren::AantalMonsterkarren()
{
    return somOverKarren(QStringLiteral("count(NUMMER)"), monsterkar);
}

// The null test is needed because "<> 'M'" is not true for null. Trolleys M, m, V and null give 2
// here and 2 in AantalMonsterkarren, together the whole note.
int EABKarren::AantalKarrenZonderMonsterkar()
{
    return somOverKarren(QStringLiteral("count(NUMMER)"), QStringLiteral("upper(SOORT) <> 'M' or SOORT is null"));
}

int EABKarren::AantalFustenMonsterkarren()
{
    return somOverKarren(QStringLiteral("sum(AANTALFUSTEN)"), monsterkar);
}

int EABKarren::AantalPlatenMonsterkarren()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), monsterkar);
}

// Takes the first follow-up trolley and the later ones: a 'V' with 3 plates and two 'v' with 5
// each give 13, where AantalPlatenEersteVolgpartijkar gives 3.
int EABKarren::AantalPlatenVolgpartijkarren()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT in ('V', 'v')"));
}

int EABKarren::AantalPlatenEersteVolgpartijkar()
{
    return somOverKarren(QStringLiteral("sum(AANTALPLATEN)"), QStringLiteral("SOORT = 'V'"));
}

// Reads one trolley instead of a sum. There is no order, so the answer is only definite while the
// note has a single 'V' trolley.
int EABKarren::FustenEersteVolgpartijkar()
{
    return somOverKarren(QStringLiteral("first 1 AANTALFUSTEN"), QStringLiteral("SOORT = 'V'"));
}

// Lower case 'r' only; as above, this counts on one such trolley per note.
int EABKarren::FustenRestkar()
{
    return somOverKarren(QStringLiteral("first 1 AANTALFUSTEN"), QStringLiteral("SOORT = 'r'"));
}

int EABKarren::PlatenRestkar()
{
    return somOverKarren(QStringLiteral("first 1 AANTALPLATEN"), QStringLiteral("SOORT = 'r'"));
}

// The number to compare with comes from the current row, the count from the table. On a trolley of
// 40 among 40, 40 and 25 the answer is 2, itself included.
int EABKarren::AantalKarrenMetZelfdeFusten()
{
    if (!m_nota.cdsKarren->active() || m_nota.cdsKarren->isEmpty())
        return 0;
    const int fusten = m_nota.cdsKarren->fieldByName(QStringLiteral("AANTALFUSTEN")).asInteger();
    return somOverKarren(QStringLiteral("count(NUMMER)"), QStringLiteral("AANTALFUSTEN = ?"), {fusten});
}

// A plain insert without a check for an existing link, so calling it twice asks for two rows.
void EABKarren::KoppelKarBrief(int kar, int brief)
{
    platform::voerUit(m_nota.sqlConn(), QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (?, ?)"), {kar, brief});
}

// Finds the trolley and links it in one statement; if the note has no trolley with VOLGNUMMER 1,
// nothing is inserted and nothing is reported. If there are more, the highest NUMMER is taken. The
// cast gives the placeholder in the select list a type, and `brief` is bound first because it
// stands first.
void EABKarren::KoppelEersteKarBrief(int eab, int brief)
{
    platform::voerUit(m_nota.sqlConn(), QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, cast(? as integer) from KARREN "
                                                       "where EAB = ? and VOLGNUMMER = 1 order by NUMMER desc"),
                      {brief, eab});
}

// Works as KoppelEersteKarBrief does, but picks the trolley by kind, upper case 'M' only.
void EABKarren::KoppelMonsterkarBrief(int eab, int brief)
{
    platform::voerUit(m_nota.sqlConn(), QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) select first 1 NUMMER, cast(? as integer) from KARREN "
                                                       "where EAB = ? and SOORT = 'M' order by NUMMER desc"),
                      {brief, eab});
}

// These links are what GetAantalFustenVanBrief adds up, so a lot that is not linked is missing
// from its letter's crate count.
void EABKarren::KoppelPartijBrief(int partij, int brief)
{
    platform::voerUit(m_nota.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (?, ?)"), {partij, brief});
}

} // namespace deliverynotes
