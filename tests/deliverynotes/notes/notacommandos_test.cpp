// The note list's commands on one stored note, without the page: sending the
// stored message once more, the removal message whose marks are kept or
// dropped together, and the grower number of a correction; mailed to a real
// SMTP server on 127.0.0.1.
#include "deliverynotes/notes/notacommandos.h"

#include "core/mail/nogmaalskopie.h"
#include "tests/deliverynotes/sending/verzendfixture.h"
#include "tests/support/servers/mailservers.h"

#include <gtest/gtest.h>

using deliverynotes::Nogmaals;
using deliverynotes::OpgeslagenNota;
using testsupport::SmtpServer;
using verzendtest::kNu;
using verzendtest::Verzendfixture;

namespace {

const QString kBericht = QStringLiteral("UNB+UNOA:2+4711:ZZ+8713783:ZZ+261214:0930+26121409300007++QUB2.10++1++0'\n"
                                        "BGM+100++9'\nUNZ+1+26121409300007'\n");

// Note 1 sent before to another address, with an acknowledgement.
OpgeslagenNota eerderVerzonden(Verzendfixture &v)
{
    v.f.sql(QStringLiteral("update EAB set VERZONDEN = '01.12.2026 08:00', EMAILADRES = 'oud@veiling.nl', APERAK_STATUS = 4 "
                           "where NUMMER = 1"));
    return {1, kBericht, QStringLiteral("edi.naaldwijk@veiling.nl")};
}

} // namespace

TEST(NotaCommandos, SendingAgainMarksWhatEachCommandMarks)
{
    const struct {
        Nogmaals soort;
        QStringList ontvangers;
        const char *emailadres;
        int aperakStatus;
    } gevallen[] = {
        {Nogmaals::Geselecteerd, {QStringLiteral("edi.naaldwijk@veiling.nl")}, "oud@veiling.nl", 4},
        {Nogmaals::ZonderAperak, {QStringLiteral("edi.naaldwijk@veiling.nl"), QStringLiteral("support@tulvermark.nl")},
         "edi.naaldwijk@veiling.nl", -1},
    };
    for (const auto &g : gevallen) {
        Verzendfixture v;
        SmtpServer server;
        const QString kopie = core::NogmaalsKopieAdres();
        core::ZetNogmaalsKopieAdres(QStringLiteral("support@tulvermark.nl"));
        const platform::ItemUitkomst regel = deliverynotes::NogmaalsVersturen(v.f.fx.dm, v.f.eab, v.instellingen(server), eerderVerzonden(v), g.soort, kNu);
        core::ZetNogmaalsKopieAdres(kopie);

        EXPECT_TRUE(regel.gelukt) << regel.reden.toStdString();
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1);
        EXPECT_EQ(mails[0].ontvangers, g.ontvangers);
        EXPECT_TRUE(mails[0].tekst.contains("BGM+100++9'"));
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZONDEN = '%1'")
                                .arg(kNu.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")))),
                  1);
        EXPECT_EQ(v.f.tekst(QStringLiteral("select EMAILADRES from EAB where NUMMER = 1")), QLatin1String(g.emailadres));
        EXPECT_EQ(v.f.getal(QStringLiteral("select APERAK_STATUS from EAB where NUMMER = 1")), g.aperakStatus);
    }
}

// The deletion note and the note's own mark go together: when the database
// refuses the mark, neither is kept and the grower hears the database's
// reason, although the mail went.
TEST(NotaCommandos, ARefusedMarkOfTheRemovalMessageKeepsNoDeletionNote)
{
    Verzendfixture v;
    SmtpServer server;
    v.f.sql(QStringLiteral("alter table EAB add constraint EAB_NIET_X check (SOORT <> 'x')"));

    const platform::ItemUitkomst regel = deliverynotes::VerwijderingsberichtVersturen(v.f.fx.dm, v.f.eab, v.instellingen(server), eerderVerzonden(v), kNu);

    EXPECT_FALSE(regel.gelukt);
    EXPECT_TRUE(regel.reden.startsWith(QStringLiteral("gemaild, maar niet als verzonden vastgelegd: "))) << regel.reden.toStdString();
    EXPECT_TRUE(regel.reden.contains(QStringLiteral("EAB_NIET_X"))) << regel.reden.toStdString();
    EXPECT_EQ(server.mails().size(), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where SOORT = '3'")), 0);
    EXPECT_EQ(v.f.tekst(QStringLiteral("select SOORT from EAB where NUMMER = 1")), QStringLiteral("9"));
}

TEST(NotaCommandos, ACorrectionGivesTheNoteItsGrowerNumber)
{
    Verzendfixture v;
    deliverynotes::KwekernummerZetten(v.f.fx.dm.sqlConn(), 1, 4711);
    EXPECT_EQ(v.f.getal(QStringLiteral("select KWEKERNUMMER from EAB where NUMMER = 1")), 4711);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where KWEKERNUMMER = 4711")), 1);
}
