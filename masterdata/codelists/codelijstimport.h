#pragma once
// The import of a new VBN code-list database: the maker publishes it as the
// archive "QX_VBN.zip" on an FTP server; the import downloads it into the
// program's Data folder, unpacks it into a new folder beside the code-list
// database, checks that the unpacked file opens as a code-list database, and
// only then puts it in place of the old one (kept as "<file>_backup"),
// reopens the connection and reloads every code list held in memory. Any step that fails leaves the old database in
// place and open. A code-list database on a Firebird server is replaced
// through the server: gbak restores the new lists over it. Then the code lists are applied to all products for the next
// auction day and ALGINST.VBNDATA_Datum is set.
//
// The dialog (forms/frmimportcodelijst.h) shows what the import reports; the
// closing of the main window and the refresh after an upgrade run it silently.
#include "core/net/ftp.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <stdexcept>

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

// The code-list server and the maker's download addresses: installation
// settings in the group [VBN] of the program folder's
// "Standaardinstellingen.ini": Host, Poort (21), Gebruiker, Wachtwoord, Map
// (folder below the login folder, empty: the login folder itself), Actief
// (true: active data connections; passive by default), Tijdslimiet (seconds),
// DownloadAdres (the self-extracting database for a manual download) and
// DownloadPagina (the page the dialog's link opens).
struct VbnInstellingen {
    core::FtpVerzoek ftp;
    QUrl downloadAdres;
    QUrl downloadPagina;
};
VbnInstellingen LeesVbnInstellingen();

// What the import says when [VBN] Host is empty.
inline const QString NietIngesteldMelding =
    QStringLiteral("De server van de VBN-codelijsten is niet ingesteld (Standaardinstellingen.ini, [VBN] Host).");

// No connection to the code-list server could be made, or none is set up.
class CodelijstImportFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CodelijstImport {
public:
    // Fixes the two paths: the code-list database (`Get_VBNDatabasePad`) and
    // "<program folder>Data/QX_VBN.zip".
    CodelijstImport(core::TDM &dm, TDM_VBN &vbn);

    QString VBNDatabaseBestand;
    QString VBNZipBestand;
    // Set by the dialog once it is on screen: only then is the outcome shown.
    bool getoond = false;
    // True when the last run of the import ended well.
    bool gelukt() const { return m_gelukt; }
    // After a run that failed, the dialog offers the manual download; not
    // when another copy holds the database: a new download would end the
    // same way.
    bool HandmatigAanbieden() const { return !m_gelukt && !m_inGebruik; }

    // What the dialog shows while the download runs; each may be left empty.
    std::function<void(const QString &)> verbindingsstatus; // status bar panel 2
    std::function<void(const QString &)> ftpStatus;          // status bar panel 3
    // Bytes received and expected; false cancels the download.
    std::function<bool(qint64 ontvangen, qint64 totaal)> voortgang;
    // Opens an address in the system's handler (the manual download).
    std::function<void(const QUrl &)> openAdres;

    // The import action ("Start importeren"). Throws CodelijstImportFout when
    // no server is set up or it cannot be reached. What goes wrong on the way
    // and the outcome reach the user through `vragen`.
    void acImportExecute(platform::Dialogs &vragen);
    // Download, unpack and swap in; true when the new database is in place
    // and open, false when a step failed (logged). A failure the user must
    // read (the archive or folder not to be made, the database in use or not
    // to be opened) stops with its message (ActieGestopt), the old database
    // in place.
    bool DownloadEnVervang(platform::Dialogs &vragen);
    // The manual way: the current database is copied to its backup and the
    // maker's download address opened.
    void HandmatigDownloaden();

private:
    bool uitpakkenEnVervangen(platform::Dialogs &vragen);
    bool vervangDoor(const QString &nieuwBestand, platform::Dialogs &vragen);
    bool vervangOpServer(const QString &nieuwBestand, platform::Dialogs &vragen);
    // True while another connection than ours uses the code-list database on its server.
    bool andereGebruikersOpServer();
    // What the user reads when the new database does not open.
    QString nietTeOpenen() const;
    void status(const QString &tekst) const;

    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    bool m_gelukt = false;
    bool m_inGebruik = false; // the last run stopped because another copy holds the database
};

// The day the code lists were last imported (ALGINST.VBNDATA_Datum); invalid
// when they never were.
QDate VBNDataBijgewerkt(core::TDM &dm);

// The closing of the main window offers the import when CHECK_VBN is 'J' and
// the last import lies more than 30 days before `vandaag` (or never was).
bool VBNImportAanbieden(const QString &checkVbn, const QDate &laatstBijgewerkt, const QDate &vandaag);

// The offer's question when the closing offers the import, else none.
std::optional<QString> VBNImportVraag(core::TDM &dm, const QDate &vandaag);
// The import the closing runs on Ja, silently: a failure is logged and told
// once; the close goes on.
void VBNImportBijAfsluitenUitvoeren(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen);

// True when `pad` opens as a Firebird database holding the code-list tables
// the program reads.
bool IsCodelijstDatabase(const QString &pad);

} // namespace masterdata
