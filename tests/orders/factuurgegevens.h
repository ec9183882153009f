#pragma once
// The invoicing rates of a grower's business typed into the maintenance
// windows, as the grower sets them up: the VAT rates ("Mogelijke BTW
// Tarieven"), which rate goes on flowers and which on the charges, the
// tariffs and the clock growers with their tariff and VAT. Needs the
// clock-transaction module (DM_EKT).
#include "orders/dmekt.h"
#include "orders/forms/frmbtwtarieven.h"
#include "orders/forms/frmeditekttarieven.h"
#include "orders/forms/frmeditkweker.h"
#include "orders/forms/frmekttarieven.h"
#include "orders/forms/frmkwekers.h"
#include "tests/roads/vensters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace factuurgegevens {

struct Tarief {
    const char *omschrijving;
    const char *start;
    const char *perDruk;
    const char *legborden;
};

struct Kweker {
    int nummer;
    const char *naam;
    const char *bedrijfsnaam; // may be empty
    const char *email;        // may be empty
    const char *tarief;       // the tariff's description
    bool btw;
};

inline QPushButton *knop(const QWidget &venster, const QString &tekst)
{
    for (QPushButton *b : venster.findChildren<QPushButton *>())
        if (b->text() == tekst && b->isVisibleTo(&venster))
            return b;
    ADD_FAILURE() << "geen knop " << tekst.toStdString();
    return nullptr;
}

inline void vul(QWidget &venster, const char *naam, const QString &tekst)
{
    auto *veld = venster.findChild<QLineEdit *>(QLatin1String(naam));
    ASSERT_TRUE(veld) << naam;
    veld->setFocus();
    veld->selectAll();
    QTest::keyClicks(veld, tekst);
}

// "Laag" 9 % and "Hoog" 21 %: 9 % on flowers, 21 % on plants and every charge.
inline void BtwInvoeren()
{
    {
        orders::TfrmBTWTarieven venster;
        venster.show();
        venster.tabs->setCurrentIndex(2);
        QWidget &blad = *venster.tabs->widget(2);
        for (const auto &[kode, omschrijving, percentage] : {std::tuple{"L", "Laag", "9"}, std::tuple{"H", "Hoog", "21"}}) {
            knop(blad, QStringLiteral("Toevoegen"))->click();
            const int rij = venster.gridBTW->model()->rowCount() - 1; // the new row, at the end
            typCel(venster.gridBTW, rij, 0, QLatin1String(kode));
            typCel(venster.gridBTW, rij, 2, QLatin1String(omschrijving));
            typCel(venster.gridBTW, rij, 3, QLatin1String(percentage));
        }
        knop(blad, QStringLiteral("Bewaren"))->click();
        venster.accept();
    }
    // Opened again, the window offers the new rates for each kind.
    orders::TfrmBTWTarieven venster;
    venster.show();
    for (const char *kolom : {"BLOEMEN", "PLANTEN", "STARTTARIEF", "INZET", "LEGBORD", "FUST", "KAR"})
        kies(venster.findChild<QComboBox *>(QStringLiteral("cb") + QLatin1String(kolom)),
             QString::fromLatin1(QByteArray(kolom) == "BLOEMEN" ? "Laag" : "Hoog"));
    knop(*venster.tabs->widget(0), QStringLiteral("Opslaan"))->click();
    venster.accept();
    orders::DM_EKT->BTWTarievenLaden(); // as the menu does after the window
}

inline void TarievenInvoeren(const std::vector<Tarief> &tarieven)
{
    orders::TfrmEKTTarieven venster;
    venster.show();
    for (const Tarief &t : tarieven) {
        const auto gezien = bijVenster<orders::TfrmEditEKTTarieven>([&](orders::TfrmEditEKTTarieven &bewerk) {
            vul(bewerk, "edOMSCHRIJVING", QLatin1String(t.omschrijving));
            vul(bewerk, "edSTARTTARIEF", QLatin1String(t.start));
            vul(bewerk, "edPER_DRUK", QLatin1String(t.perDruk));
            vul(bewerk, "edLEGBORDEN", QLatin1String(t.legborden));
            knop(bewerk, QStringLiteral("OK"))->click();
        });
        knop(venster, QStringLiteral("Toevoegen"))->click();
        EXPECT_TRUE(*gezien) << t.omschrijving;
    }
    venster.accept();
}

inline void KwekersInvoeren(const std::vector<Kweker> &kwekers)
{
    orders::TfrmKwekers venster;
    venster.show();
    for (const Kweker &k : kwekers) {
        const auto gezien = bijVenster<orders::TfrmEditKweker>([&](orders::TfrmEditKweker &bewerk) {
            vul(bewerk, "edFH_NUMMER", QString::number(k.nummer));
            vul(bewerk, "edNAAM", QLatin1String(k.naam));
            vul(bewerk, "edBEDRIJFSNAAM", QLatin1String(k.bedrijfsnaam));
            vul(bewerk, "edEMAIL", QLatin1String(k.email));
            kies(bewerk.cbTarief, QLatin1String(k.tarief));
            if (bewerk.cbBTW->isChecked() != k.btw)
                bewerk.cbBTW->click();
            knop(bewerk, QStringLiteral("OK"))->click();
        });
        knop(venster, QStringLiteral("Toevoegen"))->click();
        EXPECT_TRUE(*gezien) << k.nummer;
    }
    venster.accept();
}

} // namespace factuurgegevens
