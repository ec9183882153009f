// The questions met while lots are typed and the header is filled in, each
// road walked as the window walks it: the logic's step returns what it needs
// to know and asks nothing; the window asks in its place and each answer
// decides what is stored.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/lots/partijfotocodes.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/actiebewaking.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <gtest/gtest.h>

using namespace deliverynotes;
using platform::Answer;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Runs every question twice over the same prepared note: first the logic's step, which must report
// that an answer is needed without opening a dialog, then the window's road, which asks it and
// acts on scripted answers. A table holds both steps as functions, with the expected question and
// what must be stored afterwards. Weg hands them the fixture, the note, the photo codes and the
// lot number. The date is fixed, because the photo's validity and the date in its question are
// reckoned from it.
QDate vandaag()
{
    return {2026, 12, 15};
}

// A new clock note of two lots (TULP1, TULP2) in auction group A12, where
// TULP1's product now goes in group 412; the first lot holds photo
// FOTO1, a reusable picture valid for four more days, and its containers
// (10000, with the second lot's 12 over 9999) are typed in, the row not left yet.
struct Weg {
    // These are references to locals of one pass of the test loop, so a Weg must not be kept
    // beyond that pass.
    AanvoerbriefFixture &f;
    Aanvoerbrief &brief;
    PartijFotocodes &fotocodes;
    int partij; // the first lot

    // The first lot's photo-code column as the window builds it; a date
    // asked for is cancelled (the date dialog gives back where it started).
    QString fotokolom()
    {
        // KolomOpbouwen only gathers the columns and the open questions; FotokolommenVragen then
        // puts those questions and gives the finished columns, looked up here by lot number and
        // not by grid row.
        return FotokolommenVragen(f.fx.dialogs, fotocodes, fotocodes.KolomOpbouwen(f.fx.dialogs, partij),
                                  [](const QDate &vanaf) { return vanaf; })
            .value(partij);
    }
};

} // namespace

