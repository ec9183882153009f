#pragma once
// The clock-transaction page on a real database: three transactions of two
// growers (one invoiced, one on note 50) with their sort codes and pictures,
// the page installed on a test shell: for the page's tests and the window
// pictures.
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/ektpagina.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "tests/orders/ektpaginakeuze.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"
#include "tests/support/database/testvbn.h"

#include <gtest/gtest.h>

#include <memory>

class EKTPagina : public ::testing::Test {
protected:
    EKTPagina()
    {
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        for (const char *sql : {
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Zonneveld')",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (40817, 'Van Dijk')",
                 "insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER, VERWERKT) values (7, 1001, 61234, 'J')",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (7, 1, 'A', 2)",
                 "insert into EAB (NUMMER, EKT) values (50, 3)",
             })
            fx.dm.ExecSQL(QString::fromLatin1(sql));
        transactie(1, 61234, "<a@veiling>", 0, "N");
        transactie(2, 61234, "<a@veiling>", 0, "J");
        transactie(3, 40817, "QX", 50, "E");
        for (int n : {1, 2, 3}) {
            fx.dm.ExecSQL(QStringLiteral("insert into EKT_SORTEERKODEN (EKT, VOLGNUMMER, SORTEERKODE, WAARDE) "
                                         "values (%1, 1, 'S20', '060')").arg(n));
            fx.dm.ExecSQL(QStringLiteral("insert into EKT_BEELDEN (EKT, EKT_VOLGNR, BEELDID) values (%1, 1, 'B%1')").arg(n));
        }
        ekt = std::make_unique<orders::TDM_EKT>(fx.dm, vbn, fx.dialogs);
        ekt->DataModuleCreate();
        ekt->cdsEKT->close();
        ekt->EKTFilterZetten(1);
        ekt->cdsEKT->open();
        orders::installeerEKTPagina(shell, modules());
        pagina = static_cast<orders::TfrmEKTPagina *>(shell.paginas.value(QStringLiteral("tsEKT")));
    }

    void transactie(int nummer, int kweker, const char *mailId, int eab, const char *verwerkt)
    {
        fx.dm.ExecSQL(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, MAIL_ID, EAB, "
                                     "VERWERKT, PRODUCTOMSCHRIJVING_AFWIJKEND) values (%1, 1, %2, '14.12.2026', '%3', %4, "
                                     "'%5', 'Rosa Avalanche')")
                          .arg(nummer)
                          .arg(kweker)
                          .arg(QLatin1StringView(mailId))
                          .arg(eab)
                          .arg(QLatin1StringView(verwerkt)));
    }

    // As the program makes them, handed to the page and the windows it opens.
    orders::OrderModules modules() { return {fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab, bestellingen, respons, *ekt}; }

    int tel(const QString &sql) { return fx.kolom(sql).value(0).toInt(); }

    // Makes transaction `nummer` the grid's current row.
    void kies(int nummer)
    {
        if (!KiesTransactie(*pagina, nummer))
            FAIL() << "transactie " << nummer << " staat niet in de lijst";
    }

    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs}; // the notes the page makes and sends for
    std::unique_ptr<orders::TDM_EKT> ekt;
    orders::TDM_ORDERS bestellingen{fx.dm, vbn, fx.dialogs};
    orders::TDM_OrderRespons respons{fx.dm, vbn, bestellingen};
    core::TDMAlg alg{fx.dm};
    testsupport::TestShell shell;
    orders::TfrmEKTPagina *pagina = nullptr;
    // The answerer the central module was made with, which stays installed:
    // installing another would leave the module telling a destroyed one.
    testsupport::ScriptedDialogs &dialogs = fx.dialogs;
};
