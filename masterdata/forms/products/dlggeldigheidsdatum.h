#pragma once
// Asking how long a product photo stays valid in the image bank ("Geef aan
// hoe lang de foto geldig is"): a period or a date of the user's own.
#include "masterdata/products/geldigheidsduur.h"

#include <QDate>
#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLabel;

namespace masterdata {

class TdlgGeldigheidsdatum : public QDialog {
    Q_OBJECT
public:
    // Starts on "3 weken"; the picker on today + 365 days.
    explicit TdlgGeldigheidsdatum(QWidget *parent = nullptr, const QDate &vandaag = QDate::currentDate());

    // The chosen last valid day.
    QDate Datum() const { return m_datum; }

private:
    void bijwerken();

    QDate m_vandaag;
    QDate m_datum;
    QButtonGroup *rgDuur;
    QDateEdit *dtpAnders;
    QLabel *lbGekozen;
};

} // namespace masterdata
