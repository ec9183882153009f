// Amounts, prices and percentages of sale results stored exactly: the upgrade
// of a build-201 database (floating-point amounts, whole percentages) to
// NUMERIC columns with the rows it holds, the day statement's price widened by
// build 204, and result files stored to their last decimal, on real databases
// with the real isql-fb.
#include "core/maintenance/upgrade.h"
#include "messaging/reading/edibericht.h"
#include "tests/messaging/berichtfixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>

using namespace messaging;

namespace {

// The three lot tables, each matched by position with its line table below. A line row points to
// its lot through the column PTYVWD, also in the correction and interim tables.
const QStringList lotTabellen{QStringLiteral("PTYVWD"), QStringLiteral("PTYVWD_CORR"), QStringLiteral("PVWEDI")};
const QStringList regelTabellen{QStringLiteral("PTYVWD_LIN"), QStringLiteral("PTYVWD_CORR_LIN"),
                                QStringLiteral("PVWEDI_LIN")};

// The columns the upgrade changes, with their type at build 201.
QList<QPair<QString, QString>> kolommen201(const QString &tabel)
{
    // A line table has a single column to turn back, so it leaves here; the lot tables go on to
    // collect sixteen.
    if (regelTabellen.contains(tabel))
        return {{QStringLiteral("PRIJS"), QStringLiteral("double precision")}};
    QList<QPair<QString, QString>> kolommen{{QStringLiteral("VEILING_GEMPRIJS"), QStringLiteral("double precision")},
                                            {QStringLiteral("TOTAALBEDRAG"), QStringLiteral("double precision")}};
    for (const char *heffing : {"HEFFING_BI", "HEFFING_KAR", "KORTING_BDO", "HEFFING_PARTY", "HEFFING_PROVISIE",
                                "KORTING_EAB", "KORTING_BB"}) {
        // Seven names with an amount and a percentage each make fourteen columns. With the average
        // price and the total that is sixteen for each lot table.
        kolommen.append({QLatin1String(heffing) + QStringLiteral("_BEDRAG"), QStringLiteral("double precision")});
        kolommen.append({QLatin1String(heffing) + QStringLiteral("_PERCENTAGE"), QStringLiteral("integer")});
    }
    return kolommen;
}

// ASSERT_TRUE returns only from this function, which must be void for that reason. After a failing
// statement the test is marked failed, but the caller carries on with its next line.
void voerUit(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Gives the first column of the first row only. EXPECT_TRUE is used because a function with a
// return value cannot hold an ASSERT. A failing query or an empty result also gives "NULL", but
// with a failure recorded. Trimming removes the padding of CHAR columns, such as the names in the
// system tables.
QString tekst(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed();
}

// Each column of the result tables as name, place, type and scale, in order.
QStringList opbouw(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Firebird keeps type and scale with the field source, hence the join. A null scale would make
    // the whole concatenated text null, so it counts as 0. The fixed order lets two databases be
    // compared entry by entry.
    EXPECT_TRUE(q.exec(QStringLiteral(
        "select trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) || ' ' || RF.RDB$FIELD_POSITION || ' ' "
        "|| F.RDB$FIELD_TYPE || ' ' || coalesce(F.RDB$FIELD_SCALE, 0) from RDB$RELATION_FIELDS RF "
        "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME in ('PTYVWD', 'PTYVWD_CORR', 'PVWEDI', 'PTYVWD_LIN', 'PTYVWD_CORR_LIN', 'PVWEDI_LIN') "
        "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")));
    QStringList kolommen;
    while (q.next())
        kolommen << q.value(0).toString();
    return kolommen;
}

// A result file of one lot with a charge of 2.5 % and 12.50, sold twice.
QByteArray uitslag()
{
    // The first amount has a decimal comma and the others a point, so both notations pass through
    // the reader. The second charge, 0.1 % and 0.07, is small enough to show lost decimals. The
    // two sales take 3 and 4 of the 7 packages, with 10 pieces in each.
    return "UNB+UNOC:3+8713783000006:14+8712345678901:14+20240315:1030+EXACT1'\n"
           "UNH+EXACT1+PTYVWD:003:002:EF'\nBGM+PVW+X'\nDTM+137:20240315:102'\nNAD+MF+12345::9'\nCUX+2:EUR'\n"
           "PGI+5+C:::ABC123'\nNAD+AV+2'\nDTM+35:20240315:102'\n"
           "ALC+C+++1+AAC'\nPCD+3:2.5'\nMOA+23:12,50'\nALC+C+++2+FI'\nPCD+3:0.1'\nMOA+23:0.07'\n"
           "PAC+7+2+560'\nMEA+PD+AAJ+10'\nLIN+1+++0'\nPIA+5+104935:CC:161:6'\n"
           "LIN+2+++1'\nQTY+66:3'\nDTM+7:202403150812:203'\nNAD+BY+1234::8++BLOEMEN BV'\n"
           "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:0.2786:CA::1:1'\n"
           "LIN+3+++2'\nQTY+66:4'\nDTM+7:202403150815:203'\nNAD+BY+5678::8++FLORA EXPORT'\n"
           "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:0.30:CA::1:1'\n"
           "UNT+9+EXACT1'\nUNZ+1+EXACT1'\n";
}

} // namespace

// One database stays as the current schema makes it and serves as the model. The other is turned
// back to the old column types, filled, and upgraded by the scripts. It must then match the model
// in structure while its rows keep their values.
TEST(ExacteBedragen, ABuild201DatabaseIsUpgradedWithEveryValueKept)
{
    testsupport::ScriptedDialogs::install();
    testsupport::TestDatabase nieuw;
    testsupport::TestDatabase database;
    {
        // The result tables as build 201 had them, each column in its place, and rows in them.
        QSqlDatabase db = database.connection();
        for (const QString &tabel : lotTabellen + regelTabellen) {
            for (const auto &[kolom, type] : kolommen201(tabel)) {
                // RDB$FIELD_POSITION counts from 0 and ALTER TABLE ... POSITION from 1, hence the
                // + 1. The place has to be read before the drop, which removes the column's row
                // from the system table.
                const QString plaats = tekst(db, QStringLiteral("select RDB$FIELD_POSITION + 1 from RDB$RELATION_FIELDS "
                                                                "where RDB$RELATION_NAME = '%1' and RDB$FIELD_NAME = '%2'")
                                                     .arg(tabel, kolom));
                voerUit(db, QStringLiteral("alter table %1 drop %2").arg(tabel, kolom));
                voerUit(db, QStringLiteral("alter table %1 add %2 %3").arg(tabel, kolom, type));
                // A column that is added again lands at the end of the table. Without this step
                // the places would differ from the model as well as the types.
                voerUit(db, QStringLiteral("alter table %1 alter %2 position %3").arg(tabel, kolom, plaats));
            }
        }
        for (const QString &tabel : lotTabellen) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.prepare(QStringLiteral("insert into %1 (NUMMER, HEFFING_BI_PERCENTAGE, HEFFING_BI_BEDRAG, "
                                                 "KORTING_BB_BEDRAG, TOTAALBEDRAG, VEILING_GEMPRIJS) values (7, 3, ?, ?, ?, ?)")
                                      .arg(tabel)));
            // Bound in the order of the question marks: BI amount, BB discount, total, average
            // price. As a double, 0.1 + 0.2 is slightly more than 0.3, which a literal in the SQL
            // text would not show. HEFFING_KAR_BEDRAG is left out so that a null goes through the
            // upgrade too.
            for (const double waarde : {12.5, -1.05, 0.1 + 0.2, 0.2786})
                q.addBindValue(waarde);
            ASSERT_TRUE(q.exec()) << tabel.toStdString();
        }
        for (const QString &tabel : regelTabellen)
            voerUit(db, QStringLiteral("insert into %1 (PTYVWD, VOLGNUMMER, AANTAL, PRIJS) values (7, 1, 3, 0.2786)").arg(tabel));
        // Gives the scripts their starting number; the check for 203 further on shows that they
        // moved it.
        voerUit(db, QStringLiteral("update ALGINST set VERSIENUMM = '201'"));
        db.close();
    }
    // Guards the test itself: if the rebuild above had changed nothing, the equal structure after
    // the upgrade would prove nothing.
    ASSERT_NE(opbouw(database.connection()), opbouw(nieuw.connection()));
    // The scripts get the path of the database, not this connection. Firebird can refuse to alter
    // a table that another attachment still has in use, so it is closed first and opened again
    // afterwards.
    database.connection().close();

    QTemporaryDir programma;
    // The order matters: 202 comes before 203, as each script builds on the previous version. An
    // empty optional means that no script failed.
    ASSERT_EQ(core::VoerScriptsUit({{testsupport::schemaScript(QStringLiteral("qxScript202.qxs"))},
                                    {testsupport::schemaScript(QStringLiteral("qxScript203.qxs"))}},
                                   {programma.path(), database.path(), {}}),
              std::nullopt);

    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(tekst(db, QStringLiteral("select VERSIENUMM from ALGINST")), QStringLiteral("203"));
    // The same columns, places and types as a new database.
    EXPECT_EQ(opbouw(db), opbouw(nieuw.connection()));
    for (const QString &tabel : lotTabellen) {
        // Firebird makes the text itself, so the stored scale shows: the whole percentage 3
        // becomes 3.0000 and the noise in 0.1 + 0.2 is gone. The coalesce keeps the null from
        // blanking the whole line and shows that it did not become zero.
        EXPECT_EQ(tekst(db, QStringLiteral("select HEFFING_BI_PERCENTAGE || '|' || HEFFING_BI_BEDRAG || '|' || KORTING_BB_BEDRAG "
                                           "|| '|' || TOTAALBEDRAG || '|' || VEILING_GEMPRIJS || '|' "
                                           "|| coalesce(HEFFING_KAR_BEDRAG, 'NULL') from %1 where NUMMER = 7")
                                .arg(tabel)),
                  QStringLiteral("3.0000|12.5000|-1.0500|0.3000|0.2786|NULL"))
            << tabel.toStdString();
    }
    // 3 x 0.2786 = 0.8358 exactly; a price rounded to three decimals would give 0.837.
    for (const QString &tabel : regelTabellen)
        EXPECT_EQ(tekst(db, QStringLiteral("select PRIJS * AANTAL from %1 where PTYVWD = 7").arg(tabel)),
                  QStringLiteral("0.8358"))
            << tabel.toStdString();
}

