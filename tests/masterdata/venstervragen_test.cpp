// Master data's questions are asked by its windows and menu actions: the
// logic asks nothing; the window asks, in order, and the logic goes on with
// the answers.
#include "masterdata/forms/products/productconversies.h"
#include "masterdata/forms/relations/locatievragen.h"
#include "masterdata/relations/locaties.h"
#include "platform/actions/actiebewaking.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::Answer;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// A fresh main database with the code lists beside it. Each case builds its own, so rows, filters
// and answers do not carry over from one case to the next.
struct Omgeving {
    Omgeving()
        : vbn(fx.dm, fx.dialogs)
    {
        vbn.start();
    }

    // Stays before vbn, whose constructor is handed fx.dm and fx.dialogs.
    testsupport::TestDM fx;
    VbnModule vbn;
};

// Three locations for three outcomes: one whose code the lists know, a hidden one with an unknown
// code, and a visible one without a code.
void locaties(Omgeving &o)
{
    for (const char *rij : {"1, 'Aalsmeer', '8709501001104', 'J'", "2, 'Onbekend', '8700000000017', 'N'", "3, 'Leeg', NULL, 'J'"})
        o.fx.dm.ExecSQL(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, ZICHTBAAR) values (%1)").arg(QLatin1String(rij)));
    o.fx.dm.cdsLocaties->refresh();
    // With the filter off and this sort order, row 0 is Aalsmeer, row 1 Leeg and row 2 Onbekend.
    // The row numbers passed to LocatiesVerwijderen depend on it.
    o.fx.dm.cdsLocaties->setFiltered(false);
    o.fx.dm.cdsLocaties->setIndexFieldNames(QStringLiteral("OMSCHRIJV")); // Aalsmeer, Leeg, Onbekend
}

// The product points at row 5 of OPSTELBLOK, which holds block 123, so the conversion turns
// VBA_OPSTEL 5 into 123. BVH_OPSTEL 7 has no such row and must stay 7.
void opstelblokken(Omgeving &o)
{
    o.fx.dm.ExecSQL(QStringLiteral("insert into OPSTELBLOK (NUMMER, OPSTELBLOK, VESTIGING) values (5, 123, 1)"));
    o.fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, VBA_OPSTEL, BVH_OPSTEL) values (1, 'A', 5, 7)"));
}

void product(Omgeving &o)
{
    // "oud" is a marker: it is still there if the check did not run, and replaced if it did.
    o.fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, OVERIGESORTEERKODEN) values (1, 'A', '112581', 'oud')"));
}

// A product with its first two sort codes still in the old columns, and a
// sort code of its own at the first position.
void oudeSorteerkoden(Omgeving &o)
{
    // The old columns are not part of the test schema, so they are added here, in four numbered
    // pairs.
    for (int n = 1; n <= 4; ++n)
        o.fx.dm.ExecSQL(QStringLiteral("alter table PRODUKT add SORTEERKD%1 varchar(3), add SK%1_WAARDE varchar(3)").arg(n));
    o.fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SORTEERKD1, SK1_WAARDE, SORTEERKD2) "
                                   "values (1, 'ROOS', '104935', 'S20', '60', 'S62')"));
    // Takes position 1, where the old S20 also wants to go. This clash is what makes Yes and No
    // differ: Yes puts S20 in its place, No keeps S05, and both fill the free position 2 with S62.
    o.fx.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S05', '1', 1)"));
}

QStringList kolom(Omgeving &o, const char *sql)
{
    return o.fx.kolom(QString::fromLatin1(sql));
}

} // namespace

