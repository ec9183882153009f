// Rounding and integer reading of possibly empty values.
#include "core/helpers/getallen.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

// Doubles hold every 32-bit integer exactly, so both limits can be compared before a cast. Casting
// a double outside the int range is undefined behaviour.
constexpr double kleinsteInt = std::numeric_limits<qint32>::min();
constexpr double grootsteInt = std::numeric_limits<qint32>::max();

} // namespace

int AfrondenNaarBovenMin(int minimum, double getal)
{
    // NaN fails every comparison, so it would slip through the clamp below and reach the cast.
    if (std::isnan(getal))
        return minimum;
    const double naarBoven = std::clamp(std::ceil(getal), kleinsteInt, grootsteInt);
    return std::max(minimum, static_cast<int>(naarBoven));
}

bool IsLeegVariant(const QVariant &waarde)
{
    // In Qt 6 a variant that holds a null QString is not null itself, so empty texts need the
    // switch below.
    if (!waarde.isValid() || waarde.isNull())
        return true;
    switch (waarde.typeId()) {
    case QMetaType::QString:
        return waarde.toString().isEmpty();
    case QMetaType::QByteArray:
        return waarde.toByteArray().isEmpty();
    default:
        return false;
    }
}

qint32 VarNaarInteger(const QVariant &waarde)
{
    if (IsLeegVariant(waarde))
        return 0;
    switch (waarde.typeId()) {
    case QMetaType::Bool:
        return waarde.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested after
        // rounding, so 2147483647.4 still fits, while 2147483647.5 gives 0.
        const double getal = std::round(waarde.toDouble(&ok));
        return ok && getal >= kleinsteInt && getal <= grootsteInt ? static_cast<qint32>(getal) : 0;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // " 12 " gives 12, but "12.5" gives 0, because toInt takes no decimals.
        const qint32 getal = waarde.toString().trimmed().toInt(&ok);
        return ok ? getal : 0;
    }
    default:
        return 0;
    }
}

} // namespace core
