#pragma once
// The update check, run at start and on request from the about box: fetch the
// maker's version file "QXVersieBeheer.txt" by FTP, read its fixed columns and
// tell the user when a newer version than the running one exists. The servers
// are installation settings in the group [Update] of the program folder's
// "Standaardinstellingen.ini"; the setting CHECK_VERSIE picks one.
#include "core/net/ftp.h"
#include "core/maintenance/programmaversie.h"
#include "core/maintenance/updatevenster.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace platform {
class Dialogs;
}

namespace core {

// The check could not be completed: the server failed once connected, the
// version file is missing or unreadable, or a date in it (or the program's own
// release date) does not exist.
class UpdateCheckFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the first two lines of the version file say. Character positions are
// counted from 1; other lines and positions mean nothing.
//   line 1, 41-60                 the version text shown to the user (trimmed)
//   line 1, 41-44, 46-47, 49-50   release date of the newest version: year, month, day
//   line 1, 52-54                 build number of the newest version
//   line 2, 41-44, 46-47, 49-50   date of the maker's mail about that version
struct VersieBestand {
    QString versie;
    QDate releaseDatum;
    int build = 0;
    QDate mailDatum;
};

// Throws UpdateCheckFout when a number position holds no number (a short or
// missing line) or a date does not exist.
VersieBestand LeesVersieBestand(const QStringList &regels);

// A newer version exists when the file's release date is later than the
// program's own, or the program's build is lower than the file's. The own
// release date is major.minor.release read as year, month, day (2018.4.16.x
// is 16 April 2018); when that is no date, UpdateCheckFout is thrown.
bool IsNieuwereVersie(const VersieBestand &server, const TFileVersie &eigen);

struct UpdateResultaat {
    QString LaatsteVersie = QStringLiteral("onbepaald");
    QDate LaatsteVersieDatum; // null: no version file read (the zero date)
};

struct UpdateCheckInvoer {
    // ALGINST.CHECK_VERSIE: 1 the primary update server, 2 the alternate one,
    // anything else no check.
    int checkVersie = 0;
    // The running program's version numbers.
    TFileVersie eigenVersie;
    std::chrono::seconds tijdslimiet = standaardFtpTijdslimiet;
};

// The check. `resultaat` is reset first and holds what has been read when the
// check ends, also when it throws. When no connection to the server can be
// made the user is told so through `dialogs` and the check ends normally;
// every other failure throws UpdateCheckFout (logged first), which start-up
// swallows and the about box shows. A newer version is announced in `venster`.
void ControleerOpUpdate(UpdateResultaat &resultaat, const UpdateCheckInvoer &invoer, Updatevenster &venster,
                        platform::Dialogs &dialogs);

} // namespace core
