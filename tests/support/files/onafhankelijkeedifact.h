#pragma once
// What an EDIFACT parser written elsewhere (the npm package "edifact", run by
// node; CTest installs it with the fixture OnafhankelijkeEdifact) makes of
// an interchange: whether it accepts the syntax and the character set the UNB
// declares, and whether the UNT and UNZ counts and references hold.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct OnafhankelijkOordeel {
    QString fout;        // empty when the parser accepted it and the counts hold
    int segmenten = 0;   // UNA and UNB included
    int berichten = 0;
    QStringList waarden; // each segment as "TAG+element+comp:comp", released characters restored
};

// Why the parser cannot run here (node or the installed package missing,
// e.g. on a machine that could not reach the npm registry); empty when it can.
QString OnafhankelijkOntbreekt();

// One verdict per interchange, in order; one run of the parser for all.
QList<OnafhankelijkOordeel> OnafhankelijkLezen(const QList<QByteArray> &interchanges);

} // namespace testsupport
