#pragma once
// Names of outgoing message files: a delivery-note message (EAB) is
// "ddmmyy.n.txt", a clock-transaction message (EKT) "EKT_ddmmyy_n.txt", with
// the day of writing and the smallest n from 1 up that is free in every
// folder that holds such files.
#include <QDate>
#include <QString>
#include <QStringList>

namespace core {
class TDM;
}

namespace deliverynotes {

QString EABBestandsnaam(const QDate &datum, int volgnummer);
QString EKTBestandsnaam(const QDate &datum, int volgnummer);

enum class BerichtSoort { EAB, EKT };

// The first name of that kind and day that none of `mappen` holds (each a
// folder path ending in '/').
QString VrijeBestandsnaam(BerichtSoort soort, const QDate &datum, const QStringList &mappen);

// The path of a new EAB file of `datum`: in the folder of sent EABs when
// `verzonden`, else in that of prepared messages; its name free in both.
QString NieuweEABBestandsnaam(core::TDM &dm, bool verzonden, const QDate &datum);

} // namespace deliverynotes
