// "EKT Versturen" of the EKT page, to a real SMTP server on 127.0.0.1.
#include "core/database/dmalg.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektversturen.h"
#include "orders/forms/clocktransactions/ektversturenvragen.h"
#include "orders/forms/clocktransactions/ektpagina.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/dataset.h"
#include "tests/deliverynotes/sending/verzendfixture.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/windows/testshell.h"
#include "tests/support/database/testvbn.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

using testsupport::SmtpServer;
using verzendtest::kNu;
using verzendtest::Verzendfixture;

namespace {

// Note 1 sent, with the clock transactions this program built of it, mail
// going to a real SMTP server, and the EKT list showing every transaction.
struct EKTLijstFixture {
    EKTLijstFixture()
    {
        vbn.DataModuleCreate(vbnDatabase.path(), v.dialogs);
        v.f.eab.ekt().MaakEKT(v.dialogs, 1, kNu);
        v.mailNaar(server);
        ekt.DataModuleCreate();
        ekt.cdsEKT->close();
        ekt.EKTFilterZetten(1);
        ekt.cdsEKT->open();
    }
    // The first row of the transactions built of note 1.
    int eigenNummer() { return v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1")); }

    Verzendfixture v;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{v.f.fx.dm};
    SmtpServer server;
    orders::TDM_EKT ekt{v.f.fx.dm, vbn, v.f.fx.dialogs};
};

} // namespace

// "EKT Versturen" on the EKT page: the stored message when the grower
// declines the rebuild, and a sent one again only after the grower agreed.
TEST(BerichtenVerzenden, EKTPageSendsTheTransactionsOfItsNote)
{
    EKTLijstFixture e;
    Verzendfixture &v = e.v;
    masterdata::TDM_VBN &vbn = e.vbn;
    SmtpServer &server = e.server;
    orders::TDM_EKT &ekt = e.ekt;
    orders::TDM_ORDERS bestellingen{v.f.fx.dm, vbn, v.f.fx.dialogs};
    orders::TDM_OrderRespons respons{v.f.fx.dm, vbn, bestellingen};
    core::TDMAlg alg{v.f.fx.dm};
    testsupport::TestShell shell;
    orders::installeerEKTPagina(shell, {v.f.fx.dm, alg, platform::installedDialogs(), vbn, v.f.fx.beeldbank, v.f.eab, bestellingen, respons, ekt});
    auto *pagina = static_cast<orders::TfrmEKTPagina *>(shell.paginas.value(QStringLiteral("tsEKT")));
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(pagina->tbEKTVersturen->isEnabled());
    const auto eigenNummer = [&e] { return e.eigenNummer(); };
    const auto kies = [pagina](int nummer) {
        QAbstractItemModel *groepen = pagina->gEKT->model();
        for (int g = 0; g < groepen->rowCount(); ++g)
            for (int r = 0; r < groepen->rowCount(groepen->index(g, 0)); ++r) {
                pagina->gEKT->setCurrentIndex(groepen->index(r, 0, groepen->index(g, 0)));
                if (pagina->HuidigeTransactie() == nummer)
                    return true;
            }
        return false;
    };
    const QString opnieuw = QStringLiteral("EKT Opnieuw genereren > (kies nee om de eerder aangemaakte nogmaal te versturen)");
    const QString nogmaals = QStringLiteral("Deze EKT is al eens verzonden. Nogmaals verzenden ? ");

    const int eerste = eigenNummer();
    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    v.dialogs.answerNo();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), QStringList{opnieuw});
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(eigenNummer(), eerste); // the stored message went
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = %1 and VERZONDEN is not null").arg(eerste)), 2);

    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    v.dialogs.answerNo();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), QStringList{nogmaals});
    EXPECT_EQ(server.mails().size(), 1);

    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    v.dialogs.answerYes().answerYes();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), (QStringList{nogmaals, opnieuw}));
    EXPECT_EQ(server.mails().size(), 2);
    EXPECT_NE(eigenNummer(), eerste); // rebuilt before it went
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), eigenNummer());
}

