/*
 * Fetches one BERICHT value and turns it into text: a byte array is decoded as Latin-1, other
 * types go through QVariant's own string conversion.
 */
#include "messaging/flowav/ektvannota.h"

#include "platform/database/sqlopdracht.h"

#include <QVariant>

namespace messaging {

QString EKTBerichtVanNota(const QSqlDatabase &db, int eab)
{
    const QVariant waarde = platform::leesWaarde(db, QStringLiteral("select first 1 BERICHT from EKT where EAB = ? order by NUMMER, VOLGNUMMER"), {eab});
    return waarde.typeId() == QMetaType::QByteArray ? QString::fromLatin1(waarde.toByteArray()) : waarde.toString();
}

} // namespace messaging