TEST(ExacteBedragen, AResultFileIsStoredToItsLastDecimal)
{
    Berichten b;
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("exact.edi"), uitslag());
    TEDIBericht bericht(b.fx.dm, b.vbn, bestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    bericht.Inlezen();
    ASSERT_TRUE(bericht.Opslaan());

    // Charges, prices and the total exactly as the file gives them: (3 x 0.2786 + 4 x 0.30) x 10.
    EXPECT_EQ(b.tekst(QStringLiteral("select HEFFING_BI_PERCENTAGE || '|' || HEFFING_BI_BEDRAG || '|' "
                                     "|| HEFFING_PROVISIE_PERCENTAGE || '|' || HEFFING_PROVISIE_BEDRAG || '|' || TOTAALBEDRAG "
                                     "from PTYVWD where BERICHT = 'EXACT1'")),
              QStringLiteral("2.5000|12.5000|0.1000|0.0700|20.3580"));
    EXPECT_EQ(b.tekst(QStringLiteral("select list(PRIJS, ' ') from PTYVWD_LIN")), QStringLiteral("0.2786 0.3000"));

    // The price per piece is a quotient, not cut to four decimals, whichever routine works it out.
    const auto perStuk = [&] {
        // Compared as a whole number of eight decimals, since doubles are unsuited to an exact
        // comparison. 20.358 over 70 pieces is 0.290828571..., so 29082857; a price cut to four
        // decimals would give 29080000.
        return std::llround(b.fx.dm.Get_FloatValue(QStringLiteral("select GEM_STUKSPRIJS from PTYVWD")) * 1e8);
    };
    EXPECT_EQ(perStuk(), 29082857);
    // Opslaan has filled the totals once; working them out again for the same message must change
    // neither the quotient nor the total.
    b.fx.dm.resultaten().PTYVWD_TotalenBijwerken(QStringLiteral("EXACT1"));
    EXPECT_EQ(perStuk(), 29082857);
    // Adding an empty text lets Firebird convert the number, which keeps the closing zero of its
    // four decimals.
    EXPECT_EQ(b.tekst(QStringLiteral("select TOTAALBEDRAG || '' from PTYVWD")), QStringLiteral("20.3580"));
}

