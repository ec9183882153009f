#pragma once
// The photo codes that go with one lot of the current delivery note
// (EAB_PARTIJ_BEELDEN) or with its sample trolley (EAB_MONSTERKAR_BEELDEN),
// in sending order: VOLGNUMMER 1 is the main photo. Every change is written
// at once, with bound values, and the delivery-note module's set refreshed.
// A change is a write of the note (EABVersie::NotaSchrijven): over a note
// another workstation wrote since it was read, nothing is written.
//
// Plain logic: messages go through the dialogs interface.
#include "platform/actions/dialogs.h"

#include <QSqlDatabase>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>


class QObject;

namespace platform {
class Dataset;
}
namespace core {
class TDM;
}
namespace imagebank {
class Aanvoerbriefbeelden;
struct BoekBeeld;
} // namespace imagebank

namespace deliverynotes {

class TDM_EAB;

class PartijBeelden {
public:
    // `partij` is a lot's NUMMER, or 0 for the sample trolley of the note.
    PartijBeelden(TDM_EAB &eab, int partij);

    bool Monsterkar() const { return m_partij == 0; }
    int Partij() const { return m_partij; }
    // The set the dialog shows: the lot's rows or the sample trolley's.
    platform::Dataset *Lijst() const;
    bool HeeftLegeCodes() const;

    // The list as the dialog shows it: only this lot's rows, or no rows at
    // all (a lot that was not found); read again; followed on its current row.
    void AlleenDezePartij();
    void Niets();
    void Verversen();
    void VolgHuidige(QObject *ontvanger, const std::function<void()> &fn);
    bool IsLeeg() const;
    // The current row's code and file (trimmed) and its place from 1 (0 on
    // an empty list); empty without one.
    QString HuidigeCode() const;
    QString HuidigBestand() const;
    int HuidigePlaats() const;

    // Adds `code` (nothing when it is empty) after the others; the sample
    // trolley keeps no file. Throws std::runtime_error for a lot that is not stored.
    void Toevoegen(const QString &code, const QString &bestand);
    // Moves the current row one place up (-1) or down (+1); nothing at the ends.
    void Verplaatsen(int richting);
    void VerwijderHuidige();

private:
    // `werk` in one transaction that writes the current note.
    void schrijf(const std::function<void()> &werk);
    QString tabel() const;
    QString sleutel() const;
    int eigenaar() const; // the lot, or the note for the sample trolley

    TDM_EAB &m_eab;
    int m_partij;
};

// Takes picture `beeld` of another account over into `account`: a code that
// account already has is replaced by a new one from the product code (told).
// The code under which the account now knows the picture. When nothing can
// be taken over (no free code, the photo book refused it) the action stops
// with the reason.
QString Overnemen(platform::Dialogs &dlg, core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, const imagebank::BoekBeeld &beeld, int account, const QDateTime &nu);

// A typed code kept in the photo book (a reusable picture of the note's
// account, described after lot `omschrijving`) and linked to `product` at
// place `positie` unless already linked; failures are told and the work goes on.
void BeeldcodeOpslaan(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, const QString &code, const QString &omschrijving, int product, int positie);

// Links picture `beeld` to `product` as a standard picture after its others;
// false when it was linked already.
bool BeeldAanProductKoppelen(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int beeld, int product);

// The end of validity of a picture taken over from another account: its own
// when that lies a year or more ahead, else a year from today.
QDate OvernameGeldigTotEnMet(const QDate &geldigTotEnMet, const QDate &vandaag);

// Removes product links to pictures that no longer exist.
void VerweesdeProductkoppelingenOpruimen(const QSqlDatabase &db);

} // namespace deliverynotes
