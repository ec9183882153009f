#pragma once
// Short readers of the current rows for the letter forms: a field as text, as
// a whole number, and a J/N flag.
#include "deliverynotes/notes/eabsoort.h"
#include "platform/dataset/dataset.h"

#include <QString>

namespace deliverynotes {

inline QString tekstVan(platform::Dataset *ds, const char *veld)
{
    return ds->fieldByName(QString::fromLatin1(veld)).asString();
}

inline int getalVan(platform::Dataset *ds, const char *veld)
{
    return ds->fieldByName(QString::fromLatin1(veld)).asInteger();
}

inline bool jaVan(platform::Dataset *ds, const char *veld)
{
    return IsJa(tekstVan(ds, veld));
}

// "N" exactly (after trimming, any case): a flag that is off only when said so.
inline bool neeVan(platform::Dataset *ds, const char *veld)
{
    return tekstVan(ds, veld).trimmed().toUpper() == QLatin1String("N");
}

} // namespace deliverynotes
