/*
 * Writes each interchange to a file of its own in a temporary folder, passes all the paths to one
 * node process running controleer.js, and reads back one JSON object per line of its standard
 * output. Results are matched by position only: line i is the verdict on interchange i, so files,
 * arguments and verdicts must keep the same order. A failure of the whole run puts one message in
 * every verdict, while a missing line marks only its own.
 */
#include "tests/support/files/onafhankelijkeedifact.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace testsupport {

QString OnafhankelijkOntbreekt()
{
    if (!QFileInfo(QStringLiteral(TULVERMARK_NODE)).isExecutable())
        return QStringLiteral("node ontbreekt (WITH_TEST_PKGS=1 scripts/setup.sh installeert het)");
    if (!QFileInfo::exists(QStringLiteral(TULVERMARK_ONAFHANKELIJKE_EDIFACT "/node_modules/edifact/package.json")))
        return QStringLiteral("het npm-pakket edifact is niet geïnstalleerd (zie OnafhankelijkeEdifact.Installeren)");
    return {};
}

QList<OnafhankelijkOordeel> OnafhankelijkLezen(const QList<QByteArray> &interchanges)
{
    QList<OnafhankelijkOordeel> oordelen(interchanges.size());
    // Even on failure the list keeps one verdict per interchange, so a caller can index it without
    // checking its length first.
    const auto allen = [&](const QString &fout) {
        for (OnafhankelijkOordeel &o : oordelen)
            o.fout = fout;
        return oordelen;
    };
    QTemporaryDir map;
    QStringList argumenten{QStringLiteral(TULVERMARK_ONAFHANKELIJKE_EDIFACT "/controleer.js")};
    for (qsizetype i = 0; i < interchanges.size(); ++i) {
        const QString bestand = map.filePath(QStringLiteral("%1.edi").arg(i));
        QFile f(bestand);
        if (!f.open(QIODevice::WriteOnly) || f.write(interchanges[i]) != interchanges[i].size())
            return allen(QStringLiteral("kan %1 niet schrijven").arg(bestand));
        argumenten << bestand;
    }
    QProcess node;
    node.start(QStringLiteral(TULVERMARK_NODE), argumenten);
    // False both when node cannot be started and when it runs longer than a minute; on the early
    // return the QProcess destructor kills a node that is still running.
    if (!node.waitForFinished(60000))
        return allen(QStringLiteral("node: ") + node.errorString());
    const QList<QByteArray> regels = node.readAllStandardOutput().split('\n');
    for (qsizetype i = 0; i < oordelen.size(); ++i) {
        // value(i) gives an empty array past the last line, so a missing line and one that is not
        // a JSON object both end up as an empty object here.
        const QJsonObject uit = QJsonDocument::fromJson(regels.value(i)).object();
        OnafhankelijkOordeel &oordeel = oordelen[i];
        if (uit.isEmpty()) {
            oordeel.fout = QStringLiteral("geen oordeel: ") + QString::fromUtf8(node.readAllStandardError());
            continue;
        }
        oordeel.fout = uit.value(QStringLiteral("fout")).toString();
        oordeel.segmenten = uit.value(QStringLiteral("segmenten")).toInt();
        oordeel.berichten = uit.value(QStringLiteral("berichten")).toInt();
        for (const QJsonValue &w : uit.value(QStringLiteral("waarden")).toArray())
            oordeel.waarden << w.toString();
    }
    return oordelen;
}

} // namespace testsupport
