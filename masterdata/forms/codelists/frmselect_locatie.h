#pragma once
// Searching a location in the VBN lists ("Selecteren VBN-Locatie") by
// location or company code, name and location type; the chosen row is the
// current row of the code-list module's location set.
#include "masterdata/modules.h"
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

namespace masterdata {

class TfrmSelect_Locatie : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelect_Locatie(const Modules &modules, QWidget *parent = nullptr);

    // The search the timer runs: the code-list search, then the type filter.
    void Zoeken();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void typeFilterZetten();

    TDM_VBN &m_vbn;
    QLineEdit *edCode;
    QLineEdit *edNaam;
    QComboBox *cbType;
    QTableView *grid;
    QTimer *tmZoeken;
};

// Shows the dialog; the BEDRIJFSCODE of the chosen location after OK, else
// empty. The location set stays searched and filtered.
QString SelecteerVBNLocatie(const Modules &modules, QWidget *parent = nullptr);

} // namespace masterdata
