#pragma once
// Dates and times of received messages. A zero date is an invalid
// QDateTime; a time of day alone lies on 30 December 1899 (the zero day).
// Formats that are not recognised are told to the user and read as well as
// they can be; digits that are no date or time throw EdiConversieFout, which
// the readers turn into a faulty line.
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

namespace platform {
class Dialogs;
}

namespace messaging {

class EdiConversieFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// yyyy mm dd hh mm from `positie` (1-based); seconds 0.
QDateTime DatumTijdVanafPositie(QStringView regel, int positie);

// The element after the mask: 12 characters ccyymmddhhmm, 10 yymmddhhmm;
// another length is told to `vragen`.
QDateTime Lees_DatumTijdMetMasker(QStringView regel, QStringView masker, QChar stop, platform::Dialogs &vragen);

// UNB element 4: 13 characters ccyymmdd:hhmm, 11 yymmdd:hhmm; another
// length is told to `vragen`.
QDateTime Lees_DatumTijdUNB(QStringView regel, platform::Dialogs &vragen);

// ccyymmdd of the element after the mask, at midnight.
QDateTime DatumNaMasker(QStringView regel, QStringView masker, QChar stop);

// The element after the mask as hhmmss, or hmmss when its sixth character is no digit.
QDateTime TijdNaMasker(QStringView regel, QStringView masker, QChar stop);

// A DTM segment by its format code: 102 date, 203 date and time, 402 time;
// none for another code, which the reader tells as OnbekendDatumformaat().
std::optional<QDateTime> Lees_DTM(QStringView regel, platform::Dialogs &vragen);
QString OnbekendDatumformaat(QStringView regel);

// NULL, 'dd.mm.yyyy' for a whole day, else 'dd.mm.yyyy hh:mm:ss'.
QString DatumNaarSQL(const QDateTime &datumTijd);

} // namespace messaging
