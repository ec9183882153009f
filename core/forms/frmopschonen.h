#pragma once
// The window "Data opschonen": deletes delivery notes and orders older than
// the chosen dates, after showing how many would go; a log lists every
// statement with its outcome, the newest on top.
#include "core/maintenance/opschonen.h"
#include "core/shell/modules.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;

namespace core {

// Asks how many delivery notes and orders go, then cleans up and tells the
// outcome; false when the answer was Nee. With nothing chosen the action
// stops with how to choose.
bool Opschonen(platform::Dialogs &dialogs, DataOpschonen &opschonen, const DataOpschonen::Keuze &keuze);

class TfrmOh_Opschonen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOh_Opschonen(const Modules &modules, QWidget *eigenaar = nullptr);

    void AantallenTellen();
    void OpschonenClick();

    QCheckBox *cbEAB;
    QCheckBox *cbOrders;
    QDateEdit *dtEAB;
    QDateEdit *dtOrders;
    QLabel *lbEAB;
    QLabel *lbOrders;
    QPlainTextEdit *mmLog;

private:
    DataOpschonen::Keuze keuze() const;
    void toonLog();

    platform::Dialogs &m_dialogs;
    DataOpschonen m_opschonen;
};

} // namespace core
