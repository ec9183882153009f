// Shared row logic of the master lists (see masterlijst.h).
#include "masterdata/tables/masterlijst.h"

#include "core/database/dm.h"

namespace masterdata {

// Leaves the row in insert state with only NUMMER filled; MasterRijInvoegen builds on it.
void NieuweGenummerdeRij(core::TDM &dm, platform::Dataset &ds)
{
    if (!ds.active())
        ds.open();
    // The number is drawn before insert(), so a failing NextNumber leaves no half-made row behind.
    const int nummer = dm.NextNumber(ds.updateTableName());
    ds.insert();
    ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
}

int MasterRijInvoegen(core::TDM &dm, platform::Dataset &ds, const QVariantMap &waarden, bool post)
{
    NieuweGenummerdeRij(dm, ds);
    const int nummer = ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
    ds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    // The given values come last and so win over the defaults: ZICHTBAAR "N" in the map replaces
    // the "J". Keep NUMMER out of the map, because the number returned was read before this loop.
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it)
        ds.fieldByName(it.key()).setValue(it.value());
    if (post)
        ds.post();
    return nummer;
}

int HuidigNummer(const platform::Dataset &ds)
{
    if (!ds.active() || ds.isEmpty())
        return 0;
    return ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
}

int ZoekInLijst(const platform::Dataset &ds, const QStringList &velden, const QString &tekst, int vanafRij)
{
    const QString gezocht = tekst.trimmed();
    if (gezocht.isEmpty() || !ds.active())
        return -1;
    // Names the dataset lacks are skipped; when none is left, no row matches and the result is -1.
    QList<int> kolommen;
    for (const QString &veld : velden)
        if (const platform::Field *f = ds.findField(veld))
            kolommen << f->index();
    // A negative start counts as row 0 and one past the last row gives -1. The search does not
    // wrap: after a hit on row 4, passing 5 finds the next.
    for (int rij = qMax(0, vanafRij); rij < ds.viewRowCount(); ++rij)
        for (int kolom : kolommen)
            if (ds.valueAt(rij, kolom).toString().contains(gezocht, Qt::CaseInsensitive))
                return rij;
    return -1;
}

} // namespace masterdata
