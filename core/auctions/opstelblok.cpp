// Adding a set-up block (see opstelblok.h).
#include "core/auctions/opstelblok.h"

#include "core/database/dm.h"
#include "platform/database/sqlopdracht.h"

namespace core {

int NieuwOpstelblok(TDM &dm, int blok, const QString &produkten, const QString &volgletter, int vestiging)
{
    platform::Dataset *ds = dm.cdsOpstelblok;
    const int nummer = dm.NextNumber(QStringLiteral("OPSTELBLOK"));
    ds->append();
    ds->fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
    ds->fieldByName(QStringLiteral("OPSTELBLOK")).setAsInteger(blok);
    ds->fieldByName(QStringLiteral("VOLGLETTER")).setAsString(volgletter);
    ds->fieldByName(QStringLiteral("PRODUKTEN")).setAsString(produkten);
    ds->fieldByName(QStringLiteral("VESTIGING")).setAsInteger(vestiging);
    ds->post();
    // A failed write has been reported and undone by the after-post handler;
    // its number must not reach the caller as if the block existed.
    const bool bewaard = platform::leesWaarde(ds->database(), QStringLiteral("select count(*) from OPSTELBLOK where NUMMER = ?"), {nummer}).toInt() > 0;
    return bewaard ? nummer : 0;
}

} // namespace core
