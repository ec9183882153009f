#pragma once
// The code lists' questions about VBN products and their features: names and
// application of a product, the product shown in the product windows, the
// product search, feature-type and feature-value descriptions, the sort codes
// and rules a product has at a date, and the drop-downs of feature values.
// A question that needs the code-list file stops the action when the file
// cannot be (re)opened (without any code-list database it answers as for an
// unknown code); the product and the search close their lists first, so
// nothing of an earlier product or search stays in view.
#include "core/helpers/utype.h"
#include "masterdata/codelists/kenmerkwaardenkeuze.h"
#include "masterdata/codelists/vbnlijsten.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>

namespace platform {
class Dataset;
}

namespace masterdata {

class VbnVerbinding;

// The sort codes of a product at a date: the feature type and regulation kind
// at positions 1 to 6 (empty and itOnbepaald where the product has none).
struct VBNSorteerkoden {
    std::array<QString, 6> kenmerktypen;
    std::array<core::TInvoertype, 6> voorschriften{};
};

// The datasets of the code-list module the product questions open or read
// (the windows bind to them there).
struct VBNProductDatasets {
    platform::Dataset *cdsProduct;
    platform::Dataset *cdsProduct_Kenmerken;
    platform::Dataset *cdsReglementairKenmerktype;
    platform::Dataset *cdsSorteerkodenVanProduct;
    platform::Dataset *cdsAlleProducten;
    platform::Dataset *cdsK01;
    platform::Dataset *cdsK02;
    platform::Dataset *cdsPOS1;
    platform::Dataset *cdsPOS2;
    const platform::Dataset *cdsPOS3; // the grower's own third list, in the central module
};

class VBNProducten {
public:
    // `lijsten` and `naarRAM` are the module's lists in memory and its
    // "VBN-Data naar RAM" setting, read at every look-up (both may change).
    VBNProducten(VbnVerbinding &verbinding, const VbnLijsten &lijsten, const bool &naarRAM, const VBNProductDatasets &datasets);

    // Products. A zero date means today.
    QString GetProductnaam(int productcode);
    int GetApplicatie(int productcode);
    bool OpenProduct(int productcode, bool alleKenmerken, const QDate &datum);
    // The product OpenProduct found: its VBN name, short name and application
    // (APPLICATION_ID; null when not given).
    struct GeopendProduct {
        QString naam;
        QString korteNaam;
        QVariant toepassing;
    };
    GeopendProduct HuidigProduct() const;
    void ZoekProducten(const QString &korteNaam, const QString &naam, bool alleenPlanten);
    // PRODUCT_ID of the search's current row; 0 when it found none.
    int GekozenZoekresultaat() const;
    // Moves the search results to the first row, in their order, whose sort
    // column (PRODUCT_ID while unsorted) starts with the trimmed text, case
    // insensitively; stays put when none does or the text is blank.
    void ZoekresultaatOpBegin(const QString &tekst);

    // Features, sort codes and rules.
    QString GetKenmerktypeOmschrijving(const QString &kenmerktype) const;
    QString GetKenmerkwaardeOmschrijving(const QString &kenmerktype, const QString &waarde);
    QList<VBNKenmerkwaarde> Kenmerkwaarden(const QString &kenmerktype) const;
    void OpenSorteerkodenVanProduct(int productcode, const QDate &datum);
    VBNSorteerkoden GetSorteerkodenVanProduct() const;
    int GetPresentatievolgorde(int productcode, const QString &kenmerktype);
    int GetPresentatievolgordeOpDatum(int productcode, const QString &kenmerktype, const QDate &datum);
    int GetVoorschrifttype(int productcode, const QString &kenmerktype);
    bool IsVerplichtKenmerk(int productcode, const QString &kenmerktype);
    static QString GeldigheidFilter(const QDate &datum);

    // The rows of a grid cell's drop-down: the values of a feature type, or
    // the codes of an inspection-code column of the lot grid (17 and 18: K01
    // and K02, 20 and 21: the positive codes, 22: the grower's third list;
    // any other column has none).
    KenmerkwaardenKeuze VulKenmerkwaardenGridCombo(const QString &kenmerktype, bool waardenBehouden,
                                                   const QString &huidigeWaarde) const;
    KenmerkwaardenKeuze VulKeurPosGridCombo(int kolom, const QString &huidigeWaarde) const;

private:
    // PRESENTATION_ORDER or REGULATION_TYPE_ID of a product's rule for a
    // feature type, the newest first; 0 when absent.
    int regelWaarde(const char *kolom, int productcode, const QString &kenmerktype, const QString &filter);

    VbnVerbinding &m_verbinding;
    const VbnLijsten &m_lijsten;
    const bool &m_naarRAM;
    const VBNProductDatasets m_ds;
};

} // namespace masterdata