// The page's questions are the window's: what the transaction holds is read
// without a question; the window asks whether a sent one goes again and
// whether a stored message is rebuilt, and goes on after the answers.
TEST(BerichtenVerzenden, TheEKTPagesQuestionsAreAskedByTheWindow)
{
    using platform::Answer;
    using Kind = testsupport::ScriptedDialogs::Kind;
    const QString opnieuw = QStringLiteral("EKT Opnieuw genereren > (kies nee om de eerder aangemaakte nogmaal te versturen)");
    const QString nogmaals = QStringLiteral("Deze EKT is al eens verzonden. Nogmaals verzenden ? ");
    const struct {
        const char *naam;
        bool verzonden;
        std::vector<Answer> antwoorden;
        QStringList gevraagd;
        bool herbouwd;
        bool gemaild;
    } gevallen[] = {
        {"not sent, Nee", false, {Answer::No}, {opnieuw}, false, true},
        {"not sent, Ja", false, {Answer::Yes}, {opnieuw}, true, true},
        {"sent, Nee", true, {Answer::No}, {nogmaals}, false, false},
        {"sent, Ja, Nee", true, {Answer::Yes, Answer::No}, {nogmaals, opnieuw}, false, true},
        {"sent, Ja, Ja", true, {Answer::Yes, Answer::Yes}, {nogmaals, opnieuw}, true, true},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        EKTLijstFixture e;
        Verzendfixture &v = e.v;
        const int eerste = e.eigenNummer();
        if (g.verzonden)
            v.f.sql(QStringLiteral("update EKT set VERZONDEN = current_timestamp where NUMMER = %1").arg(eerste));
        ASSERT_TRUE(e.ekt.cdsEKT->locate(QStringLiteral("NUMMER"), eerste));

        v.dialogs.clear();
        const orders::EKTVerzendstand stand = orders::TransactieVerzendstand(e.ekt);
        EXPECT_EQ(stand.eab, 1);
        EXPECT_EQ(stand.verzonden, g.verzonden);
        EXPECT_TRUE(stand.heeftBericht);
        EXPECT_TRUE(v.dialogs.texts().isEmpty()) << v.dialogs.texts().join(u'|').toStdString();

        for (const Answer antwoord : g.antwoorden)
            v.dialogs.answer(antwoord);
        orders::TransactieVersturen(v.dialogs, v.f.fx.dm, e.ekt, v.f.eab, core::MailInstellingenUitAlginst(v.f.fx.dm));
        EXPECT_EQ(v.dialogs.texts(Kind::Ask), g.gevraagd);
        EXPECT_EQ(v.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(e.eigenNummer() != eerste, g.herbouwd);
        EXPECT_EQ(e.server.mails().size(), qsizetype(g.gemaild ? 1 : 0));
    }
}

// A note turned into clock transactions elsewhere (its send, the note list)
// joins the EKT page: a hidden page reads nothing meanwhile and reads once
// when the grower turns to it.
TEST(BerichtenVerzenden, ANotesClockTransactionsJoinTheEKTPageWhenItIsShown)
{
    Verzendfixture v;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{v.f.fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), v.dialogs);
    orders::TDM_EKT ekt{v.f.fx.dm, vbn, v.f.fx.dialogs};
    ekt.DataModuleCreate();
    ekt.cdsEKT->close();
    ekt.EKTFilterZetten(1); // "Alle"
    ekt.cdsEKT->open();
    orders::TDM_ORDERS bestellingen{v.f.fx.dm, vbn, v.f.fx.dialogs};
    orders::TDM_OrderRespons respons{v.f.fx.dm, vbn, bestellingen};
    core::TDMAlg alg{v.f.fx.dm};
    testsupport::TestShell shell;
    orders::installeerEKTPagina(shell, {v.f.fx.dm, alg, platform::installedDialogs(), vbn, v.f.fx.beeldbank, v.f.eab, bestellingen, respons, ekt});
    auto *pagina = static_cast<orders::TfrmEKTPagina *>(shell.paginas.value(QStringLiteral("tsEKT")));
    ASSERT_NE(pagina, nullptr);
    pagina->show();
    // The list shows each transaction by its first line.
    const auto opgeslagen = [&v] { return v.f.getal(QStringLiteral("select count(*) from EKT where coalesce(VOLGNUMMER, 1) = 1")); };
    const int voor = opgeslagen();
    ASSERT_EQ(ekt.cdsEKT->recordCount(), voor);
    pagina->hide();

    QSignalSpy gelezen(ekt.cdsEKT, &platform::Dataset::rowsReset);
    v.f.eab.ekt().MaakEKT(v.dialogs, 1, kNu);
    EXPECT_EQ(gelezen.count(), 0);
    pagina->show();
    EXPECT_EQ(gelezen.count(), 1);
    EXPECT_GT(opgeslagen(), voor);
    EXPECT_EQ(ekt.cdsEKT->recordCount(), opgeslagen());
}
