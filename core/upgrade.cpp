// The schema upgrade's script list, connect line and isql-fb run (see upgrade.h).
#include "core/upgrade.h"

#include "platform/abort.h"
#include "platform/dialogs.h"
#include "platform/logging.h"
#include "platform/processrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

const QString kIsql = QStringLiteral("isql-fb");

// `tekst` leaves out the line end, so the next line cannot be found from the text's size alone;
// hence `volgende`.
struct Regel {
    QByteArray tekst;
    qsizetype volgende; // where the next line starts
};

// The line that starts at `vanaf`; CR LF, LF and CR end a line.
Regel regelVanaf(const QByteArray &inhoud, qsizetype vanaf)
{
    qsizetype eind = vanaf;
    while (eind < inhoud.size() && inhoud.at(eind) != '\n' && inhoud.at(eind) != '\r')
        ++eind;
    // CR LF is skipped as one line end: in "ab\r\ncd" the line from 0 has `tekst` "ab" and
    // `volgende` 4. A last line without a line end gives `volgende` equal to the size, which is
    // where a loop over the lines stops.
    qsizetype volgende = eind;
    if (volgende < inhoud.size()) {
        if (inhoud.at(volgende) == '\r' && volgende + 1 < inhoud.size() && inhoud.at(volgende + 1) == '\n')
            ++volgende;
        ++volgende;
    }
    return {inhoud.mid(vanaf, eind - vanaf), volgende};
}

// An empty file gives true with empty `inhoud`; when the file cannot be opened, `inhoud` keeps
// what it held.
bool lees(const QString &pad, QByteArray &inhoud)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return false;
    inhoud = bestand.readAll();
    return true;
}

// QSaveFile writes to a temporary file and replaces the script at commit, so a write that fails
// halfway leaves the old script as it was.
bool schrijf(const QString &pad, const QByteArray &inhoud)
{
    QSaveFile bestand(pad);
    return bestand.open(QIODevice::WriteOnly) && bestand.write(inhoud) == inhoud.size() && bestand.commit();
}

// Calling an empty std::function throws, so a callback that was left empty is skipped here.
template <typename Callback, typename... Args>
void meld(const Callback &callback, Args &&...args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

// One isql-fb run of `bestand`; true when it started and ended without error.
bool voerUit(const QString &isql, const QString &bestand, const ScriptOmgeving &omgeving,
             const ScriptVoortgang &voortgang)
{
    platform::ProcessRequest verzoek;
    verzoek.program = isql;
    verzoek.arguments = {QStringLiteral("-bail"), QStringLiteral("-input"), bestand};
    verzoek.extraEnvironment = platform::loginEnvironment(omgeving.login);
    verzoek.workingDirectory = omgeving.programmaMap;
    verzoek.timeoutMs = -1; // a long upgrade is waited for, however long it takes

    // The line shown and logged has the bare tool name, not the path in `isql`. The login goes
    // along in the environment and so does not appear in it.
    const QString opdracht = (QStringList{kIsql} + verzoek.arguments).join(QLatin1Char(' '));
    meld(voortgang.stap, QStringLiteral("Uitvoeren van ") + bestand);
    meld(voortgang.opdracht, opdracht);
    Log::info(LogChannel::Upgrade, opdracht);

    const platform::ProcessResult uitkomst = platform::runProcess(verzoek);
    // A tool that does not start gets a dialog; a script that fails goes to the log with its exit
    // code and output. Both return false, which ends the run in VoerScriptsUit.
    if (!uitkomst.started) {
        Log::error(LogChannel::Upgrade, QString::fromUtf8(uitkomst.output));
        platform::dialogs().showMessage(QStringLiteral("Probleem. Kan %1 niet openen").arg(kIsql));
        return false;
    }
    if (!uitkomst.ok()) {
        Log::error(LogChannel::Upgrade, QStringLiteral("%1 mislukt (exitcode %2):\n%3")
                                            .arg(bestand).arg(uitkomst.exitCode).arg(QString::fromUtf8(uitkomst.output)));
        return false;
    }
    return true;
}

} // namespace

QString UpgradeScriptNaam(int build)
{
    return QStringLiteral("qxScript%1.qxs").arg(build);
}

