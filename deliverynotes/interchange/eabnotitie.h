#pragma once
// A delivery note as the EAB writer needs it: a plain copy of the note row,
// its trolleys, its lots with their sort and picture codes, the barcodes of
// its special letters and the few settings the writer reads. The composer
// works on this copy only, so it moves no cursor of any shared dataset and can
// be fed by hand in tests.
//
// Texts hold the column values without the blanks around them, as
// platform::kolomTekst reads them (NULL reads as an empty text); whole numbers
// read NULL as 0; absent dates are invalid QDateTimes and absent prices
// nullopt.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace deliverynotes {

struct EabKar {
    int nummer = 0;
    QString soort; // trolley kind letter; case matters
    int karnummer = 0;
    int aantalPlaten = 0;
    QString aantalFusten;
    QString teVerrekenen; // 'J': the trolley is settled
    int teVerrekenenPlaten = 0;
    QString rfid;
    QString barcode; // the barcode of the trolley's first letter; empty when none
};

struct EabSorteerkode {
    QString sorteerkode;
    QString waarde;
};

struct EabPartij {
    int nummer = 0;
    QString volgletter;
    QString barcodeInGrid;
    QString productcode;
    QString omschrijving2;
    QString eigenProductomschrijving;
    QString kwaliteit;
    QString sk[4];
    QString skWaarde[4];
    QString kk1;
    QString kk2;
    QString pos[3];
    QString infocode;
    QString fustCode;
    QString fustInhoud;
    QString fustAantal;
    QString servicecode;
    QString plantenpaspoort;
    QString aanbodsId;
    QString bbOrdernummer;
    QString koperOrdernummer;
    QString artikelEanBarcode;
    QString artikelnrVerkoper;
    QString artikelnrKoper;
    QString artikelnrEindklant;
    std::optional<double> prijs;
    std::optional<double> prijsKlokVoorverkoop;
    std::optional<double> prijsKlokRetour;
    std::optional<double> prijsKlokDoordraai;
    QString fustverrekeningVerkopernummer;
    QList<EabSorteerkode> sorteerkoden; // beyond position 4, in VOLGNUMMER order
    QList<QString> beeldcodes;          // BEELDCODE in VOLGNUMMER order
};

// The delivery location (table LOCATIES) named by AFLEVERLOCATIE_NUMMER.
struct EabAfleverlocatie {
    QString eanCode;
    QString adres;
    QString plaats;
    QString postcode;
    QString landcode;
};

struct EabNotitie {
    // Note row (table EAB).
    int nummer = 0;
    QString kwekernummer;
    QString soort;
    QString berichttype;
    QString eindvestiging;
    QString aanvoertype;
    QString monsterkarVoorKlok;
    QString iedereKarEenBrief;
    QString eersteBarcode;
    QString laatsteBarcode;
    QString verrekeningRelevant;
    QString bdo;
    QString gp;
    int transportmiddel = 0;
    int transportmiddelMonsterkar = 0;
    int aantalKarren = 0;
    int aantalPlaten = 0;
    int aantalPartijen = 0;
    QString fustentotaal;
    int brievenOpKar = 0;
    QString koperNummer;
    QString dcAfrekennummer;
    QString eanTransporteur;
    QString eanAfleverlocatie;
    int afleverlocatieNummer = 0;
    QString eanTussenlocatie;
    QString eanVervolgtransporteur;
    QString eanEindlocatie;
    QString fiscaalVertegenwoordiger;
    QString incoterm;
    QString locatietype;
    QString locatie;
    QString locatieNadereAanduiding;
    QString zelfkeur;
    QString zelfbesteld;
    QString opstelblok;
    QDateTime veildatum;
    QDateTime aanvoerdatum;

    QList<EabKar> karren;     // ordered by NUMMER
    QList<EabPartij> partijen; // ordered by VOLGNUMMER

    // Barcodes of the note's first letter of a kind; empty when none.
    QString verzamelbriefBarcode; // kind 122
    QString volgpartijBarcode;    // kind 200
    QString monsterbriefBarcode;  // kind 100 or 120

    std::optional<EabAfleverlocatie> afleverlocatie;
    QString landkode;     // settings row LANDKODE
    QString beeldbankEan; // EAN of the image-bank account that prefixes picture codes
};

} // namespace deliverynotes
