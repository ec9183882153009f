#pragma once
// A buyer's order as the grower gets it and reads it: the sample order of two
// lines dated as if ordered this morning, and read through "Bestand
// inlezen..." of the Orders menu, a whole folder at once.
#include "tests/support/windows/bediening.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QMainWindow>
#include <QString>

namespace wegen {

// `bron` (the sample order) ordered today at 07:30, for delivery in `dagen`
// days at noon.
inline QByteArray OrderVanVandaag(QByteArray bron, int dagen)
{
    const auto dag = [](int over) { return QDate::currentDate().addDays(over).toString(QStringLiteral("yyyyMMdd")).toLatin1(); };
    return bron.replace("202612141030", dag(0) + "0730").replace("202612161200", dag(dagen) + "1200");
}

// Every file in `map` read through "Bestand inlezen..."; false when its
// window did not come.
inline bool OrdersInlezen(QMainWindow &hoofd, const QString &map)
{
    using namespace testsupport;
    const auto inlezen = bijVenster(QStringLiteral("Bestanden inlezen"), [&](QDialog &v) {
        typ(v, QStringLiteral("Map"), map);
        klik(v, QStringLiteral("Hele map inlezen"));
        klik(v, QStringLiteral("Sluiten"));
    });
    menu(hoofd, {QStringLiteral("Orders"), QStringLiteral("Bestand inlezen...")});
    return *inlezen;
}

} // namespace wegen
