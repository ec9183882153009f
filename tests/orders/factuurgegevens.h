#pragma once
// The invoicing rates of a grower's business typed into the maintenance
// windows, as the grower sets them up: the VAT rates ("Mogelijke BTW
// Tarieven"), which rate goes on flowers and which on the charges, the
// tariffs and the clock growers with their tariff and VAT. Needs the
// clock-transaction module.
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmbtwtarieven.h"
#include "orders/forms/clocktransactions/frmekttarieven.h"
#include "orders/forms/clocktransactions/frmkwekers.h"
#include "orders/ordermodules.h"
#include "tests/support/windows/bediening.h"

#include <QCheckBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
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

// Opens the maintenance window of the "EKT" menu item `item` ("BTW ...",
// "Tarieven", "Kwekers (EKT)") and waits while it is open.
using Openen = std::function<void(const QString &item)>;

// Without a main window: the window of the clock-transaction module of
// `modules` shown modally on its own, and what the menu does after it.
inline Openen toonZelf(const orders::OrderModules &modules)
{
    return [modules](const QString &item) {
        orders::TDM_EKT &ekt = modules.ekt;
        if (item == QStringLiteral("BTW ...")) {
            orders::TfrmBTWTarieven venster(ekt);
            venster.exec();
            ekt.BTWTarievenLaden();
        } else if (item == QStringLiteral("Tarieven")) {
            orders::TfrmEKTTarieven venster(ekt, modules.dialogs);
            venster.exec();
        } else {
            orders::TfrmKwekers venster(ekt, modules.dialogs);
            venster.exec();
        }
    };
}

// Runs `stap` in the window titled `titel` that `item` opens.
inline void inVenster(const Openen &openen, const QString &item, const QString &titel, const std::function<void(QDialog &)> &stap)
{
    const auto gezien = testsupport::bijVenster(titel, stap);
    openen(item);
    EXPECT_TRUE(*gezien) << item.toStdString();
}

// "Laag" 9 % and "Hoog" 21 %: 9 % on flowers, 21 % on plants and every charge.
inline void BtwInvoeren(const Openen &openen)
{
    using namespace testsupport;
    inVenster(openen, QStringLiteral("BTW ..."), QStringLiteral("BTW instellingen"), [](QDialog &venster) {
        klik(venster, QStringLiteral("Mogelijke BTW Tarieven"));
        auto *grid = zichtbare<QTableView>(venster);
        ASSERT_TRUE(grid);
        for (const auto &[kode, omschrijving, percentage] : {std::tuple{"L", "Laag", "9"}, std::tuple{"H", "Hoog", "21"}}) {
            klik(venster, QStringLiteral("Toevoegen"));
            const int rij = grid->model()->rowCount() - 1; // the new row, at the end
            typInCel(grid, rij, 0, QLatin1String(kode));
            typInCel(grid, rij, 2, QLatin1String(omschrijving));
            typInCel(grid, rij, 3, QLatin1String(percentage));
        }
        klik(venster, QStringLiteral("Bewaren"));
        klik(venster, QStringLiteral("Sluiten"));
    });
    // Opened again, the window offers the new rates for each kind.
    inVenster(openen, QStringLiteral("BTW ..."), QStringLiteral("BTW instellingen"), [](QDialog &venster) {
        klik(venster, QStringLiteral("Product Gerelateerd"));
        kies(venster, QStringLiteral("Bloemen"), QStringLiteral("Laag"));
        kies(venster, QStringLiteral("Planten"), QStringLiteral("Hoog"));
        klik(venster, QStringLiteral("BTW Tarieven"));
        for (const char *soort : {"Starttarief", "Inzet", "Legbord", "Fust", "Kar"})
            kies(venster, QLatin1String(soort), QStringLiteral("Hoog"));
        klik(venster, QStringLiteral("Opslaan"));
        klik(venster, QStringLiteral("Sluiten"));
    });
}

inline void TarievenInvoeren(const std::vector<Tarief> &tarieven, const Openen &openen)
{
    using namespace testsupport;
    inVenster(openen, QStringLiteral("Tarieven"), QStringLiteral("Kwekers"), [&](QDialog &venster) {
        for (const Tarief &t : tarieven) {
            const auto gezien = bijVenster(QStringLiteral("Kwekergegevens beheren"), [&](QDialog &bewerk) {
                typ(bewerk, QStringLiteral("Omschrijving"), QLatin1String(t.omschrijving));
                typ(bewerk, QStringLiteral("Starttarief"), QLatin1String(t.start));
                typ(bewerk, QStringLiteral("Per Druk"), QLatin1String(t.perDruk));
                typ(bewerk, QStringLiteral("Legbord"), QLatin1String(t.legborden));
                klik(bewerk, QStringLiteral("OK"));
            });
            klik(venster, QStringLiteral("Toevoegen"));
            EXPECT_TRUE(*gezien) << t.omschrijving;
        }
        klik(venster, QStringLiteral("Sluiten"));
    });
}

inline void KwekersInvoeren(const std::vector<Kweker> &kwekers, const Openen &openen)
{
    using namespace testsupport;
    inVenster(openen, QStringLiteral("Kwekers (EKT)"), QStringLiteral("Kwekers"), [&](QDialog &venster) {
        for (const Kweker &k : kwekers) {
            const auto gezien = bijVenster(QStringLiteral("Kwekergegevens beheren"), [&](QDialog &bewerk) {
                typ(bewerk, QStringLiteral("Kwekernummer"), QString::number(k.nummer));
                typ(bewerk, QStringLiteral("Contact"), QLatin1String(k.naam));
                typ(bewerk, QStringLiteral("Bedrijfsnaam"), QLatin1String(k.bedrijfsnaam));
                typ(bewerk, QStringLiteral("email"), QLatin1String(k.email));
                kies(bewerk, QStringLiteral("Tarief"), QLatin1String(k.tarief));
                if (auto *btw = bediening<QCheckBox>(bewerk, QStringLiteral("BTW")); btw && btw->isChecked() != k.btw)
                    klikOp(btw, QStringLiteral("BTW"));
                klik(bewerk, QStringLiteral("OK"));
            });
            klik(venster, QStringLiteral("Toevoegen"));
            EXPECT_TRUE(*gezien) << k.nummer;
        }
        klik(venster, QStringLiteral("Sluiten"));
    });
}

} // namespace factuurgegevens
