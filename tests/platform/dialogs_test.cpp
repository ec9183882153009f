// The dialogs interface: the scripted answerer records every question and
// answers from its queue; the Qt dialogs show Dutch buttons and return the
// answer of the button pressed; without dialogs installed nothing waits.
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/actions/onbewaaktevragen.h"
#include "platform/forms/qtdialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testsupport::ScriptedDialogs;

namespace {

// Logic as the program writes it: only dialogs() is known.
QString deleteNote(int number)
{
    if (!dialogs().confirm(QStringLiteral("Verwijderingsbericht versturen voor EAB %1 ?").arg(number)))
        return QStringLiteral("niet");
    switch (dialogs().ask(QStringLiteral("Doorgaan ?"), Buttons::YesNoCancel, DialogIcon::Warning)) {
    case Answer::Yes: break;
    case Answer::No: return QStringLiteral("nee");
    default: return QStringLiteral("annuleren");
    }
    const auto reason = dialogs().inputText(QStringLiteral("Reden"), QStringLiteral("Waarom?"), QStringLiteral("fout"));
    if (!reason)
        return QStringLiteral("geen reden");
    dialogs().showMessage(QStringLiteral("Verwijderd: ") + *reason);
    return *reason;
}

class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override { setDialogs(nullptr); }
};

// Runs `act` on the modal dialog once its event loop runs.
template <typename Act>
void whenModal(Act act)
{
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                ADD_FAILURE() << "no modal dialog";
                return;
            }
            act(modal);
        },
        Qt::QueuedConnection);
}

} // namespace

