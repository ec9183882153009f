#pragma once
// Texts written into outgoing EDIFACT interchanges: free text made safe for a
// data element, and the interchange reference of the UNB segment.
#include <QDateTime>
#include <QString>

namespace core {

// Upper case, with the release character "?" before each ' + : and ?, and a
// carriage return or line feed written as one blank (syntax level A).
QString EscapeEdifactHoofdletters(const QString &tekst);

// yymmdd + hhmm of `nu` + the central data module's next interchange counter
// (TDM::Get_VolgendeTeller) padded to 4 digits: 14 digits.
QString Get_UniekeReferentie(const QDateTime &nu = QDateTime::currentDateTime());

} // namespace core
