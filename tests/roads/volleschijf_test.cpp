// A full disk on every road that writes a file for someone else: sending a
// note, printing letters to PDF, receiving a mail, storing a result file and
// making a backup. The grower hears why ("schijf vol" with the folder),
// nothing counts as sent, printed or stored, nothing half written stays on
// the disk, and once there is room again the same road does its work (the
// mail is read again by the next round).
#include "tests/roads/kwekerij.h"
#include "tests/support/files/volleschijf.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

using namespace testsupport;

namespace {

struct Weg {
    const char *naam;
    // What the grower did before, on a disk with room.
    std::function<void(Kwekerij &, Hoofdvenster &)> voorbereiden;
    // The road's folder on the full disk `vol`, as the grower sets it.
    std::function<void(Kwekerij &, const QString &vol)> naarVolleSchijf;
    // The road as the grower drives it on the full disk; he reads what went
    // wrong and makes room (`tussendoor`), then tries once more.
    std::function<void(Kwekerij &, Hoofdvenster &, const QString &vol, const std::function<void()> &tussendoor)> rijden;
    // What the database, the servers and the disk show as done.
    std::function<bool(Kwekerij &, const QString &vol)> gedaan;
    // A text the grower reads only when the road did its work.
    QString gelukt;
};

QString alles(const Kwekerij &k)
{
    return k.fx.dialogs.texts().join(u'|');
}

// A road the grower drives again from its start once there is room;
// `ruimte`: the second time.
template <typename Rit>
auto tweemaal(Rit rit)
{
    return [rit](Kwekerij &k, Hoofdvenster &hoofd, const QString &vol, const std::function<void()> &tussendoor) {
        rit(k, hoofd, vol, false);
        tussendoor();
        rit(k, hoofd, vol, true);
    };
}

void notaVooraf(Kwekerij &k, Hoofdvenster &hoofd)
{
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    ASSERT_GT(nota, 0);
}

// The sale results of a note typed before, as the auction sends them.
QByteArray opbrengstVooraf(Kwekerij &k, Hoofdvenster &hoofd)
{
    notaVooraf(k, hoofd);
    return opbrengstBericht(k.tekst(QStringLiteral("select min(BARCODE) from BRIEVEN")));
}

const Weg wegen[] = {
    {"verzenden", notaVooraf,
     [](Kwekerij &k, const QString &vol) { k.alginst(QStringLiteral("DIR1"), vol); },
     tweemaal([](Kwekerij &, Hoofdvenster &hoofd, const QString &, bool) {
         menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
     }),
     [](Kwekerij &k, const QString &) {
         return k.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is not null")) > 0 && !k.smtp.mails().isEmpty();
     },
     QStringLiteral("EAB is verzonden.")},
    {"afdrukken als PDF", [](Kwekerij &, Hoofdvenster &) {},
     [](Kwekerij &, const QString &vol) { core::LokaleMap = vol; },
     // "PDF" again in the same editor once there is room.
     [](Kwekerij &k, Hoofdvenster &hoofd, const QString &, const std::function<void()> &tussendoor) {
         const auto editor = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
             k.notaTypen(frm);
             klik(frm, QStringLiteral("PDF"));
             tussendoor();
             // The lots have no pictures: go on; printed correctly; no next note.
             for (const char *knop : {"Ja", "Ja", "Nee"})
                 antwoord(k.fx.dialogs, QLatin1String(knop));
             klik(frm, QStringLiteral("PDF"));
             EXPECT_FALSE(frm.isVisible()) << alles(k).toStdString();
         });
         klik(hoofd.frm, QStringLiteral("kleine partij(en) bloemen"));
         EXPECT_TRUE(*editor);
     },
     [](Kwekerij &k, const QString &vol) {
         return k.getal(QStringLiteral("select count(*) from EAB where BERICHT is not null")) > 0
             && !QDir(vol + QStringLiteral("Aanvoerbrieven")).entryList({QStringLiteral("*.pdf")}).isEmpty();
     },
     QStringLiteral("Is de brief correct afgedrukt")},
    {"mail ontvangen",
     [](Kwekerij &k, Hoofdvenster &hoofd) {
         k.pop3.zetMail(mailMetBijlage("PTYVWD", "<pvw-vol@veiling.nl>", opbrengstVooraf(k, hoofd)));
     },
     [](Kwekerij &k, const QString &vol) { k.alginst(QStringLiteral("DIR3"), vol); },
     tweemaal([](Kwekerij &, Hoofdvenster &hoofd, const QString &, bool ruimte) {
         // What was read is shown in the results window.
         const auto opbrengsten = ruimte ? bijVenster(QStringLiteral("Ingelezen Opbrengstgegevens"), [](QDialog &) {}) : nullptr;
         menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
         if (opbrengsten) {
             EXPECT_TRUE(*opbrengsten);
         }
     }),
     [](Kwekerij &k, const QString &) {
         // Read and stored; meanwhile the mail stays on the server.
         EXPECT_EQ(k.pop3.aantalMails(), 1);
         return k.getal(QStringLiteral("select count(*) from PTYVWD")) > 0;
     },
     QString()},
    {"resultaatbestand opslaan",
     [](Kwekerij &k, Hoofdvenster &hoofd) {
         // A result file the grower received by other means, in a folder of his.
         const QByteArray inhoud = opbrengstVooraf(k, hoofd);
         ASSERT_TRUE(QDir().mkpath(k.map.filePath(QStringLiteral("ontvangen"))));
         QFile bestand(k.map.filePath(QStringLiteral("ontvangen/opbrengst.edi")));
         ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
         bestand.write(inhoud);
     },
     [](Kwekerij &k, const QString &vol) { k.alginst(QStringLiteral("DIR3"), vol); },
     tweemaal([](Kwekerij &k, Hoofdvenster &hoofd, const QString &, bool) {
         const auto venster = bijVenster(QStringLiteral("Bestanden inlezen"), [&](QDialog &v) {
             auto *verplaatsen = bediening<QCheckBox>(v, QStringLiteral("Verplaats ingelezen bestanden naar de map \"gelezen\""));
             ASSERT_TRUE(verplaatsen);
             if (!verplaatsen->isChecked())
                 klikOp(verplaatsen, verplaatsen->text());
             typ(v, QStringLiteral("Map"), k.map.filePath(QStringLiteral("ontvangen")));
             klik(v, QStringLiteral("Hele map inlezen"));
         });
         menu(hoofd.frm, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Import"), QStringLiteral("EDI-Bestanden inlezen")});
         EXPECT_TRUE(*venster);
     }),
     [](Kwekerij &k, const QString &) {
         // Stored, and only then moved out of the grower's folder.
         return k.getal(QStringLiteral("select count(*) from PTYVWD")) > 0
             && !QFile::exists(k.map.filePath(QStringLiteral("ontvangen/opbrengst.edi")));
     },
     QString()},
    {"backup", [](Kwekerij &, Hoofdvenster &) {}, [](Kwekerij &, const QString &) {},
     tweemaal([](Kwekerij &k, Hoofdvenster &hoofd, const QString &vol, bool) {
         const auto venster = bijVenster(QStringLiteral("Backup"), [&](QDialog &v) {
             typ(v, QStringLiteral("Database"), DatabaseNaamVoor(k.fx.db.path()));
             auto *doel = v.findChild<QLineEdit *>(QStringLiteral("edDoel"));
             ASSERT_TRUE(doel && bruikbaar(doel, QStringLiteral("Backup")));
             klikOp(doel, QStringLiteral("Backup"));
             doel->selectAll();
             typHier(vol + QStringLiteral("reserve.gbk"));
             klik(v, QStringLiteral("Backup"));
         });
         menu(hoofd.frm, {QStringLiteral("Extra"), QStringLiteral("Backup maken")});
         EXPECT_TRUE(*venster);
     }),
     [](Kwekerij &, const QString &vol) { return QFileInfo(vol + QStringLiteral("reserve.gbk")).size() > 0; },
     QStringLiteral("Backup is succesvol aangemaakt")},
};

} // namespace

