// QMessageBox and QInputDialog behind the dialogs interface.
#include "platform/forms/qtdialogs.h"

#include "platform/actions/abort.h"
#include "platform/system/stopsignalen.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <vector>

namespace platform {

namespace {

// A stop asked for while a question is open, or before it opens, is no
// answer: inside the event loop the action that asked ends here (the event
// guard catches it and rolls back what it opened). Before the loop runs
// (start-up) or after it ended (closing), where nothing would catch it, the
// question gets what Escape gives and start-up or closing goes on.
void stopIsGeenAntwoord()
{
    if (stopGevraagd() && QThread::currentThread()->loopLevel() > 0)
        abortSilently(QStringLiteral("stop gevraagd terwijl een vraag openstond"));
}

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesCancel: return {Answer::Yes, Answer::Cancel};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon boxIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The program's texts often break lines with a carriage return alone.
QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// How much of a text a box shows itself. A longer text (a list of thousands
// of warnings, a line of a megabyte) would make the box taller or wider than
// the screen and put its buttons out of reach; the box shows its beginning and
// the whole text in its details, which scroll.
constexpr int kZichtbareRegels = 15;
constexpr int kRegelbreedte = 100;
constexpr int kZichtbareTekens = 1200;

QString beginVan(const QString &tekst)
{
    QStringList begin;
    qsizetype tekens = 0;
    const QStringList regels = tekst.split(u'\n');
    for (const QString &regel : regels) {
        if (begin.size() == kZichtbareRegels || tekens >= kZichtbareTekens)
            break;
        begin << (regel.size() > kRegelbreedte ? regel.left(kRegelbreedte) + QStringLiteral("…") : regel);
        tekens += begin.last().size();
    }
    if (begin.size() < regels.size())
        begin << QStringLiteral("…");
    return begin.join(u'\n');
}

} // namespace

std::unique_ptr<QMessageBox> QtDialogs::messageBox(const QString &text, Buttons buttons, DialogIcon icon,
                                                   Answer defaultAnswer)
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setIcon(boxIcon(icon));
    const QString volledig = withLineBreaks(text);
    const QString begin = beginVan(volledig);
    box->setTextFormat(Qt::PlainText);
    box->setText(begin);
    if (begin != volledig)
        box->setDetailedText(volledig);
    const std::vector<Answer> answers = answersOf(buttons);
    for (Answer a : answers)
        box->addButton(standardButton(a))->setText(buttonText(a));
    const Answer def = offers(buttons, defaultAnswer) ? defaultAnswer : answers.front();
    box->setDefaultButton(standardButton(def));
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok}) {
        if (offers(buttons, a)) {
            box->setEscapeButton(standardButton(a));
            break;
        }
    }
    return box;
}

Answer QtDialogs::answerOf(const QMessageBox &box)
{
    const QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return Answer::None;
    for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel, Answer::Ok})
        if (box.button(standardButton(a)) == clicked)
            return a;
    return Answer::None;
}

std::unique_ptr<QInputDialog> QtDialogs::inputDialog(const QString &caption, const QString &prompt,
                                                     const QString &defaultValue, bool password)
{
    auto dialog = std::make_unique<QInputDialog>(QApplication::activeWindow());
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(withLineBreaks(prompt));
    dialog->setTextValue(defaultValue);
    dialog->setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog->setOkButtonText(buttonText(Answer::Ok));
    dialog->setCancelButtonText(buttonText(Answer::Cancel));
    return dialog;
}

void QtDialogs::showMessage(const QString &text)
{
    ask(text, Buttons::Ok, DialogIcon::Information, Answer::Ok);
}

void QtDialogs::warning(const QString &text)
{
    ask(text, Buttons::Ok, DialogIcon::Warning, Answer::Ok);
}

void QtDialogs::warningWithDetail(const QString &text, const QString &detail)
{
    const auto box = messageBox(text, Buttons::Ok, DialogIcon::Warning, Answer::Ok);
    box->setDetailedText(box->detailedText().isEmpty() ? detail : box->detailedText() + QStringLiteral("\n\n") + detail);
    if (!stopGevraagd())
        box->exec();
}

void QtDialogs::error(const QString &text)
{
    ask(text, Buttons::Ok, DialogIcon::Error, Answer::Ok);
}

bool QtDialogs::confirm(const QString &text)
{
    return ask(text, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes) == Answer::Yes;
}

Answer QtDialogs::ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer)
{
    const auto box = messageBox(text, buttons, icon, defaultAnswer);
    // Once the program is asked to stop nobody answers: the question gets
    // what Escape gives, so that closing is never held up by a new dialog.
    if (!stopGevraagd())
        box->exec();
    if (buttons != Buttons::Ok)
        stopIsGeenAntwoord();
    const Answer a = answerOf(*box);
    if (a != Answer::None)
        return a;
    // Closed without a button: what Escape would have given.
    for (Answer escape : {Answer::Cancel, Answer::No, Answer::Ok})
        if (offers(buttons, escape))
            return escape;
    return Answer::Cancel;
}

std::optional<QString> QtDialogs::inputText(const QString &caption, const QString &prompt,
                                            const QString &defaultValue, bool password)
{
    const auto dialog = inputDialog(caption, prompt, defaultValue, password);
    const bool ingevuld = !stopGevraagd() && dialog->exec() == QDialog::Accepted;
    stopIsGeenAntwoord();
    if (!ingevuld)
        return std::nullopt;
    return dialog->textValue();
}

} // namespace platform
