#pragma once
// The code lists that look-ups read from memory: hash tables built once from
// the datasets loaded at start, so that a look-up costs one probe instead of a
// query or a scan over the rows. A list whose dataset did not open is "not
// loaded"; callers then ask the database instead.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace platform {
class Dataset;
}

namespace masterdata {

struct VBNKenmerkwaarde {
    QString waarde;
    QString omschrijving;
};

struct VBNDeelnemer {
    QString naam;
    QString email;
    int fhRegNr = 0;
    int vbaRegNr = 0;
    int plantionRegNr = 0;
};

class VbnLijsten {
public:
    // Each reads the rows of an open dataset (a closed one leaves the list
    // not loaded) without moving its cursor.
    void vulProductnamen(const platform::Dataset &producten);
    void vulKenmerktypen(const platform::Dataset &kenmerktypen);
    void vulKenmerkwaarden(const platform::Dataset &kenmerkwaarden);
    void vulDataelementen(const platform::Dataset &dataelementen);
    void vulTransportmiddelen(const platform::Dataset &transportmiddelen);
    void vulDeelnemers(const platform::Dataset &deelnemers);

    bool productnamenGeladen() const { return m_productnamen.has_value(); }
    bool kenmerkwaardenGeladen() const { return m_kenmerkwaarden.has_value(); }
    bool dataelementenGeladen() const { return m_dataelementen.has_value(); }

    // nullopt: the code is not in the list (or the list is not loaded). A
    // product without a name answers " [code onbekend]  ", as the database does.
    std::optional<QString> productnaam(int productcode) const;
    std::optional<QString> kenmerktype(const QString &kenmerktype) const;
    std::optional<QString> kenmerkwaarde(const QString &kenmerktype, const QString &waarde) const;
    std::optional<QString> dataelement(int dataelementcode, const QString &waarde) const;
    std::optional<QString> transportmiddel(const QString &code) const;
    std::optional<VBNDeelnemer> deelnemer(const QString &gln) const;

    // The values of one feature type in value order.
    QList<VBNKenmerkwaarde> kenmerkwaarden(const QString &kenmerktype) const;

private:
    std::optional<QHash<int, QString>> m_productnamen;
    std::optional<QHash<QString, QString>> m_kenmerktypen;
    std::optional<QHash<QString, QMap<QString, QString>>> m_kenmerkwaarden; // type -> value -> description
    std::optional<QHash<QString, QString>> m_dataelementen;                 // "code\tvalue" -> description
    std::optional<QHash<QString, QString>> m_transportmiddelen;
    std::optional<QHash<QString, VBNDeelnemer>> m_deelnemers;
};

// The text the database gives for a product without a name.
inline const QString ProductZonderNaam = QStringLiteral(" [code onbekend]  ");

} // namespace masterdata
