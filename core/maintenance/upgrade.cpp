// The schema upgrade's script list and its isql-fb run (see upgrade.h).
#include "core/maintenance/upgrade.h"

#include "platform/actions/abort.h"
#include "platform/system/logging.h"
#include "platform/system/processrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// Finds the numbered scripts between two builds and runs the ticked ones through isql-fb, one
// process per script. VoerScriptsUit locates the tool and walks the list; for each entry voerUit
// writes a temporary wrapper around the script, starts the process and turns its outcome into
// nothing or a reason. The first reason ends the walk, because later scripts build on earlier
// ones. Progress goes out through optional callbacks.
const QString kIsql = QStringLiteral("isql-fb");
// A script on a large database may take its time, but not for ever.
constexpr int kScriptTijd = 60 * 60 * 1000;

// Calls a callback only when one is set; calling an empty std::function would throw
// std::bad_function_call.
template <typename Callback, typename... Args>
void meld(const Callback &callback, Args &&...args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

// One isql-fb run of `bestand` as one transaction; nothing when it ended and
// committed, else why not.
std::optional<QString> voerUit(const QString &isql, const QString &bestand, const ScriptOmgeving &omgeving,
                               const ScriptVoortgang &voortgang)
{
    const QString opdracht = QStringLiteral("%1 -bail -input %2").arg(kIsql, bestand);
    meld(voortgang.stap, QStringLiteral("Uitvoeren van ") + bestand);
    meld(voortgang.opdracht, opdracht);

    // An entry that already is a full path comes back unchanged, so both forms of `bestand` work.
    const QString pad = QDir(omgeving.programmaMap).absoluteFilePath(bestand);
    // Must live until isql-fb has ended, since QTemporaryFile deletes its file when it is
    // destroyed.
    QTemporaryFile omhulsel(QDir::tempPath() + QStringLiteral("/tulvermark-upgrade-XXXXXX.sql"));
    const QByteArray tekst = ScriptAlsTransactie(pad);
    // The path stands between single quotes in the INPUT line, so a quote in it would end the name
    // early. The order matters: open() creates the file before the write, and flush() hands the
    // bytes to the system so that the other process can read them.
    if (pad.contains(QLatin1Char('\'')) || !omhulsel.open() || omhulsel.write(tekst) != tekst.size() || !omhulsel.flush()) {
        const QString reden = QStringLiteral("Kan %1 niet voorbereiden").arg(pad);
        Log::error(LogChannel::Upgrade, reden);
        return reden;
    }

    platform::ProcessRequest verzoek;
    verzoek.program = isql;
    verzoek.arguments = {QStringLiteral("-bail"), QStringLiteral("-echo"), QStringLiteral("-q"), QStringLiteral("-i"),
                         omhulsel.fileName(), omgeving.databasePad};
    verzoek.extraEnvironment = platform::loginEnvironment(omgeving.login);
    verzoek.workingDirectory = omgeving.programmaMap;
    verzoek.timeoutMs = kScriptTijd;
    verzoek.endsWithParent = true;
    // Set only when there is a listener, because the lambda calls `uitvoer` without testing it.
    if (voortgang.uitvoer)
        verzoek.output = [&voortgang](const QByteArray &deel) { voortgang.uitvoer(QString::fromUtf8(deel)); };
    verzoek.cancelled = voortgang.afbreken;
    Log::info(LogChannel::Upgrade, (QStringList{kIsql} + verzoek.arguments).join(QLatin1Char(' ')));

    const platform::ProcessResult uitkomst = platform::runEngineTool(verzoek);
    // When the process did not start, its output field carries the system's reason, which is added
    // on a new line if there is one.
    if (!uitkomst.started) {
        const QString systeem = QString::fromUtf8(uitkomst.output).trimmed();
        Log::error(LogChannel::Upgrade, systeem);
        return QStringLiteral("Probleem. Kan %1 niet openen").arg(kIsql) + (systeem.isEmpty() ? QString() : QStringLiteral("\n") + systeem);
    }
    if (!uitkomst.ok()) {
        // The log gets the complete output; the caller gets only the part that IsqlReden picks
        // from it.
        Log::error(LogChannel::Upgrade, QStringLiteral("%1 mislukt (%2):\n%3")
                                            .arg(bestand,
                                                 uitkomst.timedOut ? QStringLiteral("afgebroken")
                                                                   : QStringLiteral("exitcode %1").arg(uitkomst.exitCode),
                                                 QString::fromUtf8(uitkomst.output)));
        return bestand + QStringLiteral(": ")
               + (uitkomst.timedOut ? QStringLiteral("afgebroken") : IsqlReden(QString::fromUtf8(uitkomst.output)));
    }
    return std::nullopt;
}

} // namespace

QString IsqlReden(const QString &uitvoer)
{
    // isql reports a failing statement from "Statement failed, SQLSTATE = …"
    // on: the engine's reason and the line in the script.
    const qsizetype begin = uitvoer.lastIndexOf(QLatin1String("Statement failed"));
    if (begin >= 0)
        return uitvoer.mid(begin).trimmed();
    const QStringList regels = uitvoer.trimmed().split(QLatin1Char('\n'));
    // Keeps the last five lines: of 12 lines it starts at index 7, and with 3 lines the lower
    // bound of 0 keeps them all.
    return regels.mid(std::max<qsizetype>(0, regels.size() - 5)).join(QLatin1Char('\n'));
}

QString UpgradeScriptNaam(int build)
{
    return QStringLiteral("qxScript%1.qxs").arg(build);
}

QStringList UpgradeScripts(const QString &programmaMap, int databaseBuild, int programmaBuild)
{
    const QDir map(programmaMap);
    QStringList scripts;
    // From database build 118 to program build 121 this tries 119, 120 and 121. When the database
    // is at or past the program's build the list stays empty.
    for (int build = databaseBuild + 1; build <= programmaBuild; ++build) {
        const QString naam = UpgradeScriptNaam(build);
        if (QFileInfo(map.filePath(naam)).isFile())
            scripts << naam;
    }
    return scripts;
}

QByteArray ScriptAlsTransactie(const QString &scriptPad)
{
    // encodeName gives the path in the file system's own encoding, the bytes under which isql-fb
    // has to find the script.
    return "SET AUTODDL OFF;\nINPUT '" + QFile::encodeName(scriptPad) + "';\nCOMMIT;\n";
}

std::optional<QString> VoerScriptsUit(const QList<UpgradeScript> &scripts, const ScriptOmgeving &omgeving,
                                      const ScriptVoortgang &voortgang)
{
    const QString isql = platform::isqlTool(omgeving.programmaMap);
    if (isql.isEmpty())
        platform::stopMetWaarschuwing(QStringLiteral("Upgrade kan niet worden uitgevoerd.\nVoor een upgrade is het volgende "
                                                     "bestand vereist : \n%1\n\nNeem contact op met uw leverancier.")
                                          .arg(kIsql));
    for (int i = 0; i < scripts.size(); ++i) {
        if (!scripts.at(i).aangevinkt)
            continue;
        // The index is the place in the whole list, unticked entries included, so a window can use
        // it directly as its row.
        meld(voortgang.gestart, i);
        const std::optional<QString> reden = voerUit(isql, scripts.at(i).bestand, omgeving, voortgang);
        // Both end reports come before the reason is tested, so a window also hears of the end of
        // a failed script.
        meld(voortgang.stap, QStringLiteral("klaar"));
        meld(voortgang.naScript);
        if (reden)
            return reden;
    }
    return std::nullopt;
}

} // namespace core
