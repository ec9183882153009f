/*
 * Joins the date and hour-minute parts of `nu` with a counter value taken from `dm`; within one
 * minute only the counter part can differ.
 */
#include "core/uniekereferentie.h"

#include "core/datumtijd.h"
#include "core/dm.h"
#include "core/tekst.h"

namespace core {

QString Get_UniekeReferentie(TDM &dm, const QDateTime &nu)
{
    const DatumTijdDelen delen = Get_DatumTijdDelen(nu);
    return delen.datum + delen.uurMinuut + IntToStrNullen(dm.Get_VolgendeTeller(), 4);
}

} // namespace core
