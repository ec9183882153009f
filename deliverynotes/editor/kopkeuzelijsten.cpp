/*
 * Reads the header's pick lists from the master tables, running a query on each call and keeping
 * nothing. Lists that store a code go through codekeuzes, lists that store a row number through
 * rijkeuzes; both rely on the column order of the select they are given.
 */
#include "deliverynotes/editor/kopkeuzelijsten.h"

#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

namespace deliverynotes {

namespace {

// `sql` selects the text shown, then the code.
QList<masterdata::CodeKeuze> codekeuzes(const QSqlDatabase &db, const QString &sql)
{
    // The select gives text then code, but a choice is built as code then text, hence column 1
    // before column 0.
    QList<masterdata::CodeKeuze> keuzes;
    for (const QSqlRecord &r : platform::leesRijen(db, sql))
        keuzes.append({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
    return keuzes;
}

// Here the number comes first in the select and the name second, the reverse of codekeuzes.
QList<Rijkeuze> rijkeuzes(const QSqlDatabase &db, const QString &sql)
{
    QList<Rijkeuze> keuzes;
    for (const QSqlRecord &r : platform::leesRijen(db, sql))
        keuzes.append({r.value(0).toInt(), r.value(1).toString().trimmed()});
    return keuzes;
}

} // namespace

QList<masterdata::CodeKeuze> LocatieKeuzes(const QSqlDatabase &db, Locatiecode code)
{
    const QString veld = code == Locatiecode::Bedrijfscode ? QStringLiteral("BEDRIJFSCODE") : QStringLiteral("EAN_CODE");
    // The one argument fills both %1 places, so the column stored is also the one that must not be
    // empty.
    return codekeuzes(db, QStringLiteral("select OMSCHRIJV, %1 from LOCATIES where coalesce(%1, '') <> '' order by OMSCHRIJV").arg(veld));
}

QList<masterdata::CodeKeuze> TransporteurKeuzes(const QSqlDatabase &db)
{
    return codekeuzes(db, QStringLiteral("select NAAM, EAN_CODE from TRANSPORT where coalesce(EAN_CODE, '') <> '' order by NAAM"));
}

QList<masterdata::CodeKeuze> IncotermKeuzes(const QSqlDatabase &db)
{
    // In SQL, joining text to null gives null; coalesce keeps the code visible when the
    // description is missing.
    return codekeuzes(db, QStringLiteral("select CODE || ' ' || coalesce(OMSCHRIJVING, ''), CODE from INCOTERMS order by NUMMER"));
}

QList<masterdata::CodeKeuze> LandKeuzes(const QSqlDatabase &db)
{
    return codekeuzes(db, QStringLiteral("select CODE || ' ' || coalesce(OMSCHRIJVING, ''), CODE from ISO_COUNTRYCODES order by CODE"));
}

QList<masterdata::CodeKeuze> KoperGlnKeuzes(const QSqlDatabase &db)
{
    return codekeuzes(db, QStringLiteral("select NAAM, EAN_CODE from KOPERS where coalesce(EAN_CODE, '') <> '' order by NAAM"));
}

QList<Rijkeuze> Afleverlocaties(const QSqlDatabase &db)
{
    // No filter on EAN_CODE: this list stores the row number, so a location without a code can be
    // chosen too.
    return rijkeuzes(db, QStringLiteral("select NUMMER, OMSCHRIJV from LOCATIES order by OMSCHRIJV"));
}

QList<Rijkeuze> ZichtbareKopers(const QSqlDatabase &db)
{
    return rijkeuzes(db, QStringLiteral("select NUMMER, NAAM from KOPERS where ZICHTBAAR = 'J' order by NAAM"));
}

} // namespace deliverynotes
