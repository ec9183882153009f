#pragma once
// The rules of the photo book (table BEELDEN through TDM::cdsBeelden): the
// colours of its list, registering a new picture, the clean-up of rows and
// the extension of a picture's validity.
//
// Plain logic: questions go through the dialogs interface.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "core/utype.h"

namespace core {
class TDM;
}

namespace imagebank {

// The letter of `bank` ("F", "P"); an unknown bank is told and gives "".
QString BankLetter(core::TBeeldbank bank);

// The font colour of a "Datum geldig t/m" cell: green more than a week
// ahead, orange within the week, red from the day itself (and when empty).
QColor GeldigheidKleur(const QDateTime &geldigTotEnMet, const QDate &vandaag);
// The background of a "Tulvermark Status" cell; none for status 0 and unknown values.
std::optional<QColor> StatusKleur(int status);

// An empty end of validity counts as day zero: expired.
bool IsVerlopen(const QDateTime &geldigTotEnMet, const QDateTime &nu);

struct Opschoonopties {
    bool zonderBestand = false;  // "Verwijder alle regels zonder (geldig) bestand"
    bool verlopen = false;       // "Verwijder alle beelden met verlopen datum"
    bool statusError = false;    // "Verwijder alle regels met Status "ERROR""
    bool idOnbekend = false;     // "Verwijder alle regels met Status "ID ONBEKEND""
    bool iets() const { return zonderBestand || verlopen || statusError || idOnbekend; }
};

// Deletes every listed picture of the photo book that one of the chosen
// tests applies to (with its product links); the number deleted.
int Opschonen(core::TDM &dm, const Opschoonopties &opties, const QDate &vandaag);

// What the new-image dialog hands over for one picture.
struct NieuwBeeld {
    QString beeldId;
    QString productcode;
    QString beschrijving;
    int fotoType = 0;
    bool standaard = false; // reusable picture of the photo book
    QDate geldigTotEnMet;
    QString werkBestand;    // the working copy in the photo folder
};

// Inserts and posts the picture into the photo book for `account`; a
// reusable picture is stored by its file name in the photo folder.
void NieuwBeeldRegistreren(core::TDM &dm, const NieuwBeeld &beeld, int account, const QDateTime &nu);

// "Geldigheidsdatum...": refuses an expired picture, asks the days, confirms
// the date, asks the image bank and then stores the date. `site` is the
// auction's website named in the refusal.
void GeldigheidVerlengen(core::TDM &dm, const QString &site, const QDateTime &nu);

} // namespace imagebank
