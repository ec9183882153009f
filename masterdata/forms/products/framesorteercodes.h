#pragma once
// The sort codes of one product (product mode) or of one lot (lot mode), one
// row per position: positions 1-4 (printed on the letter) on top, 5 and up
// (electronic note only) below. Each row shows what the VBN code list
// prescribes today, a yellow panel when another rule of the position has
// passed, is still to come or expires within a year (its lines in the hint
// box under the rows), and the entered type and value coloured by the
// comparison: red where a mandatory type is missing or differs, blue where an
// advised one does, green where a mandatory one is right.
#include "masterdata/modules.h"
#include "masterdata/products/sorteerregels.h"
#include "masterdata/products/sorteerkodenopslag.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace platform {
class Dataset;
class RijGewijzigdElders;
}

namespace masterdata {

class TframeSorteercodes : public QWidget {
    Q_OBJECT
public:
    // Also part of the delivery note's sort-code dialog.
    TframeSorteercodes(const Modules &modules, QWidget *parent = nullptr);

    // Fills the feature-type choices with every VBN feature type; once.
    void VulKenmerktypen();
    // Lot mode needs the lot row the host keeps (EAB_PARTIJEN, on the lot).
    void setPartijDataset(platform::Dataset *partijen) { m_partijen = partijen; }
    // Lot mode when `partij` is above 0; loads.
    void SetPartijProduct(int partij, int produkt);
    void Laad();
    // Writes the rows the user changed and loads what is stored; true when
    // stored rows were written or deleted.
    bool Bewaar();
    // Writes the rows the user changed, inside the caller's transaction when
    // there is one, and leaves the input on screen; true when stored rows
    // were written or deleted. A row another workstation changed meanwhile
    // throws platform::RijGewijzigdElders: ask with NaWeigering once the
    // transaction has ended.
    bool Schrijf();
    // Asks whether to read the rows again (the input dropped) or keep the
    // input on screen; stops the action either way.
    [[noreturn]] void NaWeigering(const platform::RijGewijzigdElders &geweigerd);
    // True when a row differs from what was loaded.
    bool Gewijzigd();
    // The comparison's messages of the rows that are not OK (empty: all OK).
    QString Meldingen();
    // Adds a row after the last position.
    void RegelToevoegen();

    // Today for the rules; the real date unless a test sets one.
    void setVandaag(const QDate &vandaag) { m_vandaag = vandaag; }

    struct Rij {
        QWidget *paneel = nullptr;
        QLabel *lbPos = nullptr;
        QLabel *lbInfo = nullptr;
        QComboBox *cbSK = nullptr;
        QComboBox *cbWaarde = nullptr;
        bool eigenPaneel = false; // a panel of a position above 6
    };
    // The widgets of a position; nullptr when it has no row.
    const Rij *rijVan(int positie) const;
    const Sorteerkoderijen &rijen() const { return m_rijen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    Rij maakRij(QWidget *ouder, int positie);
    Rij &widgetsVan(int positie);
    void toon();
    void leesInvoer();
    QList<SorteerkodeInvoer> invoer();
    void vulTypen(QComboBox *combo);
    void kenmerkGewijzigd(int positie);
    QDate vandaag() const;

    int m_partij = 0;
    int m_produkt = 0;
    bool m_partijModus = false;
    bool m_vullen = false;
    QDate m_vandaag;
    platform::Dataset *m_partijen = nullptr;
    Sorteerkoderijen m_rijen;
    std::vector<std::pair<int, Rij>> m_widgets;
    QList<std::pair<QString, QString>> m_typen; // shown text, code
    QVBoxLayout *m_extraRijen = nullptr;
    QPlainTextEdit *m_memInfo = nullptr;
};

} // namespace masterdata