QStringList UpgradeScripts(const QString &programmaMap, int databaseBuild, int programmaBuild)
{
    const QDir map(programmaMap);
    QStringList scripts;
    // With database build 10 and program build 13 this looks for scripts 11, 12 and 13. A database
    // at the program's build, or past it, gives an empty list.
    for (int build = databaseBuild + 1; build <= programmaBuild; ++build) {
        const QString naam = UpgradeScriptNaam(build);
        if (QFileInfo(map.filePath(naam)).isFile())
            scripts << naam;
    }
    return scripts;
}

QString ConnectRegel(const QString &databasePad, const QString &gebruiker)
{
    // Both values go in with one arg call: with two chained calls a "%2" inside the database path
    // would be taken for the place of the user.
    return QStringLiteral("connect  \"%1\" user \"%2\";").arg(databasePad, gebruiker);
}

bool ConnectRegelToevoegen(const QString &scriptPad, const QString &connectRegel)
{
    QByteArray inhoud;
    if (!lees(scriptPad, inhoud))
        return false;
    const QByteArray regel = connectRegel.toUtf8();
    // Compared as UTF-8 bytes over the whole line. A connect line still there from an earlier run
    // is kept, so it is not put in twice; an empty script has an empty first line and gets one.
    if (regelVanaf(inhoud, 0).tekst == regel)
        return true;
    return schrijf(scriptPad, regel + '\n' + inhoud);
}

bool ConnectRegelVerwijderen(const QString &scriptPad, const QString &connectRegel)
{
    QByteArray inhoud;
    if (!lees(scriptPad, inhoud))
        return false;
    const QByteArray connect = connectRegel.toUtf8();
    // `begin` moves past each leading line that is blank or the connect line and stops at the
    // first other one. Connect lines and blank lines further down therefore stay. `volgende` lies
    // past `begin` as long as there is text left, so the loop ends.
    qsizetype begin = 0;
    while (begin < inhoud.size()) {
        const Regel regel = regelVanaf(inhoud, begin);
        if (regel.tekst != connect && !regel.tekst.trimmed().isEmpty())
            break;
        begin = regel.volgende;
    }
    // With nothing to strip the file is not rewritten and the answer is true.
    return begin == 0 || schrijf(scriptPad, inhoud.mid(begin));
}

bool VoerScriptsUit(const QList<UpgradeScript> &scripts, const ScriptOmgeving &omgeving,
                    const ScriptVoortgang &voortgang)
{
    const QString isql = platform::isqlTool(omgeving.programmaMap);
    if (isql.isEmpty()) {
        platform::dialogs().warning(QStringLiteral("Upgrade kan niet worden uitgevoerd.\nVoor een upgrade is het volgende "
                                                   "bestand vereist : \n%1\n\nNeem contact op met uw leverancier.")
                                        .arg(kIsql));
        platform::abortSilently();
    }
    const QString connectRegel = ConnectRegel(omgeving.databasePad, omgeving.login.user);
    const QDir map(omgeving.programmaMap);
    // `i` counts the unticked entries too, so the index given to `gestart` is the place in the
    // caller's own list.
    for (int i = 0; i < scripts.size(); ++i) {
        if (!scripts.at(i).aangevinkt)
            continue;
        const QString &bestand = scripts.at(i).bestand;
        // absoluteFilePath leaves a full path as it is and puts the program folder before a bare
        // name. isql-fb gets `bestand` itself, which it resolves from the same folder because that
        // is its working folder.
        const QString pad = map.absoluteFilePath(bestand);
        meld(voortgang.gestart, i);
        if (!ConnectRegelToevoegen(pad, connectRegel))
            platform::dialogs().showMessage(QStringLiteral("Toevoegen Password mislukt"));
        const bool gelukt = voerUit(isql, bestand, omgeving, voortgang);
        meld(voortgang.stap, QStringLiteral("klaar"));
        meld(voortgang.naScript);
        // Done before `gelukt` is looked at, so the connect line is taken out after a failed
        // script as well.
        ConnectRegelVerwijderen(pad, connectRegel);
        if (!gelukt)
            return false;
    }
    return true;
}

} // namespace core
