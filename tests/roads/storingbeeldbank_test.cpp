// Failures on the road: the image bank refuses the upload of a lot's new
// picture; the grower hears why and the picture is not marked as uploaded.
#include "app/shell/frmmain.h"
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/modules.h"
#include "imagebank/installatie.h"
#include "deliverynotes/forms/lots/partijbeeldvensters.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"
#include "tests/imagebank/beeldbankstandin.h"
#include "tests/support/windows/bediening.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Storingen, AnUploadTheImageBankRefusesIsToldAndNothingIsMarkedUploaded)
{
    BeeldbankFixture f;
    QFile grids(f.programmamap.filePath(QStringLiteral("QX_Grids.ini")));
    ASSERT_TRUE(grids.open(QIODevice::WriteOnly));
    grids.close();
    masterdata::TDM_VBN vbn{f.fx.dm};
    deliverynotes::TDM_EAB eab{f.fx.dm, vbn, f.fx.beeldbank, f.fx.dialogs};
    core::TDMAlg alg{f.fx.dm};
    // A new picture, and a prepared note of today whose lot carries its code.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPG");
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), jpeg);
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, VEILING) values (1, current_timestamp, 'UNB+...', 2)"));
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (1, 1, 1)"));
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (1, 1, '2345674130301')"));
    // The bank does not know the code yet, and refuses the picture.
    f.dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Unknown image"}})};
    f.dienst.putImage = {200, BeeldbankStandIn::putImagesResponse(false, {{"3012", "Afbeelding te klein"}})};

    const deliverynotes::Modules modules{f.fx.dm, alg, platform::installedDialogs(), vbn, f.fx.beeldbank, eab};
    app::TfrmMain frm{modules};
    imagebank::installeer(frm, modules, new deliverynotes::Partijbeeldvensters(modules, &frm));
    deliverynotes::installeer(frm, modules);
    frm.show();
    frm.resize(KleinScherm - (frm.frameGeometry().size() - frm.size()));
    pastOpScherm(frm);
    // After the failure the account window opens for a check, over the upload
    // window whose row shows the bank's reason; the grower closes it.
    QString uploadRij;
    const auto account = bijVenster(QStringLiteral("Controle van Beeldbank account"), [&](QDialog &venster) {
        schermafdruk(venster, "road-beeldbankaccount");
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *grid = w->findChild<QTableWidget *>(QStringLiteral("dbgFotoCodes")); grid && w->isVisible())
                for (int k = 0; k < grid->columnCount(); ++k)
                    if (grid->rowCount() > 0 && grid->item(0, k))
                        uploadRij += grid->item(0, k)->text() + QLatin1Char('|');
    });
    klik(frm, QStringLiteral("EAB's"));
    klik(frm, QStringLiteral("upload Nieuw"));
    EXPECT_TRUE(*account);

    const QStringList teksten = f.fx.dialogs.texts();
    EXPECT_TRUE(teksten.contains(QStringLiteral("Er zijn problemen met het uploaden. Controleer de settings, en probeer het "
                                                "vervolgens nogmaals...")))
        << teksten.join(u'|').toStdString();
    EXPECT_TRUE(uploadRij.contains(QStringLiteral("Upload NIET uitgevoerd"))) << uploadRij.toStdString();
    EXPECT_TRUE(uploadRij.contains(QStringLiteral("Afbeelding te klein"), Qt::CaseInsensitive)) << uploadRij.toStdString();
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BEELDEN where NUMMER = 7 and UPLOADED is null")), QStringList{"1"});
    EXPECT_FALSE(frm.Bezig());
}