TEST(Aanvoerbrief, TheLotAndHeaderQuestionsAreAskedByTheWindowInTheirPlace)
{
    const QString locatieVraag = QStringLiteral("Deze locatie komt niet voor in de tabel. Wilt u de tekst wel printen op de brief ? ");
    const QString kodeVraag = QStringLiteral("Deze code bestaat al. Wilt u de bestaande product-gegevens overschrijven ?");
    const QString nieuwVraag = QStringLiteral("Nieuwe kode. Productgegevens toevoegen aan lijst?");
    // 10012 is the 10000 still being typed in the first lot plus the 12 of the second.
    const QString fustenVraag = QStringLiteral("Aantal fusten > 9999 (10012).");
    const QString blokVraag = QStringLiteral("Opstelblok/Veilgroep 412 overnemen van product?");
    // The fixed day, 15 December, plus the four days of validity gives 19-12-2026. The carriage
    // return belongs to the text that is compared.
    const QString fotoVraag = QStringLiteral("Let op! Foto FOTO1 is binnenkort niet meer geldig. (Geldig t/m 19-12-2026)\r");
    // The free function takes the dialogs and asks; the member of Aanvoerbrief with the same name,
    // used in the table, only returns the question.
    const auto afleverlocatie = [](Weg &w) { return AfleverlocatieIngevoerd(w.f.fx.dialogs, w.brief, QStringLiteral("Achter de kas")); };
    const auto tekstOpBrief = [](Weg &w) { return w.f.eab.cdsEAB->trimmedText("TEKST_AFLEVERLOCATIE"); };
    const auto bestaandeKode = [](Weg &w) {
        return PartijregelNaarProduct(w.f.fx.dialogs, w.brief, QStringLiteral("TULP2"), true).produkt > 0;
    };
    const auto naamVanTulp2 = [](Weg &w) { return w.f.tekst(QStringLiteral("select PRODUKTNAA from PRODUKT where KODE = 'TULP2'")); };
    const auto nieuweKode = [](Weg &w) {
        QString kode;
        // The result is judged by the code handed back: it is filled after Yes and not after No.
        // Neither answer adds the product here, which is why both rows expect the count to stay at
        // 4.
        PartijToevoegen(w.f.fx.dialogs, w.brief, QStringLiteral("ANJER"), &kode);
        return kode == QStringLiteral("ANJER");
    };
    // Both answers let the lot be added, so this is true either way; the answer decides only
    // whether the note's block becomes 412 or stays A12.
    const auto opstelblok = [](Weg &w) { return PartijToevoegen(w.f.fx.dialogs, w.brief, QStringLiteral("TULP1"), nullptr); };
    const auto blokVanNota = [](Weg &w) { return w.f.eab.cdsEAB->trimmedText("OPSTELBLOK"); };
    const auto producten = [](Weg &w) { return w.f.tekst(QStringLiteral("select count(*) from PRODUKT")); };
    const auto fotoPartij = [](Weg &w) {
        BriefOpslaanVoorFotocodes(w.f.fx.dialogs, w.brief, w.fotocodes, 0);
        return w.fotocodes.PartijOpRij(0, QStringLiteral("Partij niet gevonden: %1")) == w.partij;
    };
    const auto fustenBewaard = [](Weg &w) {
        // coalesce turns a total that was never stored into 0, so the row answered with No can
        // compare with "0".
        return w.f.tekst(QStringLiteral("select coalesce(FUSTENTOTAAL, 0) from EAB where NUMMER = %1").arg(w.brief.Nummer()));
    };
    const auto geldigheid = [](Weg &w) { return w.fotokolom() == QStringLiteral("FOTO1,"); };
    const auto fotoOpPartij = [](Weg &w) {
        // Counts the link between lot and photo, not the photo itself: No must take the code off
        // the lot, leaving 0.
        return w.f.tekst(QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where PARTIJ = %1 and BEELDCODE = 'FOTO1'").arg(w.partij));
    };
    const struct {
        const char *naam;
        // The logic's step: whether the grower must be asked. It asks nothing.
        std::function<bool(Weg &)> vraagNodig;
        // The road as the window walks it: whether it went on to its end.
        std::function<bool(Weg &)> venster;
        std::vector<Answer> antwoorden;
        Kind gevraagd;
        QString vraag; // how the question begins
        bool doorgegaan;
        std::function<QString(Weg &)> uitkomst; // what is stored afterwards
        const char *verwacht;
    } gevallen[] = {
        {"afleverlocatie, Ja", [](Weg &w) { return w.brief.AfleverlocatieIngevoerd(QStringLiteral("Achter de kas")).has_value(); },
         afleverlocatie, {Answer::Yes}, Kind::Confirm, locatieVraag, true, tekstOpBrief, "Achter de kas"},
        {"afleverlocatie, Nee", [](Weg &w) { return w.brief.AfleverlocatieIngevoerd(QStringLiteral("Achter de kas")).has_value(); },
         afleverlocatie, {Answer::No}, Kind::Confirm, locatieVraag, false, tekstOpBrief, ""},
        {"bestaande code, Ja", [](Weg &w) { return w.brief.PartijregelVraag(QStringLiteral("TULP2"), true).has_value(); }, bestaandeKode,
         {Answer::Yes}, Kind::Ask, kodeVraag, true, naamVanTulp2, "Tulp Strong Gold"},
        {"bestaande code, Annuleren", [](Weg &w) { return w.brief.PartijregelVraag(QStringLiteral("TULP2"), true).has_value(); },
         bestaandeKode, {Answer::Cancel}, Kind::Ask, kodeVraag, false, naamVanTulp2, "Tulp Purple Prince"},
        {"nieuwe kode, Ja",
         [](Weg &w) {
             // Both halves are needed: a false result alone would not show that the code is
             // unknown, whereas the code handed back does.
             QString kode;
             return !w.brief.PartijToevoegen(QStringLiteral("ANJER"), &kode) && kode == QStringLiteral("ANJER");
         },
         nieuweKode, {Answer::Yes}, Kind::Confirm, nieuwVraag, true, producten, "4"},
        {"nieuwe kode, Nee",
         [](Weg &w) {
             QString kode;
             return !w.brief.PartijToevoegen(QStringLiteral("ANJER"), &kode) && kode == QStringLiteral("ANJER");
         },
         nieuweKode, {Answer::No}, Kind::Confirm, nieuwVraag, false, producten, "4"},
        {"opstelblok, Ja",
         [](Weg &w) { return w.brief.PartijToevoegen(QStringLiteral("TULP1")) && w.brief.OpstelblokVraag().has_value(); }, opstelblok,
         {Answer::Yes}, Kind::Confirm, blokVraag, true, blokVanNota, "412"},
        {"opstelblok, Nee",
         [](Weg &w) { return w.brief.PartijToevoegen(QStringLiteral("TULP1")) && w.brief.OpstelblokVraag().has_value(); }, opstelblok,
         {Answer::No}, Kind::Confirm, blokVraag, true, blokVanNota, "A12"},
        {"fotocodes, opslaan Ja", [](Weg &w) { return w.fotocodes.OpslaanNodig(0); }, fotoPartij, {Answer::Yes}, Kind::Confirm,
         fustenVraag, true, fustenBewaard, "10012"},
        {"fotocodes, opslaan Nee", [](Weg &w) { return w.fotocodes.OpslaanNodig(0); }, fotoPartij, {Answer::No}, Kind::Confirm,
         fustenVraag, false, fustenBewaard, "0"},
        {"geldigheid, Ja", [](Weg &w) { return !PartijFotocodes(w.f.fx.dm, w.brief, vandaag).KolomOpbouwen(w.f.fx.dialogs, w.partij).vragen.empty(); },
         geldigheid, {Answer::Yes}, Kind::Ask, fotoVraag, true, fotoOpPartij, "1"},
        {"geldigheid, Nee", [](Weg &w) { return !PartijFotocodes(w.f.fx.dm, w.brief, vandaag).KolomOpbouwen(w.f.fx.dialogs, w.partij).vragen.empty(); },
         geldigheid, {Answer::No}, Kind::Ask, fotoVraag, false, fotoOpPartij, "0"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Every case gets a new fixture, because the answers change products, lots and the header
        // that the next case starts from.
        AanvoerbriefFixture f;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP2")));
        // Edits go to the current lot, so the second lot is made current, changed and posted
        // before going back to the first.
        brief.NaarPartij(1);
        f.eab.cdsPartijen->edit();
        f.eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(12);
        f.eab.cdsPartijen->post();
        brief.NaarPartij(0);
        // The lot's own number, used as key in the SQL below; the 0 passed to PartijOp is a row
        // position.
        const int partij = brief.PartijOp(0).nummer;
        // The note's auction group, and another one of the first product.
        brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
        f.eab.cdsEAB->post();
        // Changed only after both lots were added, so the block question is left for the step
        // under test.
        f.sql(QStringLiteral("update PRODUKT set VEILGROEP_NAALDWIJK = 412 where NUMMER = 1"));
        // The update went straight to the database, so the product list in memory has to be read
        // again to know group 412.
        f.fx.dm.DatasetVerversen(f.fx.dm.cdsproductlijst);
        f.sql(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, HERGEBRUIKEN, GELDIG_TOTENMET) values (1, 'FOTO1', 'J', '%1')")
                  .arg(vandaag().addDays(4).toString(Qt::ISODate)));
        f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'FOTO1')").arg(partij));
        // No post() follows this edit on purpose: the 10000 must still be pending when the steps
        // run, so that the photo-code case has something to save.
        f.eab.cdsPartijen->edit();
        f.eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(10000);
        PartijFotocodes fotocodes(f.fx.dm, brief, vandaag);
        Weg w{f, brief, fotocodes, partij};
        // Drops whatever the preparation put in the dialog record, as the checks below count
        // questions from zero.
        f.fx.dialogs.clear();
        f.fx.dialogs.setDefaultAnswer(Answer::None);

        // This really runs the step, so in the block cases TULP1 is added here and once more by
        // the window's road. The question must still be open the second time.
        EXPECT_TRUE(g.vraagNodig(w));
        EXPECT_TRUE(f.fx.dialogs.questions().empty()) << f.fx.dialogs.texts().join('|').toStdString();

        // The answers are queued only now, after the check that the logic's step asked nothing.
        for (const Answer a : g.antwoorden)
            f.fx.dialogs.answer(a);
        bool doorgegaan = false;
        // The flag starts as false, so a road broken off before it returns counts as not having
        // gone on.
        const bool zonderStop = platform::voerBewaaktUit([&] { doorgegaan = g.venster(w); });
        EXPECT_EQ(zonderStop && doorgegaan, g.doorgegaan) << f.fx.dialogs.texts().join('|').toStdString();
        std::vector<QString> gevraagd;
        for (const auto &v : f.fx.dialogs.questions())
            if (v.kind == Kind::Confirm || v.kind == Kind::Ask)
                gevraagd.push_back(v.text);
        // Exactly one question may be put; other kinds of message are left out of this count. The
        // assert also guards the front() calls below.
        ASSERT_EQ(gevraagd.size(), 1u) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(gevraagd.front().startsWith(g.vraag)) << gevraagd.front().toStdString();
        EXPECT_EQ(f.fx.dialogs.texts(g.gevraagd), QStringList{gevraagd.front()});
        // An answer left over would mean that a scripted question was never put.
        EXPECT_EQ(f.fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(g.uitkomst(w), QString::fromUtf8(g.verwacht));
        brief.Afsluiten();
    }
}
