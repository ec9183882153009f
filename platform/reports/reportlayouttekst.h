#pragma once
// A layout read from its text rather than from its file (the layout editor's
// text before it is saved); `bestand` is where it will be, for its "basis".
#include "platform/reports/reportlayout.h"

#include <QByteArray>

namespace platform {

ReportLayout LeesLayoutTekst(const QByteArray &tekst, const QString &bestand, const QString &reserveMap = {});

} // namespace platform
