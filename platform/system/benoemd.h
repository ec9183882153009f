#pragma once
// Names an object where it is made: tests, saved layouts and the main
// window's menu table find widgets and actions by their object name.
#include <QString>

namespace platform {

template <typename T>
T *benoemd(T *object, const QString &naam)
{
    object->setObjectName(naam);
    return object;
}

template <typename T>
T *benoemd(T *object, const char *naam)
{
    return benoemd(object, QString::fromLatin1(naam));
}

} // namespace platform
