// The schema version gate of the main database: the database's build against
// the program's, the upgrade window when the database is older, the manual
// version update, and the desktop launcher that a marker file asks for.
#include "core/database/databaseversie.h"

#include "core/database/dm.h"
#include "core/helpers/bestanden.h"
#include "core/settings/datafolders.h"
#include "core/maintenance/programmaversie.h"
#include "core/maintenance/upgradevenster.h"
#include "platform/actions/abort.h"
#include "platform/database/indexstatistieken.h"
#include "platform/actions/dialogs.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStandardPaths>

#include <optional>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// The marker in the program folder that asks for a desktop launcher at the next start.
QString snelkoppelingMarker()
{
    return ProgrammaMap + QStringLiteral("maakSnelkoppeling");
}

// A value of a desktop entry: backslashes are escaped.
QString desktopWaarde(QString tekst)
{
    return tekst.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

// The program as the one quoted argument of an Exec line.
QString execProgramma(const QString &pad)
{
    QString quoted;
    for (const QChar c : pad) {
        if (QStringLiteral("\"`$\\").contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return desktopWaarde(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

} // namespace

DatabaseVersie::DatabaseVersie(TDM &dm)
    : m_dm(dm)
{
}

void DatabaseVersie::ControleerDatabaseVersie(platform::Dialogs &dialogs, int programmaBuild, Upgradevenster &upgradevenster)
{
    ControleerDatabaseVersie(dialogs, programmaBuild, upgradevenster, Get_DatabaseVersie());
}

void DatabaseVersie::ControleerDatabaseVersie(platform::Dialogs &dialogs, int programmaBuild, Upgradevenster &upgradevenster, int versie)
{
    Log::note(LogChannel::General, QStringLiteral("BUILDNR : %1 ; VORIGE VERSIE : %2").arg(programmaBuild).arg(versie));

    // Build 163 added EKT.BESTAND outside the scripts; only where it is missing.
    if (programmaBuild == 163
        && m_dm.Get_IntValue(QStringLiteral("select count(*) from RDB$RELATION_FIELDS "
                                       "where RDB$RELATION_NAME = 'EKT' and RDB$FIELD_NAME = 'BESTAND'")) == 0)
        m_dm.ExecSQL(QStringLiteral("alter table EKT add Bestand Varchar(50)"));

    if (versie >= programmaBuild) {
        if (QFile::exists(snelkoppelingMarker())) {
            MaakSnelkoppeling();
            BestandVerwijderen(snelkoppelingMarker());
        }
        return;
    }

    // isql-fb needs the database for itself while the scripts run.
    m_dm.SluitAlleDatasets();
    m_dm.sqlConn().close();
    upgradevenster.Upgraden(versie, programmaBuild);

    const bool bijgewerkt = LeesDatabaseVersie().build == programmaBuild;
    if (bijgewerkt) {
        UpgradeConversiesOpenzetten(versie, programmaBuild);
        platform::IndexStatistiekenBijwerken(m_dm.sqlConn());
        dialogs.showMessage(QStringLiteral("Versie nummer is bijgewerkt"));
        m_dm.ExecSQL(QStringLiteral("update alginst set EMAIL_CC = 'N'  "));
    } else {
        dialogs.warning(QStringLiteral("Versienummer is niet bijgewerkt. Neem contact op met uw leverancier "
                                       "als deze melding zich blijft voordoen ")
                        + QStringLiteral("\nTulvermark werkt verder met de database van versie %1; "
                                         "wat de nieuwe versie nodig heeft, werkt mogelijk niet.")
                              .arg(LeesDatabaseVersie().build.value_or(versie)));
    }
}

DatabaseVersie::GelezenVersie DatabaseVersie::LeesDatabaseVersie()
{
    m_dm.zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    std::vector<QSqlRecord> rijen;
    try {
        rijen = platform::SqlOpdracht(m_dm.sqlConn(), QStringLiteral("Select FIRST 1 versienumm from alginst")).rijen();
    } catch (const platform::SqlFout &fout) {
        return {std::nullopt, fout.reden()};
    }
    if (rijen.empty())
        return {std::nullopt, QStringLiteral("de instellingen (tabel ALGINST) zijn leeg")};
    bool getal = false;
    const int build = rijen.front().value(0).toString().trimmed().toInt(&getal);
    return {getal ? build : 0, {}};
}

int DatabaseVersie::Get_DatabaseVersie()
{
    try {
        return m_dm.Get_IntValue(QStringLiteral("Select FIRST 1 versienumm from alginst"));
    } catch (const platform::ActieGestopt &) {
        // A connection that cannot be reopened is no old database: the grower hears why.
        throw;
    } catch (const std::exception &fout) {
        // 0 by design: a version that cannot be read counts as the oldest.
        Log::warning(LogChannel::Upgrade, QStringLiteral("Versie van de database niet te lezen: ") + QString::fromUtf8(fout.what()));
        return 0;
    }
}

void DatabaseVersie::VersienummerBijwerken(platform::Dialogs &dialogs, const std::optional<QString> &getypt)
{
    const bool stil = !getypt;
    const QString nummer = getypt.value_or(QString::number(Get_BuildNummer()));
    bool numeriek = false;
    const qint64 build = nummer.trimmed().toLongLong(&numeriek);
    if (!numeriek) {
        if (stil)
            dialogs.warning(QStringLiteral("Fout bij bijwerken versienummer"));
        else
            dialogs.showMessage(QStringLiteral("Versienummer moet numeriek zijn"));
        return;
    }
    try {
        platform::SqlOpdracht(m_dm.sqlConn(), QStringLiteral("update alginst set VERSIENUMM = ?")).voerUit({QString::number(build)});
    } catch (const platform::SqlFout &fout) {
        // A number the database refuses (too large for the column) is told with its reason.
        dialogs.warning(QStringLiteral("Fout bij bijwerken versienummer\n\n") + fout.reden());
    }
}

void DatabaseVersie::MaakSnelkoppeling()
{
    const QString bureaublad = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString pad = QDir(bureaublad).filePath(QStringLiteral("TulvermarkPro.desktop"));
    const QByteArray tekst = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=TulvermarkPro\n"
                                            "Exec=%1\n"
                                            "Path=%2\n"
                                            "Terminal=false\n")
                                 .arg(execProgramma(ProgrammaMap + QStringLiteral("tulvermark")), desktopWaarde(ProgrammaMap))
                                 .toUtf8();
    QDir().mkpath(bureaublad);
    if (const QString fout = platform::SchrijfGeheel(pad, tekst); !fout.isEmpty()) {
        Log::warning(LogChannel::General, QStringLiteral("Snelkoppeling niet gemaakt: ") + fout);
        return;
    }
    // Desktops start only launchers that may be executed.
    QFile::setPermissions(pad, QFile::permissions(pad) | QFile::ExeOwner);
}

} // namespace core
