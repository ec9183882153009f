#pragma once
// The delivery-note page on the main window for a FloraHolland grower at
// Naaldwijk, as the program installs it: for the page's tests and the window
// pictures.
#include "app/shell/frmmain.h"
#include "core/settings/datafolders.h"
#include "core/database/dmalg.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "deliverynotes/modules.h"
#include "imagebank/storage/beeldbank.h"
#include "platform/actions/dialogs.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QFile>
#include <QTemporaryDir>

// A FloraHolland grower 4711 at Naaldwijk with stacking trolleys or nothing.
struct EABPagina : AanvoerbriefFixture {
    EABPagina()
    {
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        QFile grids(programmamap.filePath(QStringLiteral("QX_Grids.ini")));
        grids.open(QIODevice::WriteOnly);
        alginst(QStringLiteral("FH_01"), QStringLiteral("J"));
        alginst(QStringLiteral("DC"), QStringLiteral("N"));
        alginst(QStringLiteral("DIR1"), programmamap.path());
        alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@veiling.nl"));
        alginst(QStringLiteral("EM_SUBJECT"), QStringLiteral("FLOWAV;QUB"));
        alginst(QStringLiteral("EM_ADRES"), QStringLiteral("kweker@tulp.nl"));
        alginst(QStringLiteral("MAIL_SSL"), QStringLiteral("N"));
        sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 4711, '03')"));
        alg.VulEigenKwekernummers();
    }
    ~EABPagina() { core::ProgrammaMap.clear(); }

    QTemporaryDir programmamap;
};

// The main window with the delivery-note page, as the program installs it.
struct Hoofdvenster {
    Hoofdvenster(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::TDM_EAB &eab, core::TDMAlg &alg)
        : frm(core::Modules{dm, alg, platform::installedDialogs()})
    {
        // The note module's image bank is the central module's storage, which the image bank's windows take whole.
        deliverynotes::installeerEABPagina(frm, {dm, alg, platform::installedDialogs(), vbn, static_cast<imagebank::Beeldbank &>(eab.beeldbank()), eab});
    }
    deliverynotes::TfrmEABPagina &pagina() { return *frm.findChild<deliverynotes::TfrmEABPagina *>(); }
    app::TfrmMain frm;
};
