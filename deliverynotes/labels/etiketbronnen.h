#pragma once
// What the label window reads from the central module and the code lists:
// the product list to choose from, a product's label texts, the grower rows
// that may sign the label, the feature descriptions and the label printer
// setting. The window shows these and holds no dataset of its own.
#include "deliverynotes/labels/etiketten.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
}

namespace deliverynotes {

class EtiketBronnen {
public:
    EtiketBronnen(core::TDM &dm, const masterdata::TDM_VBN &vbn);

    // One product of the choice list: "code  name" (both trimmed) and its NUMMER.
    struct Productkeuze {
        QString tekst;
        int nummer = 0;
    };
    // Opens the product list when needed, showing the visible products only.
    void ProductlijstOpenen();
    // "Toon hele lijst": every product, or the visible ones only.
    void HeleLijst(bool heleLijst);
    // The list as shown, by name or by own code.
    QList<Productkeuze> Productkeuzes(bool alfabetisch);
    // The list back in the order of the own codes, as the rest of the program expects it.
    void ProductlijstHerstellen();

    // The product with that NUMMER as the label screen takes it.
    EtiketProduct Product(int nummer);
    // The Dutch description of a VBN feature type; empty when the lists do not have it.
    QString KenmerkOmschrijving(const QString &code) const;

    // Whether several grower rows exist, one of which signs the label.
    bool MeerNAW() const;
    // The grower rows, read again and on the first row, for the choice grid,
    // with the columns it shows.
    platform::Dataset *NAWLijst();
    static QStringList NAWKolommen();
    // The signing grower: the chosen grower row, or with one grower the
    // settings row with `kwekernummer`.
    EtiketNAW NAW(const QString &kwekernummer) const;

    // The settings column the printer choice is bound to (through
    // core::InstellingenBinder), written before a print.
    static QString PrinterVeld();
    void InstellingenBewaren();
    QString Printer() const;

private:
    core::TDM &m_dm;
    const masterdata::TDM_VBN &m_vbn;
};

} // namespace deliverynotes
