#pragma once
// A new delivery note: what the main window's note button chose, and the row
// the editor stores for it with the defaults of its auction and kind.
#include "core/helpers/utype.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

struct NieuweEABKeuze {
    core::TAanvoerType aanvoertype = core::TAanvoerType::atOnbepaald;
    bool bdo = false;
    bool ingeleverdeBrief = false;
    bool grotePartij = false;
    bool monsterkarVoorKlok = false;
    core::TVestiging vestiging = core::TVestiging::vesOnbepaald;
    core::TBerichtType berichttype = core::TBerichtType::btOnbepaald;
    int kwekernummer = 0;
    core::TTransportmiddel transport = core::TTransportmiddel::tmOnbepaald;
    core::TTransportmiddel naTransport = core::TTransportmiddel::tmOnbepaald; // after the sample trolley
};

// The delivery time of a new note: 01:30 for Connect and standard sales,
// otherwise the auction's setting ("hh:mm" or "hh:mm:ss"); empty or
// unreadable gives 00:00.
QTime Aflevertijd(core::TBerichtType type, const QString &instelling);
// The settings column with the delivery time of an auction; empty for an
// undetermined one.
QString AflevertijdKolom(core::TVeiling veiling);

// Take-home kinds send one letter for all trolleys.
bool IedereKarEenBrief(core::TAanvoerType type);

struct EABDatums {
    QDateTime aanvoer;
    QDate veil;
    friend bool operator==(const EABDatums &, const EABDatums &) = default;
};
// Delivery and auction date of a new note made on `vandaag` (reads the
// auction calendar and the delivery-date setting).
EABDatums DatumsNieuweEAB(core::TDM &dm, core::TBerichtType type, bool connect, const QTime &aflevertijd, const QDate &vandaag);

// Stores the new note through the module's header dataset and makes it the
// current note; returns its number.
int MaakNieuweEAB(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, const NieuweEABKeuze &keuze, const QDate &vandaag = QDate::currentDate());

} // namespace deliverynotes