TEST_F(DialogsTest, ScriptedDialogsRecordTheQuestionsAndAnswerFromTheQueue)
{
    ScriptedDialogs &d = ScriptedDialogs::install();
    d.answerYes().answerYes().answerText(QStringLiteral("dubbel"));
    EXPECT_EQ(deleteNote(12), QStringLiteral("dubbel"));
    EXPECT_EQ(d.texts(), QStringList({"Verwijderingsbericht versturen voor EAB 12 ?", "Doorgaan ?", "Waarom?",
                                      "Verwijderd: dubbel"}));
    ASSERT_EQ(d.questions().size(), 4u);
    EXPECT_EQ(d.questions()[0].kind, ScriptedDialogs::Kind::Confirm);
    EXPECT_EQ(d.questions()[1].kind, ScriptedDialogs::Kind::Ask);
    EXPECT_EQ(d.questions()[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(d.questions()[1].icon, DialogIcon::Warning);
    EXPECT_EQ(d.questions()[2].kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(d.questions()[2].caption, QStringLiteral("Reden"));
    EXPECT_EQ(d.questions()[2].defaultValue, QStringLiteral("fout"));
    EXPECT_EQ(d.questions()[3].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(d.remainingAnswers(), 0);

    d.clear();
    d.answerYes().answerNo();
    EXPECT_EQ(deleteNote(1), QStringLiteral("nee"));
    d.answerYes().answerYes().answerCancel();
    EXPECT_EQ(deleteNote(1), QStringLiteral("geen reden"));
    d.answerNo();
    EXPECT_EQ(deleteNote(1), QStringLiteral("niet"));
}

TEST_F(DialogsTest, ScriptedDialogsFallBackOnTheDefaultAnswer)
{
    ScriptedDialogs &d = ScriptedDialogs::install();
    EXPECT_EQ(deleteNote(3), QStringLiteral("fout")); // Ja, Ja, the input box's own value
    EXPECT_EQ(dialogs().ask(QStringLiteral("Herbepalen"), Buttons::OkCancel), Answer::Ok);
    d.setDefaultAnswer(Answer::No);
    EXPECT_EQ(dialogs().ask(QStringLiteral("Alles ?"), Buttons::YesCancel), Answer::Cancel);
    EXPECT_EQ(deleteNote(3), QStringLiteral("niet"));
}

TEST_F(DialogsTest, WithoutDialogsNothingWaitsAndEverythingIsDeclined)
{
    setDialogs(nullptr);
    LogRecorder log;
    EXPECT_FALSE(dialogs().confirm(QStringLiteral("Programma afsluiten ?")));
    EXPECT_EQ(dialogs().ask(QStringLiteral("Doorgaan ?"), Buttons::YesNo), Answer::No);
    EXPECT_EQ(dialogs().ask(QStringLiteral("Melding"), Buttons::Ok), Answer::Ok);
    EXPECT_FALSE(dialogs().inputText(QStringLiteral("Versie"), QStringLiteral("nummer")).has_value());
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_TRUE(log.texts().first().contains(QStringLiteral("Programma afsluiten ?")));
}

TEST_F(DialogsTest, SetDialogsHandsBackThePreviousOne)
{
    ScriptedDialogs &first = ScriptedDialogs::install();
    std::unique_ptr<Dialogs> previous = setDialogs(std::make_unique<ScriptedDialogs>());
    EXPECT_EQ(previous.get(), &first);
}

TEST(QtDialogs, MessageBoxesHaveDutchButtonsAndTheApplicationName)
{
    const auto box = QtDialogs::messageBox(QStringLiteral("Bestand inlezen ?\r/tmp/a.edi"), Buttons::YesNoCancel,
                                           DialogIcon::Warning, Answer::No);
    EXPECT_EQ(box->windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_EQ(box->text(), QStringLiteral("Bestand inlezen ?\n/tmp/a.edi"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Annuleren", "Ja", "Nee"}));
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Nee"));
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Annuleren"));

    const auto yesNo = QtDialogs::messageBox(QStringLiteral("?"), Buttons::YesNo, DialogIcon::Confirmation);
    EXPECT_EQ(yesNo->defaultButton()->text(), QStringLiteral("Ja"));
    EXPECT_EQ(yesNo->escapeButton()->text(), QStringLiteral("Nee"));

    const auto input = QtDialogs::inputDialog(QStringLiteral("Wachtwoord"), QStringLiteral("Geef het wachtwoord"),
                                              QString(), true);
    EXPECT_EQ(input->textEchoMode(), QLineEdit::Password);
    EXPECT_EQ(input->okButtonText(), QStringLiteral("OK"));
    EXPECT_EQ(input->cancelButtonText(), QStringLiteral("Annuleren"));
}

TEST(QtDialogs, ReturnTheAnswerOfThePressedButton)
{
    QtDialogs d;
    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(d.confirm(QStringLiteral("Programma afsluiten ?")));

    whenModal([](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("2026.12.14.200"));
        input->accept();
    });
    EXPECT_EQ(d.inputText(QStringLiteral("Versienummer"), QStringLiteral("nummer"), QStringLiteral("1"), false),
              std::optional<QString>(QStringLiteral("2026.12.14.200")));
}

// A list of 20,000 warnings, or one line of a megabyte, in any box: the box
// stays within the screen, its button is there to press, and the whole text
// can be read in its details.
TEST(QtDialogs, ALongTextKeepsTheBoxOnTheScreenWithItsButtonReachable)
{
    QStringList regels;
    for (int i = 1; i <= 20000; ++i)
        regels << QStringLiteral("Regel %1: product ROOS%1 heeft geen VBN-code").arg(i);
    const QString lijst = regels.join(u'\n');
    const QString langeRegel(1 << 20, u'x');
    QtDialogs d;
    const struct {
        const char *naam;
        QString tekst;
        std::function<void(const QString &)> toon;
        const char *knop;
    } gevallen[] = {
        {"een melding", lijst, [&](const QString &t) { d.showMessage(t); }, "OK"},
        {"een waarschuwing", lijst, [&](const QString &t) { d.warning(t); }, "OK"},
        {"een fout", langeRegel, [&](const QString &t) { d.error(t); }, "OK"},
        {"een waarschuwing met details", lijst, [&](const QString &t) { d.warningWithDetail(t, QStringLiteral("reden")); }, "OK"},
        {"een vraag", lijst, [&](const QString &t) { EXPECT_TRUE(d.confirm(t)); }, "Ja"},
    };
    const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        bool gedrukt = false;
        whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_LE(box->frameGeometry().height(), scherm.height());
            EXPECT_LE(box->frameGeometry().width(), scherm.width());
            EXPECT_TRUE(box->detailedText().startsWith(g.tekst));
            for (QAbstractButton *knop : box->buttons()) {
                if (knop->text() == QLatin1String(g.knop) && knop->isVisible() && knop->isEnabled()
                    && scherm.contains(QRect(knop->mapToGlobal(QPoint(0, 0)), knop->size()))) {
                    gedrukt = true;
                    knop->click();
                    return;
                }
            }
            box->reject();
        });
        g.toon(g.tekst);
        EXPECT_TRUE(gedrukt);
    }
}

// The answerer of a run nobody watches: each question is answered at once
// with what changes nothing and kept as one line; the installed dialogs hear
// no question, only the messages.
TEST_F(DialogsTest, UnattendedQuestionsAreDeclinedAndKept)
{
    ScriptedDialogs &d = ScriptedDialogs::install();
    OnbewaakteVragen onbewaakt;
    Dialogs &vragen = onbewaakt;
    EXPECT_FALSE(vragen.confirm(QStringLiteral("Weg?")));
    const std::pair<Buttons, Answer> gevallen[] = {{Buttons::YesNo, Answer::No},
                                                   {Buttons::YesNoCancel, Answer::Cancel},
                                                   {Buttons::Ok, Answer::Ok}};
    for (const auto &[knoppen, antwoord] : gevallen)
        EXPECT_EQ(vragen.ask(QStringLiteral("Nu?\nEcht?"), knoppen, DialogIcon::Warning, Answer::Yes), antwoord);
    EXPECT_EQ(vragen.inputText(QStringLiteral("Reden"), QStringLiteral("Waarom?")), std::nullopt);
    vragen.warning(QStringLiteral("Let op"));

    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Let op")});
    const QString begin = QStringLiteral("Niet gevraagd, want automatisch: ");
    EXPECT_EQ(onbewaakt.nietGevraagd(),
              QStringList({begin + QStringLiteral("Weg? → Nee"), begin + QStringLiteral("Nu? Echt? → Nee"),
                           begin + QStringLiteral("Nu? Echt? → Annuleren"), begin + QStringLiteral("Nu? Echt? → OK"),
                           begin + QStringLiteral("Reden: Waarom? → geen invoer")}));
}

// A collecting scope given its own answerer: messages told to the installed
// dialogs and to the scope's own are kept in the order they came, questions
// go to that answerer, and nothing reaches the installed dialogs.
TEST_F(DialogsTest, CollectedMessagesKeepTheirOrderAndQuestionsGoToTheGivenAnswerer)
{
    ScriptedDialogs &geinstalleerd = ScriptedDialogs::install();
    OnbewaakteVragen onbewaakt;
    QStringList gehouden;
    {
        MeldingenVerzamelen verzameld(onbewaakt);
        dialogs().warning(QStringLiteral("een"));
        verzameld.dialogs().showMessage(QStringLiteral("twee"));
        dialogs().error(QStringLiteral("drie"));
        EXPECT_FALSE(dialogs().confirm(QStringLiteral("Weg?")));
        EXPECT_EQ(verzameld.dialogs().ask(QStringLiteral("Nu?"), Buttons::YesNo), Answer::No);
        gehouden = verzameld.meldingen();
    }
    EXPECT_EQ(gehouden, QStringList({QStringLiteral("een"), QStringLiteral("twee"), QStringLiteral("drie")}));
    EXPECT_EQ(onbewaakt.nietGevraagd().size(), 2);
    EXPECT_TRUE(geinstalleerd.questions().empty());
    dialogs().warning(QStringLiteral("daarna"));
    EXPECT_EQ(geinstalleerd.texts(), QStringList{QStringLiteral("daarna")});
}

// What the program hands its modules at start-up asks whichever dialogs are
// installed at the moment: inside a collecting scope (a file read, the mail
// round) a module's message is collected and its question goes to the
// scope's answerer, never to a box; afterwards the installed dialogs hear it.
TEST_F(DialogsTest, TheForwarderAModuleKeepsFollowsACollectingScope)
{
    ScriptedDialogs &geinstalleerd = ScriptedDialogs::install();
    Dialogs &module = installedDialogs(); // taken before the scope, as at start-up
    OnbewaakteVragen onbewaakt;
    QStringList gehouden;
    {
        MeldingenVerzamelen verzameld(onbewaakt);
        module.warning(QStringLiteral("tijdens"));
        EXPECT_FALSE(module.confirm(QStringLiteral("Weg?")));
        gehouden = verzameld.meldingen();
    }
    EXPECT_EQ(gehouden, QStringList{QStringLiteral("tijdens")});
    EXPECT_EQ(onbewaakt.nietGevraagd().size(), 1);
    EXPECT_TRUE(geinstalleerd.questions().empty());
    module.warning(QStringLiteral("daarna"));
    EXPECT_EQ(geinstalleerd.texts(), QStringList{QStringLiteral("daarna")});
}

// A reader handed the program's forwarder as its answerer collects with it:
// a question then goes to the dialogs installed before the scope (not back to
// the scope's own collector, round and round), and its messages are kept.
TEST_F(DialogsTest, AScopeGivenTheForwarderAsksTheDialogsInstalledBeforeIt)
{
    ScriptedDialogs &geinstalleerd = ScriptedDialogs::install();
    geinstalleerd.answerYes();
    QStringList gehouden;
    {
        MeldingenVerzamelen verzameld(installedDialogs());
        installedDialogs().warning(QStringLiteral("tijdens"));
        EXPECT_TRUE(installedDialogs().confirm(QStringLiteral("Overnemen?")));
        EXPECT_EQ(verzameld.dialogs().ask(QStringLiteral("Nu?"), Buttons::YesNo), Answer::Yes);
        gehouden = verzameld.meldingen();
    }
    EXPECT_EQ(gehouden, QStringList{QStringLiteral("tijdens")});
    EXPECT_EQ(geinstalleerd.texts(), (QStringList{QStringLiteral("Overnemen?"), QStringLiteral("Nu?")}));
}
