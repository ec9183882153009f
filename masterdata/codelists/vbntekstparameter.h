#pragma once
// How a text value enters a statement on the code lists. Firebird gives a
// parameter the type of the column it meets, so a value longer than that
// column (a malformed GLN, a long search text) would make the statement fail
// instead of simply not matching; the parameter is therefore declared wide.
#include <QString>

namespace masterdata {

// "cast(? as varchar(8191))", or with a name "cast(:naam as varchar(8191))".
inline QString TekstParameter(const QString &naam = {})
{
    return QStringLiteral("cast(%1 as varchar(8191))").arg(naam.isEmpty() ? QStringLiteral("?") : QLatin1Char(':') + naam);
}

} // namespace masterdata
