#pragma once
// The letter forms' one flag rule of their own; everything else they read
// through the dataset's field readers.
#include "platform/dataset/dataset.h"

namespace deliverynotes {

// "N" exactly (after trimming, any case): a flag that is off only when said so.
inline bool neeVan(platform::Dataset *ds, const char *veld)
{
    return ds->trimmedText(veld).toUpper() == QLatin1String("N");
}

} // namespace deliverynotes
