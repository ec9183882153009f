// Failures on the road: a server that refuses says why to the grower, and
// nothing is marked as sent or fetched that was not.
#include "tests/roads/kwekerij.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Storingen, ARefusedRecipientIsToldAndTheNoteStaysWaiting)
{
    Kwekerij k;
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    // The later query looks the note up by this number, so the test stops here if it is still 0.
    ASSERT_GT(nota, 0);
    // The auction's address changed in the settings to one its server refuses.
    const auto instellingen = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        klik(v, QStringLiteral("Lokaties / Adressen"));
        // "Wijzigen" of FloraHolland's addresses warns first.
        auto *floraHolland = bediening<QGroupBox>(v, QStringLiteral("Floraholland"));
        ASSERT_TRUE(floraHolland);
        // The reply is set before the click, because the warning comes up during the click itself.
        antwoord(k.fx.dialogs, QStringLiteral("OK"));
        klik(*floraHolland, QStringLiteral("Wijzigen"));
        typ(*floraHolland, QStringLiteral("Naaldwijk"), QStringLiteral("onbekend@veiling.nl"));
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
    });
    // Opening the window from the menu is what runs the steps prepared above, so `*instellingen`
    // can only be checked after this call.
    menu(hoofd.frm, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
    ASSERT_TRUE(*instellingen);
    // The new address must be in the database before sending; otherwise a missing refusal would
    // say nothing about how one is handled.
    ASSERT_EQ(k.tekst(QStringLiteral("select EM_BVH_NW from ALGINST")), QStringLiteral("onbekend@veiling.nl"));

    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});

    // One note went to one refused address, so exactly one message may report it.
    const QStringList fouten = k.fx.dialogs.texts().filter(QStringLiteral("niet verzonden: "));
    ASSERT_EQ(fouten.size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    // 550 is the SMTP reply for a mailbox that is refused, so the grower sees the server's own
    // reason.
    EXPECT_TRUE(fouten.first().contains(QStringLiteral("550"))) << fouten.first().toStdString();
    EXPECT_TRUE(k.smtp.mails().isEmpty());
    // The count is 1 only if the note still exists and has no send date; a lost note would give 0
    // as well.
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and VERZONDEN is null").arg(nota)), 1);
}

TEST(Storingen, ARefusedMailboxLoginIsToldAndNothingIsFetched)
{
    Kwekerij k;
    // With a mail waiting, an empty inbox below shows that nothing was fetched, not that there was
    // nothing to fetch.
    k.pop3.zetMail(QByteArray("From: Veiling <info@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: Nieuwsbrief\r\n"
                              "Date: Tue, 15 Dec 2026 08:00:00 +0100\r\nMessage-ID: <nb-1@veiling.nl>\r\n\r\nHallo\r\n"));
    k.alginst(QStringLiteral("EM_PASSW"), QStringLiteral("verkeerd"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);

    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});

    klik(hoofd.frm, QStringLiteral("Postvak in"));
    const auto *infoVeld = hoofd.frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"));
    ASSERT_TRUE(infoVeld && bruikbaar(infoVeld, QStringLiteral("info"), false));
    const QString info = infoVeld->toPlainText();
    // The grower reads, in Dutch, that the login failed.
    EXPECT_TRUE(info.contains(QStringLiteral("ERROR: Controleer instellingen."))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("aanmelding geweigerd"))) << info.toStdString();
    EXPECT_EQ(hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"))->model()->rowCount(), 0);
    // The mail is still on the server, so a later login can fetch it.
    EXPECT_EQ(k.pop3.aantalMails(), 1);
    // A failed login must also end the busy state of the main window.
    EXPECT_FALSE(hoofd.frm.Bezig());
}
