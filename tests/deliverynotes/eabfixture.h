#pragma once
// The delivery-note module on a fresh test database, with helpers to put
// notes, lots, trolleys and letters into it.
#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/database/testdm.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct EABFixture {
    testsupport::TestDM fx;
    masterdata::TDM_VBN vbn{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};

    void sql(const QString &tekst) { fx.dm.ExecSQL(tekst); }
    int getal(const QString &tekst) { return fx.dm.Get_IntValue(tekst); }
    QString tekst(const QString &sql) { return fx.dm.Get_StrValue(sql); }
    // A note with the given columns ("KOLOM = waarde" pairs as SQL), e.g.
    // nota(5, "AANVOERTYPE, GP", "'2', 'N'").
    void nota(int nummer, const QString &kolommen = {}, const QString &waarden = {})
    {
        sql(QStringLiteral("insert into EAB (NUMMER%1) values (%2%3)")
                .arg(kolommen.isEmpty() ? QString() : QStringLiteral(", ") + kolommen)
                .arg(nummer)
                .arg(waarden.isEmpty() ? QString() : QStringLiteral(", ") + waarden));
    }
    void alginst(const QString &kolom, const QVariant &waarde)
    {
        fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(kolom), waarde, true);
    }
};