// One test per road: each drives the whole program twice, so the roads
// spread over the test processes instead of queueing in one.
class VolleSchijfOp : public ::testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(Weg, VolleSchijfOp, ::testing::Range(std::size_t{0}, std::size(wegen)),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             std::string naam;
                             for (const char teken : std::string(wegen[info.param].naam))
                                 naam += std::isalnum(static_cast<unsigned char>(teken)) ? teken : '_';
                             return naam;
                         });

TEST_P(VolleSchijfOp, NothingIsToldAsDoneNothingHalfStaysAndWithRoomItWorks)
{
    const Weg &weg = wegen[GetParam()];
    VolleSchijf schijf;
    if (!schijf.nietBeschikbaar().isEmpty())
        GTEST_SKIP() << schijf.nietBeschikbaar().toStdString();
    const QString vol = schijf.map(QStringLiteral("tulvermark"));
    Kwekerij k;
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    weg.voorbereiden(k, hoofd);
    weg.naarVolleSchijf(k, vol);
    k.fx.dialogs.clear();

    weg.rijden(k, hoofd, vol, [&] {
        const QString gezien = alles(k);
        EXPECT_TRUE(gezien.contains(QStringLiteral("schijf vol (") + QDir::toNativeSeparators(QDir::cleanPath(vol))))
            << gezien.toStdString();
        if (!weg.gelukt.isEmpty()) {
            EXPECT_FALSE(gezien.contains(weg.gelukt)) << gezien.toStdString();
        }
        EXPECT_FALSE(weg.gedaan(k, vol));
        EXPECT_EQ(schijf.achtergelaten(), QStringList{});
        if (!QApplication::activeModalWidget()) { // a window of the road may still be open
            EXPECT_FALSE(hoofd.frm.Bezig());
        }
        // Room again: the same road does its work.
        schijf.ruimOp();
        k.fx.dialogs.clear();
    });
    EXPECT_TRUE(weg.gedaan(k, vol)) << alles(k).toStdString();
    k.fx.dialogs.clear();
}