// Runs each window action with scripted answers and checks three things: which kinds of question
// were asked and in what order, whether the action went on, and what the database holds
// afterwards.
TEST(Stamgegevensvragen, AreAskedByTheWindowAndTheLogicGoesOnWithTheAnswer)
{
    // Rows 0 and 2 in the sort order set by locaties(), so Aalsmeer and Onbekend go and Leeg
    // stays.
    const auto rijenVerwijderen = [](Omgeving &o) { return masterdata::LocatiesVerwijderen(*o.fx.dm.cdsLocaties, {0, 2}, o.fx.dialogs); };
    const auto overeengekomen = [](Omgeving &o) {
        // Puts the cursor on Aalsmeer, the row whose code is replaced after a Yes.
        o.fx.dm.cdsLocaties->first();
        masterdata::OvereengekomenLocatieGebruiken(o.fx.dm, *o.fx.dm.cdsLocaties, o.fx.dialogs);
        return true;
    };
    const auto opschonen = [](Omgeving &o) {
        // The clean-up starts from a filtered list, in which the hidden Onbekend is not on show.
        // It has to be found all the same.
        o.fx.dm.cdsLocaties->setFilter(QStringLiteral("ZICHTBAAR='J' "));
        o.fx.dm.cdsLocaties->setFiltered(true);
        return masterdata::LocatiesOpschonen(o.fx.dm, *o.fx.dm.cdsLocaties, &o.vbn.dm, o.fx.dialogs) > 0;
    };
    const auto conversie = [](Omgeving &o) {
        // This call has no result to pass on, so true only means that it was not broken off. That
        // is why the "Nee" and "Annuleren" cases of such actions still expect true.
        masterdata::ConversieOpstelblokken(o.fx.dm, o.fx.dialogs);
        return true;
    };
    const auto controleren = [](Omgeving &o) {
        masterdata::AlleProduktenControlerenOpVBN(o.fx.dm, o.vbn.dm, QDate(2024, 6, 1), o.fx.dialogs);
        return true;
    };
    const auto omzetten = [](Omgeving &o) {
        masterdata::SorteerkenmerkenOmzetten(o.fx.dm, o.vbn.dm, o.fx.dialogs);
        return true;
    };
    const auto locatieStand = [](Omgeving &o) {
        // coalesce keeps the row readable when EAN_CODE is NULL, since joining with NULL would
        // make the whole text NULL.
        return kolom(o, "select OMSCHRIJV || ':' || coalesce(EAN_CODE, '-') || ':' || ZICHTBAAR from LOCATIES order by NUMMER");
    };
    const auto opstelStand = [](Omgeving &o) { return kolom(o, "select VBA_OPSTEL || ' ' || BVH_OPSTEL from PRODUKT"); };
    const auto productStand = [](Omgeving &o) { return kolom(o, "select coalesce(OVERIGESORTEERKODEN, '-') from PRODUKT"); };
    const auto sorteerStand = [](Omgeving &o) {
        return kolom(o, "select BRIEFPOS || ':' || trim(SORTEERKOD) from EAB_PRODUKT_SORTEERKODE order by BRIEFPOS");
    };
    const QStringList alleLocaties{QStringLiteral("Aalsmeer:8709501001104:J"), QStringLiteral("Onbekend:8700000000017:N"),
                                   QStringLiteral("Leeg:-:J")};
    // The state between the two questions of the clean-up: both locations without a known code
    // carry X, whatever they had before (N and J). A No to the second question leaves it like
    // this, while a Yes removes the two rows.
    const QStringList gemarkeerd{QStringLiteral("Aalsmeer:8709501001104:J"), QStringLiteral("Onbekend:8700000000017:X"),
                                 QStringLiteral("Leeg:-:X")};
    // One row per path through the questions. The answers are used up in order, and gevraagd lists
    // the kinds of question they belong to, so both lists are equally long in each case.
    const struct {
        const char *naam;
        std::function<void(Omgeving &)> opzet;
        std::function<bool(Omgeving &)> venster;
        std::vector<Answer> antwoorden;
        std::vector<Kind> gevraagd; // in the order asked
        bool doorgegaan;
        std::function<QStringList(Omgeving &)> daarna;
        QStringList verwacht;
    } gevallen[] = {
        {"locaties verwijderen, Ja", locaties, rijenVerwijderen, {Answer::Yes}, {Kind::Ask}, true, locatieStand,
         {QStringLiteral("Leeg:-:J")}},
        {"locaties verwijderen, Nee", locaties, rijenVerwijderen, {Answer::No}, {Kind::Ask}, false, locatieStand, alleLocaties},
        {"overeengekomen locatie, Ja", locaties, overeengekomen, {Answer::Yes}, {Kind::Ask}, true, locatieStand,
         {QStringLiteral("Aalsmeer:8714231208631:J"), QStringLiteral("Onbekend:8700000000017:N"), QStringLiteral("Leeg:-:J")}},
        {"overeengekomen locatie, Annuleren", locaties, overeengekomen, {Answer::Cancel}, {Kind::Ask}, true, locatieStand, alleLocaties},
        {"locaties opschonen, Ja, Ja", locaties, opschonen, {Answer::Yes, Answer::Yes}, {Kind::Confirm, Kind::Confirm}, true, locatieStand,
         {QStringLiteral("Aalsmeer:8709501001104:J")}},
        {"locaties opschonen, Ja, Nee", locaties, opschonen, {Answer::Yes, Answer::No}, {Kind::Confirm, Kind::Confirm}, true, locatieStand,
         gemarkeerd},
        {"locaties opschonen, Nee", locaties, opschonen, {Answer::No}, {Kind::Confirm}, false, locatieStand, alleLocaties},
        {"opstelblokken, Ja", opstelblokken, conversie, {Answer::Yes}, {Kind::Confirm}, true, opstelStand, {QStringLiteral("123 7")}},
        {"opstelblokken, Nee", opstelblokken, conversie, {Answer::No}, {Kind::Confirm}, true, opstelStand, {QStringLiteral("5 7")}},
        {"alle producten controleren, Ja", product, controleren, {Answer::Yes}, {Kind::Ask}, true, productStand,
         {QStringLiteral("S98= ; L11= ;")}},
        {"alle producten controleren, Annuleren", product, controleren, {Answer::Cancel}, {Kind::Ask}, true, productStand,
         {QStringLiteral("oud")}},
        {"sorteerkenmerken omzetten, Ja", oudeSorteerkoden, omzetten, {Answer::Yes}, {Kind::Ask}, true, sorteerStand,
         {QStringLiteral("1:S20"), QStringLiteral("2:S62")}},
        {"sorteerkenmerken omzetten, Nee", oudeSorteerkoden, omzetten, {Answer::No}, {Kind::Ask}, true, sorteerStand,
         {QStringLiteral("1:S05"), QStringLiteral("2:S62")}},
        {"sorteerkenmerken omzetten, Annuleren", oudeSorteerkoden, omzetten, {Answer::Cancel}, {Kind::Ask}, true, sorteerStand,
         {QStringLiteral("1:S05")}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        Omgeving o;
        g.opzet(o);
        // Messages from the preparation do not count. Answer::None as the default keeps a question
        // too many from passing as a Yes or a No.
        o.fx.dialogs.clear();
        o.fx.dialogs.setDefaultAnswer(Answer::None);

        for (const Answer a : g.antwoorden)
            o.fx.dialogs.answer(a);
        bool doorgegaan = false;
        // doorgegaan keeps its false when the action is broken off before it returns, and the
        // check below needs both values to be true.
        const bool zonderStop = platform::voerBewaaktUit([&] { doorgegaan = g.venster(o); });
        EXPECT_EQ(zonderStop && doorgegaan, g.doorgegaan) << o.fx.dialogs.texts().join('|').toStdString();
        std::vector<Kind> gevraagd;
        // Plain messages and warnings are recorded in the same list, so only the kinds that ask
        // for an answer are kept for the comparison.
        for (const auto &v : o.fx.dialogs.questions())
            if (v.kind == Kind::Confirm || v.kind == Kind::Ask || v.kind == Kind::Input)
                gevraagd.push_back(v.kind);
        EXPECT_EQ(gevraagd, g.gevraagd) << o.fx.dialogs.texts().join('|').toStdString();
        // An answer left over means that an expected question was not asked.
        EXPECT_EQ(o.fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(g.daarna(o), g.verwacht);
    }
}

// The logic's steps of the clean-up ask nothing: the marking hands the window
// its count with the red rows on show, and the end puts the filter back.
TEST(Stamgegevensvragen, TheLocationsCleanUpMarksAndEndsWithoutAsking)
{
    Omgeving o;
    locaties(o);
    platform::Dataset &lijst = *o.fx.dm.cdsLocaties;
    lijst.setFilter(QStringLiteral("ZICHTBAAR='J' "));
    lijst.setFiltered(true);
    o.fx.dialogs.clear();
    // Counts Onbekend and Leeg. Onbekend has ZICHTBAAR N and was outside the filter, so the
    // marking covers more than the rows on show.
    const masterdata::LocatieMarkering markering = masterdata::OnbekendeLocatiesMarkeren(o.fx.dm, lijst, &o.vbn.dm);
    EXPECT_EQ(markering.aantal, 2);
    // The marking remembers that the filter was on, as it switches it off itself;
    // LocatiesOpschonenAfronden gets this record back and can restore the filter from it.
    EXPECT_TRUE(markering.gefilterd);
    EXPECT_FALSE(lijst.filtered()); // the red rows show while the window asks
    masterdata::LocatiesOpschonenAfronden(lijst, markering, true);
    EXPECT_TRUE(lijst.filtered());
    // Only Aalsmeer still has ZICHTBAAR J and passes the restored filter.
    EXPECT_EQ(lijst.recordCount(), 1);
    EXPECT_TRUE(o.fx.dialogs.questions().empty()) << o.fx.dialogs.texts().join('|').toStdString();
}
