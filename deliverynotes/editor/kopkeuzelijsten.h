#pragma once
// The choices of the editor header's pick lists: locations, transporters,
// delivery terms, countries and buyers, read from the master tables. A list
// that stores a code offers each choice as its code and the text shown.
#include "masterdata/codelists/vbncodekeuzes.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>

namespace deliverynotes {

// One choice of a pick list that stores a master row: its NUMMER and name.
struct Rijkeuze {
    int nummer = 0;
    QString naam;
};

// Which code of a location a pick list stores: its GLN, or (Plantion's final
// locations) its company code.
enum class Locatiecode { Ean, Bedrijfscode };

// Locations with the code, by description.
QList<masterdata::CodeKeuze> LocatieKeuzes(const QSqlDatabase &db, Locatiecode code);
// Transporters with a GLN, by name.
QList<masterdata::CodeKeuze> TransporteurKeuzes(const QSqlDatabase &db);
// The delivery terms ("CODE omschrijving"), in their own order.
QList<masterdata::CodeKeuze> IncotermKeuzes(const QSqlDatabase &db);
// The ISO countries ("CODE omschrijving"), by code.
QList<masterdata::CodeKeuze> LandKeuzes(const QSqlDatabase &db);
// Buyers with a GLN, by name (the fiscal representative).
QList<masterdata::CodeKeuze> KoperGlnKeuzes(const QSqlDatabase &db);
// Every location, by description (the delivery location).
QList<Rijkeuze> Afleverlocaties(const QSqlDatabase &db);
// The visible buyers, by name.
QList<Rijkeuze> ZichtbareKopers(const QSqlDatabase &db);

} // namespace deliverynotes
