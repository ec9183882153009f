#pragma once
// What the dataset's own source files share; not for use outside them.
#include "platform/dataset/dataset.h"
#include "platform/dataset/rowcodec.h"

#include <QStringList>

namespace platform {

// "A; B;C" as its names, without blanks and empty items.
QStringList splitFieldList(const QString &names);

} // namespace platform
