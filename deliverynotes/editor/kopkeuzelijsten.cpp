#include "deliverynotes/editor/kopkeuzelijsten.h"

#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

namespace deliverynotes {

namespace {

QList<Codekeuze> codekeuzes(const QString &sql)
{
    QList<Codekeuze> keuzes;
    for (const QSqlRecord &r : platform::leesRijen(sql))
        keuzes.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return keuzes;
}

QList<Rijkeuze> rijkeuzes(const QString &sql)
{
    QList<Rijkeuze> keuzes;
    for (const QSqlRecord &r : platform::leesRijen(sql))
        keuzes.append({r.value(0).toInt(), r.value(1).toString().trimmed()});
    return keuzes;
}

} // namespace

QList<Codekeuze> LocatieKeuzes(Locatiecode code)
{
    const QString veld = code == Locatiecode::Bedrijfscode ? QStringLiteral("BEDRIJFSCODE") : QStringLiteral("EAN_CODE");
    return codekeuzes(QStringLiteral("select OMSCHRIJV, %1 from LOCATIES where coalesce(%1, '') <> '' order by OMSCHRIJV").arg(veld));
}

QList<Codekeuze> TransporteurKeuzes()
{
    return codekeuzes(QStringLiteral("select NAAM, EAN_CODE from TRANSPORT where coalesce(EAN_CODE, '') <> '' order by NAAM"));
}

QList<Codekeuze> IncotermKeuzes()
{
    return codekeuzes(QStringLiteral("select CODE || ' ' || coalesce(OMSCHRIJVING, ''), CODE from INCOTERMS order by NUMMER"));
}

QList<Codekeuze> LandKeuzes()
{
    return codekeuzes(QStringLiteral("select CODE || ' ' || coalesce(OMSCHRIJVING, ''), CODE from ISO_COUNTRYCODES order by CODE"));
}

QList<Codekeuze> KoperGlnKeuzes()
{
    return codekeuzes(QStringLiteral("select NAAM, EAN_CODE from KOPERS where coalesce(EAN_CODE, '') <> '' order by NAAM"));
}

QList<Rijkeuze> Afleverlocaties()
{
    return rijkeuzes(QStringLiteral("select NUMMER, OMSCHRIJV from LOCATIES order by OMSCHRIJV"));
}

QList<Rijkeuze> ZichtbareKopers()
{
    return rijkeuzes(QStringLiteral("select NUMMER, NAAM from KOPERS where ZICHTBAAR = 'J' order by NAAM"));
}

} // namespace deliverynotes
