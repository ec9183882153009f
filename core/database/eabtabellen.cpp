/*
 * Builds the delete statements as text and runs none of them. The condition is pasted into
 * subselects that find the lots, trolleys and letters of the chosen notes, so rows that refer to
 * those must go while their parents still exist.
 */
#include "core/database/eabtabellen.h"

namespace core {

QStringList PartijRijenVerwijderOpdrachten(const QString &partijen)
{
    QStringList sql;
    for (const char *tabel : {"EAB_PARTIJ_SORTEERKODEN", "EAB_PARTIJ_BEELDEN", "EAB_PARTIJ_BRIEF"})
        sql << QStringLiteral("delete from %1 where PARTIJ in (%2)").arg(QLatin1String(tabel), partijen);
    return sql;
}

QStringList EABVerwijderOpdrachten(const QString &eabVoorwaarde)
{
    // With "= 12" the trolley subselect becomes "select NUMMER from KARREN where EAB = 12".
    const QString vanEAB = QStringLiteral("where EAB ") + eabVoorwaarde;
    const QString karren = QStringLiteral("select NUMMER from KARREN ") + vanEAB;
    const QString brieven = QStringLiteral("select NUMMER from BRIEVEN ") + vanEAB;
    // EAB comes last because the condition may itself select from EAB, and the earlier statements
    // still need those rows to find their own.
    return PartijRijenVerwijderOpdrachten(QStringLiteral("select NUMMER from EAB_PARTIJEN ") + vanEAB)
           + QStringList{
               QStringLiteral("delete from EAB_PARTIJ_BRIEF where BRIEF in (%1)").arg(brieven),
               QStringLiteral("delete from EAB_KAR_BRIEF where KAR in (%1) or BRIEF in (%2)").arg(karren, brieven),
               QStringLiteral("delete from KARREN ") + vanEAB,
               QStringLiteral("delete from BRIEVEN ") + vanEAB,
               QStringLiteral("delete from EAB_MONSTERKAR_BEELDEN ") + vanEAB,
               QStringLiteral("delete from EAB_PARTIJEN ") + vanEAB,
               QStringLiteral("delete from EAB where NUMMER ") + eabVoorwaarde,
           };
}

} // namespace core
