#pragma once
// Searching a company in the VBN lists ("Bedrijf Selecteren uit VBN
// Codelijst") by name, administration number and role; the chosen row is
// the current row of the code-list module's company set.
#include "masterdata/modules.h"
#include "core/helpers/utype.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

namespace masterdata {

class TfrmSelect_Bedrijf : public QDialog {
    Q_OBJECT
public:
    TfrmSelect_Bedrijf(const Modules &modules, core::TSoortBedrijf soort, QWidget *parent = nullptr);

    // The code-list search with the name and the number text.
    void Zoeken();

private:
    void rolFilterZetten();

    TDM_VBN &m_vbn;
    QComboBox *cbSoort;
    QLineEdit *edNaam;
    QLineEdit *edNummer;
    QComboBox *cbEAN;
    QTableView *grid;
    QTimer *tmNummer;
};

// Shows the dialog with the role filter; the BEDRIJFSCODE of the chosen
// company after OK, else empty. The company set stays searched and filtered.
QString SelecteerBedrijf(const Modules &modules, core::TSoortBedrijf soort, QWidget *parent = nullptr);

} // namespace masterdata
