// Failures on the road: the image bank refuses the upload of a lot's new
// picture; the grower hears why and the picture is not marked as uploaded.
#include "app/shell/frmmain.h"
#include "core/dmalg.h"
#include "deliverynotes/dmeab.h"
#include "deliverynotes/installatie.h"
#include "imagebank/installatie.h"
#include "tests/imagebank/beeldbankstandin.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(Storingen, AnUploadTheImageBankRefusesIsToldAndNothingIsMarkedUploaded)
{
    BeeldbankFixture f;
    QFile grids(f.programmamap.filePath(QStringLiteral("QX_Grids.ini")));
    ASSERT_TRUE(grids.open(QIODevice::WriteOnly));
    grids.close();
    deliverynotes::TDM_EAB eab;
    core::TDMAlg alg;
    // A new picture, and a prepared note of today whose lot carries its code.
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, VEILING) values (1, current_timestamp, 'UNB+...', 2)"));
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (1, 1, 1)"));
    f.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (1, 1, '2345674130301')"));
    // The bank does not know the code yet, and refuses the picture.
    f.dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Unknown image"}})};
    f.dienst.putImage = {200, BeeldbankStandIn::putImagesResponse(false, {{"3012", "Afbeelding te klein"}})};

    app::TfrmMain frm;
    imagebank::installeer(frm);
    deliverynotes::installeer(frm);
    frm.show();
    f.fx.dialogs.setDefaultAnswer(platform::Answer::No); // no account test afterwards
    frm.findChild<QAction *>(QStringLiteral("tbBV_UPload"))->trigger();

    const QStringList teksten = f.fx.dialogs.texts();
    EXPECT_TRUE(teksten.contains(QStringLiteral("Er zijn problemen met het uploaden. Controleer de settings, en probeer het "
                                                "vervolgens nogmaals...")))
        << teksten.join(u'|').toStdString();
    EXPECT_FALSE(teksten.filter(QStringLiteral("Afbeelding te klein")).isEmpty()) << teksten.join(u'|').toStdString();
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BEELDEN where NUMMER = 7 and UPLOADED is null")), QStringList{"1"});
    EXPECT_FALSE(frm.Bezig());
}
