// The code-list import (see codelijstimport.h).
#include "masterdata/codelists/codelijstimport.h"

#include "core/maintenance/backup.h"
#include "core/settings/datafolders.h"
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/auctions/veildagen.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/products/productvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/firebird.h"
#include "platform/database/gedeeldebestanden.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"
#include "platform/system/unzip.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace masterdata {

using platform::Log;
using platform::LogChannel;

namespace {

const QString kArchief = QStringLiteral("QX_VBN.zip");

const QString kInGebruik = QStringLiteral("Kan de oude VBN-Codelijsten niet verwijderen. Het bestand is waarschijnlijk nog in gebruik "
                                          "door een ander (Tulvermark)-process");

// The tables the code-list module reads at start; a file without them is
// no code-list database.
const char *const kCodelijstTabellen[] = {"VBN_APPLICATION", "VBN_FEATURE_GROUP", "VBN_FEATURE_TYPE", "VBN_LANGUAGE",
                                          "VBN_REGULATION_TYPE", "VBN_FEATURE_VALUE", "DATAELEMENTEN", "VBN_PRODUCT"};

// Replaces `doel` by `bron` in one step: a reader sees the old or the new file, never none.
bool vervangBestand(const QString &bron, const QString &doel)
{
    return std::rename(QFile::encodeName(bron).constData(), QFile::encodeName(doel).constData()) == 0;
}

// Stops an import that could not write a code-list file (`reden`). The old
// lists stay; a full disk is told as such, with where to make room.
[[noreturn]] void nietVervangen(const QString &reden)
{
    Log::error(LogChannel::General, reden);
    platform::stopMetWaarschuwing(
        (reden.contains(QLatin1String("schijf vol"))
             ? QStringLiteral("De codelijsten zijn niet vervangen: schijf vol. De huidige codelijsten blijven; "
                              "maak ruimte vrij en probeer het opnieuw.\n")
             : QStringLiteral("De codelijsten zijn niet vervangen; de huidige codelijsten blijven.\n"))
        + reden);
}

// What an import that was killed left behind: folders of ours older than a
// day (a younger one may belong to an import that still runs).
void RuimOudeUitpakmappenOp(const QString &map)
{
    const QDateTime grens = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo &oud : QDir(map).entryInfoList({QStringLiteral("QX_VBN_nieuw-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (oud.ownerId() == ::geteuid() && oud.lastModified() < grens && !QDir(oud.filePath()).removeRecursively())
            Log::warning(LogChannel::General, QStringLiteral("Kan %1 niet opruimen").arg(oud.filePath()));
}

} // namespace

VbnInstellingen LeesVbnInstellingen()
{
    const QSettings ini(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    const auto waarde = [&](const char *naam, const QVariant &standaard = {}) {
        return ini.value(QStringLiteral("VBN/") + QLatin1String(naam), standaard);
    };
    VbnInstellingen instellingen;
    instellingen.ftp.host = waarde("Host").toString();
    instellingen.ftp.poort = waarde("Poort", 21).toInt();
    instellingen.ftp.gebruiker = waarde("Gebruiker").toString();
    instellingen.ftp.wachtwoord = waarde("Wachtwoord").toString();
    instellingen.ftp.mappen = {waarde("Map").toString()};
    instellingen.ftp.bestand = kArchief;
    instellingen.ftp.actief = waarde("Actief", false).toBool();
    // A code-list archive is larger than the version file: a longer wait for
    // a stalled transfer, still bounded.
    instellingen.ftp.tijdslimiet = std::chrono::seconds(waarde("Tijdslimiet", 30).toInt());
    instellingen.downloadAdres = QUrl(waarde("DownloadAdres").toString());
    instellingen.downloadPagina = QUrl(waarde("DownloadPagina").toString());
    return instellingen;
}

bool IsCodelijstDatabase(const QString &pad)
{
    const QString naam = QStringLiteral("codelijstcontrole");
    bool goed = false;
    {
        QSqlDatabase db = platform::addConnection(naam, pad, core::DatabaseLogin());
        if (db.open()) {
            goed = true;
            try {
                platform::SqlOpdracht tel(db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"));
                for (const char *tabel : kCodelijstTabellen) {
                    if (tel.eersteWaarde({QString::fromLatin1(tabel)}).toInt() != 1) {
                        Log::warning(LogChannel::General, QStringLiteral("%1 mist tabel %2").arg(pad, QLatin1String(tabel)));
                        goed = false;
                        break;
                    }
                }
            } catch (const platform::SqlFout &fout) {
                // A file that cannot be asked is no code-list database.
                Log::warning(LogChannel::General, QStringLiteral("%1 : %2").arg(pad, fout.reden()));
                goed = false;
            }
            db.close();
        } else {
            Log::warning(LogChannel::General, QStringLiteral("%1 opent niet als database").arg(pad));
        }
    }
    QSqlDatabase::removeDatabase(naam);
    return goed;
}

CodelijstImport::CodelijstImport(core::TDM &dm, TDM_VBN &vbn)
    // Without a code-list file yet, the import puts one in the usual place.
    : VBNDatabaseBestand(core::Get_VBNDatabasePad().isEmpty() ? core::VBNDataMap.database(QStringLiteral("QX_VBN.fdb"))
                                                               : core::Get_VBNDatabasePad())
    // The download goes to this user's temporary folder: the program folder
    // may be read-only and the code-list folder is shared.
    // One name per process: two copies of the program (or two imports of one
    // user) must not download over each other's archive.
    , VBNZipBestand(QDir::temp().filePath(
          QStringLiteral("tulvermark-%1-%2-%3").arg(::getuid()).arg(QCoreApplication::applicationPid()).arg(kArchief)))
    , openAdres([](const QUrl &adres) { QDesktopServices::openUrl(adres); })
    , m_dm(dm)
    , m_vbn(vbn)
{
}

void CodelijstImport::status(const QString &tekst) const
{
    if (ftpStatus)
        ftpStatus(QStringLiteral("FTP-status: ") + tekst);
}

void CodelijstImport::acImportExecute(platform::Dialogs &vragen)
{
    const platform::LogScope scope(LogChannel::General, "TfrmImportCodelijst.acImportExecute");
    m_gelukt = false;
    m_inGebruik = false;
    bool vervangen = false;
    try {
        vervangen = DownloadEnVervang(vragen);
    } catch (const platform::ActieGestopt &gestopt) {
        // Told first; the offer of a manual download below follows it.
        platform::toon(gestopt, vragen);
    }
    if (vervangen) {
        AlleProdukten_VBNCodelijst_Toepassen(m_dm, m_vbn, QString(), core::Get_VolgendeVeildag(m_dm.sqlConn(), &vragen, QDate::currentDate()), vragen);
        if (getoond)
            vragen.showMessage(QStringLiteral("De VBN-Database is bijgewerkt..."));
        m_gelukt = true;
        m_dm.ExecSQL(QStringLiteral("update alginst set VBNDATA_Datum = 'TODAY' "));
    }
}

bool CodelijstImport::DownloadEnVervang(platform::Dialogs &vragen)
{
    const VbnInstellingen instellingen = LeesVbnInstellingen();
    if (instellingen.ftp.host.trimmed().isEmpty())
        throw CodelijstImportFout(NietIngesteldMelding.toStdString());
    QDir().mkpath(QFileInfo(VBNZipBestand).path());
    if (QFile::exists(VBNZipBestand))
        QFile::remove(VBNZipBestand);
    if (QFile::exists(VBNZipBestand))
        platform::stopMetWaarschuwing(
            QStringLiteral("Kan het bestand niet vervangen.\n%1\nControleer of Tulvermark niet meerdere malen opgestart is").arg(VBNZipBestand));

    core::FtpVerzoek verzoek = instellingen.ftp;
    bool verbonden = false;
    verzoek.voortgang = [&](qint64 ontvangen, qint64 totaal) {
        if (!verbonden && totaal > 0) {
            verbonden = true;
            if (verbindingsstatus)
                verbindingsstatus(QStringLiteral("verbonden met florecom"));
            status(QStringLiteral("verbonden"));
        }
        if (verbonden)
            status(QStringLiteral("Lezen %1").arg(ontvangen));
        return !voortgang || voortgang(ontvangen, totaal);
    };
    status(QStringLiteral("verbinden met ") + verzoek.host);
    const core::FtpResultaat download = core::DownloadFtpBestand(verzoek, VBNZipBestand);
    if (verbindingsstatus)
        verbindingsstatus(QString());
    status(download.status == core::FtpStatus::Gelukt ? QStringLiteral("klaar") : download.fout);
    if (download.status == core::FtpStatus::GeenVerbinding)
        throw CodelijstImportFout(download.fout.toStdString());
    if (download.status != core::FtpStatus::Gelukt || !QFile::exists(VBNZipBestand)) {
        QFile::remove(VBNZipBestand); // a partial download is of no use
        if (download.fout.contains(QLatin1String("schijf vol")))
            nietVervangen(download.fout);
        return false;
    }
    // The archive goes once unpacked, also when the swap stops.
    struct ArchiefWeg {
        const QString &pad;
        ~ArchiefWeg() { QFile::remove(pad); }
    } archiefWeg{VBNZipBestand};
    return uitpakkenEnVervangen(vragen);
}

bool CodelijstImport::uitpakkenEnVervangen(platform::Dialogs &vragen)
{
    // Beside the database, so the swap is one rename; for a database named
    // through a server in the user's temporary folder (the swap then copies).
    const QString map = platform::isServerPath(VBNDatabaseBestand) ? QDir::tempPath()
                                                                  : QFileInfo(VBNDatabaseBestand).absolutePath();
    RuimOudeUitpakmappenOp(map);
    QTemporaryDir uitgepakt(map + QStringLiteral("/QX_VBN_nieuw-XXXXXX"));
    if (!uitgepakt.isValid()) {
        Log::error(LogChannel::General, QStringLiteral("Geen tijdelijke map in %1: %2").arg(map, uitgepakt.errorString()));
        platform::stopMetWaarschuwing(QStringLiteral("Kan geen tijdelijke map maken in %1: %2").arg(map, uitgepakt.errorString()));
    }
    // A damaged download is told to the grower: the old code lists stay.
    const auto beschadigd = [this](const QString &reden) {
        Log::error(LogChannel::General, QStringLiteral("%1: %2").arg(VBNZipBestand, reden));
        platform::stopMetWaarschuwing(
            QStringLiteral("Het gedownloade codelijstbestand is beschadigd en is niet gebruikt; de huidige codelijsten blijven.\n") + reden);
    };
    platform::TZip zip;
    int fouten = 0;
    try {
        zip.setArchiveName(VBNZipBestand);
        zip.ExtractFolder = uitgepakt.path();
        zip.ExtractOptions = platform::TZip::AlleenOudereVervangen | platform::TZip::MappenHerstellen;
        zip.Extract();
        fouten = zip.FailedCount();
    } catch (const platform::ZipException &fout) {
        beschadigd(QString::fromUtf8(fout.what()));
    }
    if (zip.SchijfVol()) {
        Log::error(LogChannel::General, QStringLiteral("%1: %2").arg(VBNZipBestand, zip.FoutReden()));
        platform::stopMetWaarschuwing(
            QStringLiteral("Het gedownloade codelijstbestand kan niet worden uitgepakt: schijf vol. De huidige codelijsten blijven; "
                           "maak ruimte vrij en probeer het opnieuw.\n")
            + zip.FoutReden());
    }
    const QString nieuw = uitgepakt.filePath(QFileInfo(VBNDatabaseBestand).fileName());
    if (fouten > 0 || !QFileInfo(nieuw).isFile())
        beschadigd(QStringLiteral("%1 bestanden niet uitgepakt; de database ontbreekt of is niet volledig").arg(fouten));
    if (!IsCodelijstDatabase(nieuw))
        beschadigd(QStringLiteral("het uitgepakte bestand is geen codelijstdatabase"));
    return vervangDoor(nieuw, vragen);
}

bool CodelijstImport::vervangDoor(const QString &nieuwBestand, platform::Dialogs &vragen)
{
    if (platform::isServerPath(VBNDatabaseBestand))
        return vervangOpServer(nieuwBestand, vragen);
    VbnGebruiksslot *slot = &m_vbn.gebruiksslot(VBNDatabaseBestand);
    if (!slot->alleenGebruiker()) {
        m_inGebruik = true;
        platform::stopMetWaarschuwing(kInGebruik);
    }
    struct Gedeeld {
        VbnGebruiksslot *slot;
        ~Gedeeld() { slot->weerGedeeld(); }
    } gedeeld{slot};

    const QString bestand = VBNDatabaseBestand;
    // Only for the swap: the old file comes back from it when the new one
    // does not open, and it leaves the shared folder afterwards.
    const QString backup = bestand + QStringLiteral("_backup");
    m_vbn.VerbindingSluiten();
    const auto heropen = [this] { return m_vbn.VerbindingOpenen(VBNDatabaseBestand); };
    if (QFile::exists(bestand)) {
        if (const QString reden = platform::KopieerGeheel(bestand, backup); !reden.isEmpty()) {
            heropen();
            nietVervangen(reden);
        }
    }
    // The new file gets the group and access of the main database (or of the
    // file it replaces), so that every user of the folder can open it.
    const QString voorbeeld = QFile::exists(core::Get_DatabasePad()) ? core::Get_DatabasePad() : bestand;
    if (const auto fout = platform::DeelMetGroepVan(nieuwBestand, voorbeeld, platform::GroepsToegang::AlsVoorbeeld))
        Log::warning(LogChannel::General, QStringLiteral("Kan de rechten van %1 niet zetten: %2").arg(nieuwBestand, *fout));
    if (!vervangBestand(nieuwBestand, bestand)) {
        if (const QString reden = platform::KopieerGeheel(nieuwBestand, bestand); !reden.isEmpty()) {
            heropen();
            nietVervangen(reden);
        }
    }
    if (heropen()) {
        // Every list in memory is read from the new file at once, also when
        // the program started without one.
        m_vbn.OpenTabellen(vragen);
        QFile::remove(backup);
        return true;
    }

    const QString melding = nietTeOpenen();
    // The old file goes back, so the program keeps working code lists.
    m_vbn.VerbindingSluiten();
    const QString terug = platform::KopieerGeheel(backup, bestand);
    if (terug.isEmpty() && heropen())
        QFile::remove(backup);
    platform::stopMetWaarschuwing(terug.isEmpty() ? melding : melding + u'\n' + terug);
}

QString CodelijstImport::nietTeOpenen() const
{
    return QStringLiteral("Kan de codelijsten niet openen. Herstart Tulvermark. Parameters: \n") + m_vbn.connectieParameters().value(0);
}

bool CodelijstImport::andereGebruikersOpServer()
{
    try {
        return m_vbn.Get_IntValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                 "and MON$SYSTEM_FLAG = 0"))
               > 0;
    } catch (const platform::ActieGestopt &) {
        throw; // no connection to the lists at all: that is the reason, not other users
    } catch (const std::exception &fout) {
        Log::error(LogChannel::General, QStringLiteral("Gebruikers van %1 niet te tellen: %2").arg(VBNDatabaseBestand, QString::fromUtf8(fout.what())));
        return true; // unknown: the old lists stay
    }
}

bool CodelijstImport::vervangOpServer(const QString &nieuwBestand, platform::Dialogs &vragen)
{
    // The server's folder is no path here: the new lists travel to the
    // server as a backup that gbak restores over the old database, and the
    // old one waits as a backup in this user's temporary folder until the
    // new one opens.
    QTemporaryDir werk(QDir::temp().filePath(QStringLiteral("tulvermark-vbn-XXXXXX")));
    const QString nieuwKopie = werk.filePath(QStringLiteral("QX_VBN_nieuw.fbk"));
    const QString oudKopie = werk.filePath(QStringLiteral("QX_VBN_oud.fbk"));
    const auto gbak = [&](const QString &bron, const QString &doel, bool terugzetten) {
        core::GbakOpdracht opdracht;
        opdracht.bron = bron;
        opdracht.doel = doel;
        opdracht.map = werk.path();
        opdracht.restore = terugzetten;
        opdracht.vervangen = terugzetten;
        const core::GbakUitkomst uitkomst = core::VoerGbakUit(opdracht, core::DatabaseLogin(), core::ProgrammaMap);
        if (!uitkomst.gelukt)
            Log::error(LogChannel::General, QStringLiteral("gbak %1 naar %2: %3").arg(bron, doel, uitkomst.reden));
        return uitkomst.gelukt;
    };
    if (!werk.isValid() || !gbak(nieuwBestand, nieuwKopie, false))
        return false;
    if (andereGebruikersOpServer()) {
        m_inGebruik = true;
        platform::stopMetWaarschuwing(kInGebruik);
    }
    m_vbn.VerbindingSluiten();
    const auto heropen = [this] { return m_vbn.VerbindingOpenen(VBNDatabaseBestand); };
    if (!gbak(VBNDatabaseBestand, oudKopie, false)) {
        heropen();
        return false;
    }
    if (gbak(nieuwKopie, VBNDatabaseBestand, true) && heropen()) {
        m_vbn.OpenTabellen(vragen);
        return true;
    }
    const QString melding = nietTeOpenen();
    m_vbn.VerbindingSluiten();
    if (gbak(oudKopie, VBNDatabaseBestand, true))
        heropen();
    platform::stopMetWaarschuwing(melding);
}

QDate VBNDataBijgewerkt(core::TDM &dm)
{
    return dm.Get_DateValue(QStringLiteral("Select VBNDATA_Datum from alginst ")).date();
}

bool VBNImportAanbieden(const QString &checkVbn, const QDate &laatstBijgewerkt, const QDate &vandaag)
{
    return checkVbn.trimmed() == QLatin1String("J") && (!laatstBijgewerkt.isValid() || laatstBijgewerkt.daysTo(vandaag) > 30);
}

std::optional<QString> VBNImportVraag(core::TDM &dm, const QDate &vandaag)
{
    const QString checkVbn = dm.Get_StrValue(QStringLiteral("select CHECK_VBN from alginst"));
    const QDate laatst = VBNDataBijgewerkt(dm);
    if (!VBNImportAanbieden(checkVbn, laatst, vandaag))
        return std::nullopt;
    return QStringLiteral("De VBN-Data is verouderd (laatst bijgewerkt op %1). Wilt u deze nu bijwerken ? (dit kan even duren, sluit Tulvermark niet af)")
        .arg(QLocale().toString(laatst, QLocale::ShortFormat));
}

void VBNImportBijAfsluitenUitvoeren(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen)
{
    try {
        CodelijstImport import(dm, vbn);
        import.acImportExecute(vragen);
        if (import.gelukt())
            dm.ExecSQL(QStringLiteral("update alginst set VBNDATA_Datum = 'TODAY' "));
    } catch (const std::exception &fout) {
        // The close goes on; the question comes back at the next close.
        Log::error(LogChannel::General, QString::fromUtf8(fout.what()));
        vragen.error(QStringLiteral("De VBN-Data is niet bijgewerkt: %1\nBij de volgende keer afsluiten wordt het opnieuw gevraagd.")
                         .arg(QString::fromUtf8(fout.what())));
    }
}

void CodelijstImport::HandmatigDownloaden()
{
    // A copy of the old lists to fall back on; a database on a server keeps
    // its own (the server's folder is no path here).
    if (!platform::isServerPath(VBNDatabaseBestand)) {
        m_vbn.VerbindingSluiten();
        const QString reden = QFile::exists(VBNDatabaseBestand)
                                  ? platform::KopieerGeheel(VBNDatabaseBestand, VBNDatabaseBestand + QStringLiteral("_backup"))
                                  : QString();
        m_vbn.VerbindingOpenen(VBNDatabaseBestand);
        if (!reden.isEmpty())
            nietVervangen(reden);
    }
    const QUrl adres = LeesVbnInstellingen().downloadAdres;
    if (adres.isValid() && openAdres)
        openAdres(adres);
}

} // namespace masterdata
