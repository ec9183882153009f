#pragma once
// The code lists' questions about companies, EDI participants and VBN
// locations: names and e-mail addresses by GLN, the growers' auction numbers,
// the buyer that belongs to an EAN, a location's address, and the company and
// location searches. A question that needs the code-list file stops the
// action when the file cannot be (re)opened (without any code-list database
// it answers as for an unknown code); a search closes its list first.
#include <QString>

namespace core {
class TDM;
}
namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace masterdata {

class VbnLijsten;
class VbnVerbinding;
struct VBNDeelnemer;

class VBNRelaties {
public:
    // `lijsten`: the module's lists in memory (the participants); `dm`: the
    // central module, whose grower rows are read and whose buyers are found,
    // made visible and added; `bedrijven` and `locaties`: the module's search
    // results, which the windows show.
    VBNRelaties(VbnVerbinding &verbinding, const VbnLijsten &lijsten, core::TDM &dm, platform::Dataset &bedrijven,
                platform::Dataset &locaties);

    // Companies, participants and locations (by GLN).
    QString GetBedrijfsnaam(const QString &gln);
    QString GetBedrijfsnaamVolledig(const QString &gln);
    QString GetDeelnemerEmail(const QString &gln) const;
    QString GetDeelnemerNaam(const QString &gln, bool &gevonden) const;
    // 0 when neither the code lists nor the NAW rows know the GLN; with
    // `vragen` the user is then told.
    int GetFHKwekernummer(const QString &gln);
    int GetFHKwekernummer(const QString &gln, platform::Dialogs &vragen);
    int GetVBAKwekernummer(const QString &gln);
    int GetPlantionKwekernummer(const QString &gln);
    // An unknown auction number is told through `vragen`.
    int GetKwekernummerBijGLN(const QString &gln, platform::Dialogs &vragen);
    // The same without a word, for callers that look further themselves.
    int GetKwekernummerBijGLN(const QString &gln);
    // What the grower is told when no grower number belongs to the GLN.
    static QString KwekernummerOnbepaald(const QString &gln);
    // The buyer of the main database with that EAN, made visible when hidden;
    // an EAN that the buyers lack but the code lists know becomes a new buyer
    // (told through `vragen`, as is an unknown auction number). An empty EAN
    // leaves both outputs as they are.
    void GetKoperBijEAN(const QString &ean, int &kopernummer, QString &kopernaam, platform::Dialogs &vragen);
    QString GetLocatieAdres(const QString &locatiecode);
    void ZoekBedrijven(const QString &naam, const QString &nummer);
    void ZoekLocaties(const QString &code, const QString &naam);
    void AlleLocaties();
    // BEDRIJFSCODE (the GLN) of the current search result; empty when the
    // search found none.
    QString GekozenBedrijf() const;
    QString GekozenLocatie() const;

private:
    // A registration number of the participant, else the company's
    // administration number; 0 when neither or on any error.
    int registratienummer(const QString &gln, int VBNDeelnemer::*deelnemerNummer, const char *bedrijfKolom);
    int fhKwekernummer(const QString &gln, platform::Dialogs *vragen);
    int kwekernummerBijGLN(const QString &gln, platform::Dialogs *vragen);
    bool zoekKoper(const QString &ean);
    void voegKoperToe(const QString &ean, int kopernummer, const QString &kopernaam, platform::Dialogs &vragen);

    VbnVerbinding &m_verbinding;
    const VbnLijsten &m_lijsten;
    core::TDM &m_dm;
    platform::Dataset &m_bedrijven;
    platform::Dataset &m_locaties;
};

} // namespace masterdata
