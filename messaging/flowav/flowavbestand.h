#pragma once
// The FLOWAV file model: an EAB interchange file as the program writes it,
// read back into the file (TBestand), one object per FLOWAV message
// (TFLowav) with its lots (TPartij) and transport records (TTransportInfo),
// and the totals of the whole file. The model only reads: it writes no file
// and touches no database.
#include "messaging/flowav/flowavsegmenten.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
class Dialogs;
}

namespace messaging::EDIObjects {

using zmrEDI::TAanvoertype;
using zmrEDI::TTRansportmidel;
using zmrEDI::TVestiging;

class TFLowav;
class TBestand;

// The file named does not exist.
class BestandNietGevonden : public std::runtime_error {
public:
    explicit BestandNietGevonden(const QString &tekst)
        : std::runtime_error(tekst.toStdString()), m_tekst(tekst) {}
    QString tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

class TTransportInfo {
public:
    QString TransportID;
    QStringList Content;
    TTRansportmidel Transportmiddel = TTRansportmidel::tmOnbepaald;
    int AantaFusten = 0;
    int AantalLegborden = 0;
    bool SGPGevuld = false;
    bool EQDGevuld = false;
    bool EQNGevuld = false;
    TFLowav *Flowav = nullptr;
};

class TPartij {
public:
    QStringList Content;
    QString Barkode;
    QString Volgletter;
    TVestiging Veiling = TVestiging::vesOnbepaald;
    int Aanvoernummer = -1;
    int Kopernr = -1;
    bool Zelfkeur = false;
    QString Kwaliteit;
    QString Ordernummer;
    QString Prijs;
    QString Veilgroep;
    QString Aanvoertijd;
    QChar GP = u' ';
    TAanvoertype Aanvoertype = TAanvoertype::atThuisgehaald;
    QDate Veildatum;
    QDate Aanvoerdatum;
    int Productcode = 0;
    int Fustcode = -1;
    int FustInhoud = -1;
    int Servicekode = -1;
    QString SorteerKode[4];      // SorteerKode1 to SorteerKode4: the feature values
    QString SorteerKode_Kode[4]; // the feature codes
    QStringList ExtraSorteerKodes;
    QStringList ExtraSorteerWaarden;
    QString Keurkode1;
    QString Keurkode2;
    QString PosKeurkode1;
    QString PosKeurkode2;
    QString PosKeurkode3;
    int Aantal_SGP_Segmenten = 0;
    int AantalFusten = 0;
    QString EersteBrief;
    TFLowav *Flowav = nullptr;
};

// The counters of one message, and of the whole file as their sum.
struct TFlowavTellers {
    int AantalPartijen = 0;
    int TotaalAantalKarren_geleverd = 0;
    int TotaalAantalKarren_teVerrekenen = 0;
    int TotaalAantalFusten = 0;
    int Tableaus_geleverd = 0;
    int Tableaus_teVerrekenen = 0;
    int AantalSGPSegmenten = 0;
};

class TFLowav : public TFlowavTellers {
public:
    QString FlowavVersie = QStringLiteral("onbepaald");
    QString Berichttype = QStringLiteral("onbepaald");
    QString LaatsteBarkode;
    bool GeleverdAanwezig = false;
    QStringList SegmentRegels;
    std::vector<std::unique_ptr<TPartij>> PartijLijst;
    std::vector<std::unique_ptr<TTransportInfo>> TransportLijst;
    TBestand *Bestand = nullptr;

    TPartij &Partij(int i) const { return *PartijLijst.at(std::size_t(i)); }
    TTransportInfo &Transport(int i) const { return *TransportLijst.at(std::size_t(i)); }

    // Builds the message from its lines (header to UNT); a count of an
    // unknown kind of equipment is told to `vragen`. Throws zmrEDI::LeesFout
    // when a value the totals need is not readable.
    void Lees(const QStringList &regels, platform::Dialogs &vragen);

private:
    void leesPartij(int p);
    void wijsToe(const QString &regel);
};

class TBestand {
public:
    // Reads the file; BestandNietGevonden when there is none. What the
    // reading tells on the way goes to `vragen`.
    TBestand(const QString &naam, platform::Dialogs &vragen);

    QString Bestandsnaam() const { return m_bestandsnaam; }
    // Reads the named file anew. A failure shows the warning that the file
    // cannot be read (wholly); what was built until then stays.
    void setBestandsnaam(const QString &naam);

    QString DatumTijd() const;
    TVestiging Veiling() const;
    int AantalFLowavs() const;
    QString TulvermarkVersie() const;
    bool Testbericht() const;
    bool AperakGevraagd() const;
    // The counters of all messages together.
    TFlowavTellers Totaal() const;

    QStringList Inhoud;
    QStringList Waarschuwingen;
    std::vector<std::unique_ptr<TFLowav>> FlowavLijst;

    TFLowav &Flowav(int i) const { return *FlowavLijst.at(std::size_t(i)); }

private:
    void lees();
    void ControleerRegels();
    void ControleerAanvoertypen();
    void maakBerichten();
    QString kop() const { return Inhoud.isEmpty() ? QString() : Inhoud.first(); }

    QString m_bestandsnaam;
    platform::Dialogs &m_vragen;
};

} // namespace messaging::EDIObjects
