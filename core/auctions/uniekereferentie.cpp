/*
 * Joins a moment and the next counter value into one reference.
 */
#include "core/auctions/uniekereferentie.h"

#include "core/helpers/datumtijd.h"
#include "core/database/dm.h"
#include "core/helpers/tekst.h"

namespace core {

QString Get_UniekeReferentie(TDM &dm, const QDateTime &nu)
{
    const DatumTijdDelen delen = Get_DatumTijdDelen(nu);
    // Counter 42 goes in as 0042, keeping the length fixed.
    return delen.datum + delen.uurMinuut + IntToStrNullen(dm.Get_VolgendeTeller(), 4);
}

} // namespace core
