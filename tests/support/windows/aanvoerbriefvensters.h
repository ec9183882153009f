/*
 * Prepares the delivery-note editor for tests that work it through its widgets. Both fixtures
 * build on AanvoerbriefFixture and point the global core::ProgrammaMap to a temporary folder, so
 * one must exist before the editor is made. KopVensterFixture adds the rows a note's header refers
 * to; typProduct and sluitZonderBewaren then act on the open editor.
 */
#pragma once
// The delivery-note editor as a window: a program folder of its own, typing
// a product code as the grower does, and a mediated note's header data
// (locations, a buyer, a transporter, containers): for the editor's tests and
// the window pictures.
#include "core/settings/datafolders.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

struct VensterFixture : AanvoerbriefFixture {
    QTemporaryDir programmamap;
    // The slash is added because path() ends without one. The folder goes when the fixture does,
    // so the fixture must outlive the editor.
    VensterFixture() { core::ProgrammaMap = programmamap.path() + QLatin1Char('/'); }
};

inline void typProduct(deliverynotes::TfrmAanvoerbrief &frm, const QString &code)
{
    QApplication::setActiveWindow(&frm);
    // Found by object name: renaming the widget in the form breaks this helper.
    auto *product = frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"));
    product->setFocus();
    product->clear();
    QTest::keyClicks(product, code);
    QTest::keyClick(product, Qt::Key_Return);
}

struct KopVensterFixture : AanvoerbriefFixture {
    QTemporaryDir programmamap;
    KopVensterFixture()
    {
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        sql(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, ZICHTBAAR) values (1, 'Distributiecentrum Honselersdijk', "
                           "'8712345000011', 'J')"));
        sql(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, ZICHTBAAR) values (2, 'Overslag Venlo', '8712345000028', 'J')"));
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, KOPERSNUMM, FH_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, ZICHTBAAR) values "
                           "(1, 'Bloemenexport Van Dijk', '8711111000015', '5301', 301, 'J', 'ekt@vandijk.nl', 'J')"));
        sql(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM, EAN_CODE, ZICHTBAAR) values (1, 'Snel Transport', '8713333000016', 'J')"));
        sql(QStringLiteral("insert into FUSTEN (NUMMER, KODE, OMSCHRIJV, AFMETING, MATERIAAL) values (1, '575', 'Emmer', '30x30', 'Plastic')"));
        sql(QStringLiteral("insert into FUSTEN (NUMMER, KODE, OMSCHRIJV, AFMETING, MATERIAAL) values (2, '596', 'Bak', '40x60', 'Karton')"));
        // The container rows went in by SQL, behind the dataset's back: it is refreshed to pick
        // them up.
        fx.dm.DatasetVerversen(fx.dm.cdsFusten);
    }

    // Starts from the klokBloemen() choice and changes only the supply type and the message type.
    static deliverynotes::NieuweEABKeuze connect()
    {
        deliverynotes::NieuweEABKeuze k = klokBloemen();
        k.aanvoertype = core::TAanvoerType::atConnect_DIS;
        k.berichttype = core::TBerichtType::btConnect;
        return k;
    }
};

inline void sluitZonderBewaren(KopVensterFixture &f, deliverynotes::TfrmAanvoerbrief &frm)
{
    // Set before close(), so that a question to save is answered No.
    f.fx.dialogs.setDefaultAnswer(platform::Answer::No);
    frm.close();
}
