#pragma once
// A product from the sample code list added as a grower adds it, through
// "Nieuw product toevoegen" of the product list.
#include "tests/support/windows/bediening.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <tuple>

namespace wegen {

using namespace testsupport;

// A product from the sample code list through "Nieuw product toevoegen" of
// the product list: the pick by name, then the product form with its own
// code, containers and the prescribed sort codes.
struct NieuwProduct {
    const char *zoek;
    const char *vbnCode;
    const char *kode;
    const char *lengte;      // S20
    const char *rijpheid;    // S05
};

inline void productToevoegen(QDialog &lijst, const NieuwProduct &p, ScriptedDialogs &dialogs)
{
    bool formGezien = false;
    const auto pick = bijVenster(QStringLiteral("VBN Product-import"), [&](QDialog &keuze) {
        typ(keuze, QStringLiteral("Omschrijving"), QLatin1String(p.zoek));
        auto *grid = keuze.findChild<QTableView *>();
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->model()->rowCount(), 1) << p.zoek;
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QLatin1String(p.vbnCode));
        bijVenster(QStringLiteral("Produktgegevens"), [&](QDialog &form) {
            formGezien = true;
            const auto *vbnCode = afleesbaar<QLineEdit>(form, QStringLiteral("VBN Productcode"));
            ASSERT_TRUE(vbnCode);
            EXPECT_EQ(vbnCode->text(), QLatin1String(p.vbnCode));
            typ(form, QStringLiteral("Eigen code"), QLatin1String(p.kode), Qt::Key_Tab);
            typ(form, QStringLiteral("Aantal Fusten"), QStringLiteral("12"), Qt::Key_Tab);
            typ(form, QStringLiteral("Fustinhoud"), QStringLiteral("50"), Qt::Key_Tab);
            typ(form, QStringLiteral("Fustcode FloraHolland"), QStringLiteral("575"), Qt::Key_Tab);
            auto *sorteerkodes = bediening<QGroupBox>(form, QStringLiteral("5 Sorteerkenmerken / Keurkodes"));
            ASSERT_TRUE(sorteerkodes);
            for (const auto &[positie, code, waarde] : {std::tuple{"1", "S20", p.lengte}, std::tuple{"2", "S05", p.rijpheid}}) {
                auto *kenmerk = bediening<QComboBox>(*sorteerkodes, QLatin1String(positie));
                ASSERT_TRUE(kenmerk) << positie;
                EXPECT_EQ(kenmerk->currentData().toString(), QLatin1String(code)) << p.kode;
                testsupport::kies(qobject_cast<QComboBox *>(ernaast(kenmerk)), QLatin1String(waarde));
            }
            if (QString::fromLatin1(p.kode) == QStringLiteral("AVA60"))
                schermafdruk(form, "road1-product");
            klik(form, QStringLiteral("Sluiten"));
            EXPECT_FALSE(form.isVisible()) << dialogs.texts().join(u'|').toStdString();
        });
        klik(keuze, QStringLiteral("OK"));
    });
    klik(lijst, QStringLiteral("Nieuw product toevoegen"));
    EXPECT_TRUE(*pick && formGezien) << p.kode << ": " << dialogs.texts().join(u'|').toStdString();
}

} // namespace wegen
