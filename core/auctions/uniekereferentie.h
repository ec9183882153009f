#pragma once
// The interchange reference of an outgoing EDIFACT interchange's UNB segment.
#include <QDateTime>
#include <QString>

namespace core {

class TDM;

// yymmdd + hhmm of `nu` + `dm`'s next interchange counter
// (TDM::Get_VolgendeTeller) padded to 4 digits: 14 digits.
QString Get_UniekeReferentie(TDM &dm, const QDateTime &nu = QDateTime::currentDateTime());

} // namespace core
