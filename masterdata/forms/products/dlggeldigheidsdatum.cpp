// The photo validity dialog.
#include "masterdata/forms/products/dlggeldigheidsdatum.h"
#include "platform/forms/okannuleren.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masterdata {

// Sets up the choices, connects them and ends with one bijwerken(), so that m_datum and the label
// hold a date before the user touches anything.
TdlgGeldigheidsdatum::TdlgGeldigheidsdatum(QWidget *parent, const QDate &vandaag)
    : QDialog(parent)
    , m_vandaag(vandaag)
{
    setObjectName(QStringLiteral("dlgGeldigheidsdatum"));
    setWindowTitle(QStringLiteral("Geef aan hoe lang de foto geldig is"));

    auto *groep = new QGroupBox(this);
    auto *keuzes = new QGridLayout(groep);
    rgDuur = new QButtonGroup(this);
    const QStringList teksten = {QStringLiteral("1 week"),    QStringLiteral("3 weken"), QStringLiteral("2 maanden"),
                                 QStringLiteral("half jaar"), QStringLiteral("1 jaar"),  QStringLiteral("anders,  namelijk t/m :")};
    // The index becomes the button's id, and bijwerken() casts that id to Geldigheidsduur, so the
    // order of the texts must follow the values of the enum.
    for (int i = 0; i < teksten.size(); ++i) {
        auto *rb = new QRadioButton(teksten.at(i), groep);
        rb->setObjectName(QStringLiteral("rbDuur%1").arg(i));
        rgDuur->addButton(rb, i);
        keuzes->addWidget(rb, i, 0);
    }
    dtpAnders = new QDateEdit(m_vandaag.addDays(365), groep);
    dtpAnders->setObjectName(QStringLiteral("dtpAnders"));
    dtpAnders->setCalendarPopup(true);
    // The picker stands beside the last of the six texts: row 6 - 1 = 5, column 1.
    keuzes->addWidget(dtpAnders, int(teksten.size()) - 1, 1);
    lbGekozen = new QLabel(this);
    lbGekozen->setObjectName(QStringLiteral("lbGekozen"));

    auto *knoppen = platform::OkAnnuleren(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groep);
    layout->addWidget(lbGekozen);
    layout->addWidget(knoppen);

    rgDuur->button(int(Geldigheidsduur::DrieWeken))->setChecked(true);
    connect(rgDuur, &QButtonGroup::idToggled, this, [this](int, bool aan) {
        // A new choice toggles two buttons, the old one off and the new one on; only the second
        // signal recalculates.
        if (aan)
            bijwerken();
    });
    connect(dtpAnders, &QDateEdit::dateChanged, this, &TdlgGeldigheidsdatum::bijwerken);
    bijwerken();
}

void TdlgGeldigheidsdatum::bijwerken()
{
    // The picker's date goes along whichever period is checked. Datum() returns this same m_datum,
    // so the label and the result cannot differ.
    m_datum = GeldigTotEnMet(Geldigheidsduur(rgDuur->checkedId()), m_vandaag, dtpAnders->date());
    lbGekozen->setText(QStringLiteral("Gekozen: ") + QLocale().toString(m_datum, QLocale::ShortFormat));
}

} // namespace masterdata
