/*
 * Gives the message stores their statement calls by forwarding to the delivery-note module, and
 * turns empty values into NULLs for binding.
 */
#include "messaging/berichtsql.h"

#include "core/datumtijd.h"
#include "deliverynotes/gebondensql.h"

#include <QDateTime>

namespace messaging {

// The delivery-note module's bound statements serve the message stores too.
int voerUit(const QString &sql, const QVariantList &waarden)
{
    return deliverynotes::VoerUitGebonden(sql, waarden);
}

QVariant leesWaarde(const QString &sql, const QVariantList &waarden)
{
    return deliverynotes::LeesGebonden(sql, waarden);
}

QVariant tekstOfNull(const QString &waarde)
{
    return deliverynotes::TekstOfNull(waarde);
}

QVariant getalOfNull(int waarde)
{
    // The null keeps its Int type, so the bound parameter is a typed NULL; 0 itself can therefore
    // not be stored through this function.
    return waarde == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(waarde);
}

QVariant datumOfNull(const QDateTime &waarde)
{
    if (!waarde.isValid() || core::IsNulDatumTijd(waarde))
        return QVariant(QMetaType(QMetaType::QDateTime));
    return waarde;
}

} // namespace messaging
