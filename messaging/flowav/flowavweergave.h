#pragma once
// What the FLOWAV viewer shows of a file model, as plain texts: the key
// values and totals of the general page, one row per lot for the lot grid,
// and the line-by-line explanation of the source page.
#include "messaging/flowav/flowavbestand.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace messaging {

// The site as the general page names it (not the model's own site text).
QString VestigingWeergave(zmrEDI::TVestiging vestiging);
// The delivery type in words ("Klok Kleine partij bloemen").
QString AanvoertypeWeergave(zmrEDI::TAanvoertype type);
// The member name of a delivery type ("atBloemenKleinePartij").
QString AanvoertypeNaam(zmrEDI::TAanvoertype type);

// The labels of the general page, from the file's first message and its
// first lot; the totals count every message of the file.
struct FlowavAlgemeen {
    QString TulvermarkVersie;
    QString FlowavVersie;
    QString Aangemaaktop;
    QString Vestiging;
    QString EerstePartij;
    QString LaatstePartij;
    QString Testbericht;
    QString Aanvoertype;
    QString AantalPartijen;
    QString Aanvoerdatum;
    QString Veildatum;
    QString Zelfkeur;
    QString VerzoekOmAperak;
    QString Veilgroep;
    QString Kopernummer;
    QString GeleverdKop; // "geleverd" or "geleverd (n.v.t.)"
    QString KarrenTeVerrekenen;
    QString KarrenGeleverd;
    QString LegbordenTeVerrekenen;
    QString LegbordenGeleverd;
    QString Fusten;
    QString EersteTransportmiddel;
};
FlowavAlgemeen Algemeen(const EDIObjects::TBestand &bestand);

// "WAARSCHUWINGEN:" with the warning lines, or "GEEN WAARSCHUWINGEN".
QString WaarschuwingenTekst(const EDIObjects::TBestand &bestand);

// The lot grid: its column headers and one row per lot of every message,
// each row as long as the headers (19 columns, more when a lot has sort
// features beyond the fourth).
struct PartijTabel {
    QStringList koppen;
    QList<QStringList> rijen;
};
// Without a file: the headers only.
PartijTabel PartijRijen(const EDIObjects::TBestand *bestand);

// One row of the source page.
struct BronRij {
    QString n;
    QString segment;
    QString opmerking;
    QString waarde;
};
// Explains every line of the file. A line whose value cannot be read adds
// its warning to the model.
QList<BronRij> Bronanalyse(EDIObjects::TBestand &bestand);

} // namespace messaging
