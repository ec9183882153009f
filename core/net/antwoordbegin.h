#pragma once
// The start of a service's answer as a user may read it in a message: at
// most 60 characters on one line between quotes, "(leeg)" for nothing.
#include <QByteArray>
#include <QString>

namespace core {

QString AntwoordBegin(const QByteArray &inhoud);

} // namespace core
