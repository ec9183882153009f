#pragma once
// Labels for the grower's containers: the texts taken from a product, the
// grower's name and address lines, the three label layouts (a file of that
// name in the program folder, else the built-in one) and the pages to print.
#include "platform/reports/report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace deliverynotes {

// The label layout choices, in their order on the form.
QStringList EtiketLayouts();
// The user's file of layout `naam` in the program folder.
QString EtiketLayoutBestand(const QString &naam);
// The user's layout when its file exists, else the built-in one of that name.
platform::ReportLayout EtiketLayout(const QString &naam);

struct EtiketProduct {
    QString naam;                  // PRODUKTNAA
    QString inhoudFust;            // INHOUDFUST
    QString opmerking;             // OPMERKING
    bool snijbloem = false;        // SNIJBLOEME 'J'
    std::array<QString, 3> sorteerkode{}; // sort code at letter positions 1-3
    std::array<QString, 3> waarde{};      // its value
};

// What the label shows; the form's controls hold it and the user may change it.
struct EtiketTeksten {
    QString soortnaam;
    QString inhoud;
    QString partijnummer;
    std::array<QString, 3> naam{};   // the sort codes' names
    std::array<QString, 3> waarde{}; // their values
    QString opmerkingen;             // "Vrije tekst"
    QString opmerking2;              // "Extra adresinfo:"
    QString kweker;                  // "Nummer Naam"
    QString adres;                   // "Adresgegevens"
    friend bool operator==(const EtiketTeksten &, const EtiketTeksten &) = default;
};

// The product's texts. A sort code's name is the description `omschrijving`
// gives for it (the VBN feature type) and, when it gives none, the usual
// name for plants or cut flowers at that position. `vorige` keeps what is
// not the product's (lot number, address, extra address line).
EtiketTeksten EtiketTekstenVanProduct(const EtiketProduct &p, const std::function<QString(const QString &code)> &omschrijving,
                                      EtiketTeksten vorige = {});

struct EtiketNAW {
    QString nummer;
    QString naam;
    QString adres;
    QString postcode;
    QString plaats;
    QString telefoon1;
    QString telefoon2;
};
// The name line ("nummer naam") and the address line of a label.
QString EtiketNaamregel(const EtiketNAW &naw);
QString EtiketAdresregel(const EtiketNAW &naw);

// The pages of one print: `paginas` copies of the label, the texts bold
// or not (the fixed captions keep their weight).
QList<platform::Report> EtiketPaginas(const platform::ReportLayout &layout, const EtiketTeksten &t, int paginas, bool vet);

} // namespace deliverynotes