TEST(ExacteBedragen, TheDayStatementKeepsItsPriceToTheFourthDecimal)
{
    testsupport::ScriptedDialogs::install();
    testsupport::TestDatabase nieuw;
    testsupport::TestDatabase database;
    const auto gemprijs = [](QSqlDatabase db) {
        // Unlike opbouw this includes the precision, so a column with the right scale but another
        // total width is noticed as well.
        return tekst(db, QStringLiteral("select F.RDB$FIELD_TYPE || ' ' || F.RDB$FIELD_PRECISION || ' ' || F.RDB$FIELD_SCALE "
                                        "|| ' ' || RF.RDB$FIELD_POSITION from RDB$RELATION_FIELDS RF "
                                        "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                        "where RF.RDB$RELATION_NAME = 'DAGSTAAT' and RF.RDB$FIELD_NAME = 'GEMPRIJS'"));
    };
    {
        // DAGSTAAT as build 203 had it, with a price it had cut to three decimals.
        QSqlDatabase db = database.connection();
        voerUit(db, QStringLiteral("alter table DAGSTAAT drop GEMPRIJS"));
        voerUit(db, QStringLiteral("alter table DAGSTAAT add GEMPRIJS numeric(10,3)"));
        // Counted from 1, so this is position 3 in the system table. The comparison with the new
        // database covers the place too.
        voerUit(db, QStringLiteral("alter table DAGSTAAT alter GEMPRIJS position 4"));
        voerUit(db, QStringLiteral("insert into DAGSTAAT (BERICHT, VOLGNUMMER, GEMPRIJS) values ('OUD', 1, 0.2786)"));
        // 0.2786 rounds to 0.279 on storing, so the fourth decimal is lost before the upgrade
        // begins.
        EXPECT_EQ(tekst(db, QStringLiteral("select GEMPRIJS || '' from DAGSTAAT")), QStringLiteral("0.279"));
        voerUit(db, QStringLiteral("update ALGINST set VERSIENUMM = '203'"));
        db.close();
    }
    ASSERT_NE(gemprijs(database.connection()), gemprijs(nieuw.connection()));
    database.connection().close();

    QTemporaryDir programma;
    ASSERT_EQ(core::VoerScriptsUit({{testsupport::schemaScript(QStringLiteral("qxScript204.qxs"))}},
                                   {programma.path(), database.path(), {}}),
              std::nullopt);
    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(tekst(db, QStringLiteral("select VERSIENUMM from ALGINST")), QStringLiteral("204"));
    EXPECT_EQ(gemprijs(db), gemprijs(nieuw.connection()));
    // Widening only adds a zero: the upgrade cannot bring back the 6 that the old column dropped.
    EXPECT_EQ(tekst(db, QStringLiteral("select GEMPRIJS || '' from DAGSTAAT")), QStringLiteral("0.2790"));

    // A day statement read now keeps the four decimals, in DAGSTAAT and on the lot.
    Berichten b;
    // The result file is stored first so that there is a lot for the day statement to fill;
    // without it the last check would find no row in PTYVWD.
    const QString uitslagBestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("exact.edi"), uitslag());
    TEDIBericht uitslagBericht(b.fx.dm, b.vbn, uitslagBestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    uitslagBericht.Inlezen();
    ASSERT_TRUE(uitslagBericht.Opslaan());
    // Shares its date, auction 2 and code 104935 with the lot above. The price segment carries
    // both the average price 0.2786 and the 70 pieces sold.
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("dagsta.edi"),
                                      "UNB+UNOC:3+8713783000006:14+8712345678901:14+20240315:2200+DS4'\n"
                                      "UNH+DS4+DAGSTA:001:001:EF'\nBGM+DAG+DS4'\nDTM+137:20240315:102'\n"
                                      "PGI+5'\nNAD+AV+2'\nDTM+35:20240315:102'\nPRI+AAA:0.2786:::70:1'\n"
                                      "LIN+1+++0'\nPIA+5+104935:CC:161:6'\nUNT+9+DS4'\nUNZ+1+DS4'\n");
    TEDIBericht bericht(b.fx.dm, b.vbn, bestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    bericht.Inlezen();
    ASSERT_TRUE(bericht.Opslaan());
    EXPECT_EQ(b.tekst(QStringLiteral("select GEMPRIJS || ':' || AANTALVERK from DAGSTAAT")), QStringLiteral("0.2786:70"));
    // The lot's own sales average 0.2908 per piece, so 0.2786 here can only be the figure of the
    // day statement.
    EXPECT_EQ(b.tekst(QStringLiteral("select VEILING_GEMPRIJS || ':' || VEILING_VERKOCHT from PTYVWD")),
              QStringLiteral("0.2786:70"));
}
