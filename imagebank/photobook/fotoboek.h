#pragma once
// The rules of the photo book (table BEELDEN through the storage's
// cdsBeelden): the colours of its list, registering a new picture, the
// clean-up of rows and the extension of a picture's validity.
//
// Plain logic: questions and messages go to the answerer the caller passes.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "core/helpers/utype.h"
#include "imagebank/images/geldigheid.h"

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;

// The font colour of a "Datum geldig t/m" cell: green more than a week
// ahead, orange within the week, red once expired (and when empty).
QColor GeldigheidKleur(const QDateTime &geldigTotEnMet, const QDateTime &nu);
// The background of a "Tulvermark Status" cell; none for status 0 and unknown values.
std::optional<QColor> StatusKleur(int status);


struct Opschoonopties {
    bool zonderBestand = false;  // "Verwijder alle regels zonder (geldig) bestand"
    bool verlopen = false;       // "Verwijder alle beelden met verlopen datum"
    bool statusError = false;    // "Verwijder alle regels met Status "ERROR""
    bool idOnbekend = false;     // "Verwijder alle regels met Status "ID ONBEKEND""
    bool iets() const { return zonderBestand || verlopen || statusError || idOnbekend; }
};

// Deletes every listed picture of the photo book that one of the chosen
// tests applies to (with its product links), after asking with their codes;
// the number deleted. When no picture matches, the action stops with that
// message. The test for a missing file stops the action (a warning, nothing
// deleted) while the photo folder is missing or empty.
int Opschonen(core::TDM &dm, Beeldbank &beeldbank, const Opschoonopties &opties, const QDateTime &nu, platform::Dialogs &vragen);

// Keeps the folder of a chosen new photo as the one offered next time
// (ALGINST.dir_NieuweFotos_LaatsGeopend, with a trailing "/").
void NieuweFotosMapOnthouden(core::TDM &dm, const QString &bestand);

// "Verwijderen": the photo book's current picture, after asking with its
// description and code; false when the grower declined. Without a current
// picture the action stops with a message.
bool HuidigBeeldVerwijderen(Beeldbank &beeldbank, platform::Dialogs &vragen);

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
// reusable picture is stored by its file name in the photo folder. An
// account without a known bank stops the action and nothing is stored.
void NieuwBeeldRegistreren(core::TDM &dm, Beeldbank &beeldbank, const NieuwBeeld &beeld, int account, const QDateTime &nu);

// "Geldigheidsdatum...": refuses an expired picture, asks the days, confirms
// the date, asks the image bank and then stores the date. `site` is the
// auction's website named in the refusal.
void GeldigheidVerlengen(core::TDM &dm, Beeldbank &beeldbank, const QString &site, const QDateTime &nu, platform::Dialogs &vragen);

} // namespace imagebank
