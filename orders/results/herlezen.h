#pragma once
// What the re-read dialog knows of the files read before: the read-message
// folders it scans (interim results, day statements, lot accountings), the
// interchange date of a file's header, and which dates a selection offers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace orders {

// The folders in scan order, as the settings of `dm` name them, each ending in '/'.
QStringList HerleesMappen(core::TDM &dm);
// Every plain file of the folders, in folder order, with its full path.
QStringList BestandenInMappen(const QStringList &mappen);

// The date-time of the file's "UNB+" header among its first three segments
// (one a line or all on one line); an invalid date-time for a file of four
// segments or fewer or without such a segment. A header that cannot be read
// throws messaging's EdiConversieFout; what the header reader tells goes
// to `vragen`.
QDateTime KopDatum(const QString &bestand, platform::Dialogs &vragen);

// Whether a file with header date `datum` is offered: never without a date;
// otherwise within the checked bounds, both included, compared by date.
bool BinnenSelectie(const QDateTime &datum, std::optional<QDate> vanaf, std::optional<QDate> totEnMet);

// "1 Het bestand is opieuw ingelezen" or "<n> bestanden zijn opieuw ingelezen".
QString HerleesMelding(int aantal);

} // namespace orders
