#pragma once
// The dates a delivery note proposes, delivery date and auction date, from
// the working week and the auction calendar (table VEILKALENDER: one row per
// day without auction, for every auction and site alike), and the auction
// sites the grower can choose per auction.
#include <QDate>
#include <QSqlDatabase>
#include <QList>
#include <QString>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

// With `toepassen` and the setting LEVERDATUM "V" (next auction day): the next
// working day after `datum`, without looking at the calendar. Otherwise
// `datum` itself.
QDate Get_Leverdatum(TDM &dm, bool toepassen, const QDate &datum);

// The first working day after `datum` that the calendar (VEILKALENDER on
// `db`) names no holiday.
// With `waarschuwing`, a date moved by holidays is told there with their names.
// The search gives up after a year of holidays in a row (a calendar filled in
// wrongly): the next working day is then taken, and the fault logged.
QDate Get_VolgendeVeildag(const QSqlDatabase &db, platform::Dialogs *waarschuwing, const QDate &datum);

// A site as a combo box offers it: the name shown, the auction number stored.
struct VestigingKeuze {
    QString tekst;
    int veilingnummer = 0;
    friend bool operator==(const VestigingKeuze &, const VestigingKeuze &) = default;
};
using VestigingKeuzes = QList<VestigingKeuze>;

// The FloraHolland sites switched on in the settings (VES_BW, VES_NW,
// VES_RBG, VES_EEL, VES_RM "J"), in that order.
VestigingKeuzes VestigingenFH(TDM &dm);
// The same, with Aalsmeer at the end.
VestigingKeuzes VestigingenFHEnAalsmeer(TDM &dm);
VestigingKeuzes VestigingVBA();
VestigingKeuzes VestigingPlantion();
VestigingKeuzes VestigingAi2();

} // namespace core
