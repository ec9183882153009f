// Recording, answering dialogs for tests.
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

ScriptedDialogs &ScriptedDialogs::install()
{
    // The answerer installed before stays alive until the process ends: a data
    // module made while it was installed keeps telling it.
    static std::vector<std::unique_ptr<platform::Dialogs>> vorige;
    auto owned = std::make_unique<ScriptedDialogs>();
    // Taken before the move: afterwards owned is empty, while the object itself lives on with the
    // platform.
    ScriptedDialogs &ref = *owned;
    vorige.push_back(platform::setDialogs(std::move(owned)));
    return ref;
}

ScriptedDialogs &ScriptedDialogs::answer(Answer answer)
{
    // No text in the reply marks it as a button choice; inputText() tells the two sorts apart by
    // that.
    m_replies.push_back({answer, std::nullopt});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerText(const QString &text)
{
    m_replies.push_back({Answer::Ok, text});
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Question &q : m_questions)
        out << q.text;
    return out;
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const Question &q : m_questions)
        if (q.kind == kind)
            out << q.text;
    return out;
}

void ScriptedDialogs::clear()
{
    // Only the recorded questions and queued answers go; the default answer and whileOpen stay as
    // the test set them.
    m_questions.clear();
    m_replies.clear();
}

void ScriptedDialogs::showMessage(const QString &text)
{
    record(Kind::Message, text, Buttons::Ok, DialogIcon::Information, Answer::Ok);
}

void ScriptedDialogs::warning(const QString &text)
{
    record(Kind::Warning, text, Buttons::Ok, DialogIcon::Warning, Answer::Ok);
}

void ScriptedDialogs::warningWithDetail(const QString &text, const QString &detail)
{
    // The detail is filled in after record() returns, so whileOpen does not see it yet.
    record(Kind::Warning, text, Buttons::Ok, DialogIcon::Warning, Answer::Ok).detail = detail;
}

void ScriptedDialogs::error(const QString &text)
{
    record(Kind::Error, text, Buttons::Ok, DialogIcon::Error, Answer::Ok);
}

bool ScriptedDialogs::confirm(const QString &text)
{
    // Recording comes before taking the reply, so whileOpen can still queue the answer to this
    // very question. A question asked from within whileOpen takes its reply from the queue first.
    record(Kind::Confirm, text, Buttons::YesNo, DialogIcon::Confirmation, Answer::Yes);
    return resolve(nextReply(), Buttons::YesNo, text) == Answer::Yes;
}

Answer ScriptedDialogs::ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer)
{
    record(Kind::Ask, text, buttons, icon, defaultAnswer);
    return resolve(nextReply(), buttons, text);
}

std::optional<QString> ScriptedDialogs::inputText(const QString &caption, const QString &prompt,
                                                  const QString &defaultValue, bool password)
{
    // The reference points into m_questions and holds only until the next question is recorded, so
    // the fields are set at once.
    Question &q = record(Kind::Input, prompt, Buttons::OkCancel, DialogIcon::Confirmation, Answer::Ok);
    q.caption = caption;
    q.defaultValue = defaultValue;
    q.password = password;
    const Reply reply = nextReply();
    // An empty queued text also counts as confirmed: the optional is set, so the caller gets an
    // empty string and not a cancel.
    if (reply.text)
        return reply.text;
    if (resolve(reply, Buttons::OkCancel, prompt) == Answer::Ok)
        return defaultValue;
    return std::nullopt;
}

ScriptedDialogs::Question &ScriptedDialogs::record(Kind kind, const QString &text, Buttons buttons,
                                                    DialogIcon icon, Answer defaultAnswer)
{
    Question q;
    q.kind = kind;
    q.text = text;
    q.buttons = buttons;
    q.icon = icon;
    q.defaultAnswer = defaultAnswer;
    // Read before m_open is raised: an outer question sees 0 and gets false, one asked from its
    // whileOpen sees 1 and gets true.
    q.overAnder = m_open > 0;
    m_questions.push_back(q);
    // An index, not a reference: a nested question appends to the vector too, which may move its
    // elements.
    const std::size_t deze = m_questions.size() - 1;
    // Runs for nested questions as well, so a callback that asks something itself must stop its
    // own recursion.
    if (whileOpen) {
        ++m_open;
        whileOpen();
        --m_open;
    }
    return m_questions[deze];
}

// An optimised build's GCC takes the copied optional text for uninitialised
// (a false alarm that warnings as errors would stop the build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
ScriptedDialogs::Reply ScriptedDialogs::nextReply()
{
    // The default answer is not used up; it serves every question asked while the queue is empty.
    if (m_replies.empty())
        return {m_defaultAnswer, std::nullopt};
    Reply r = m_replies.front();
    m_replies.pop_front();
    return r;
}
#pragma GCC diagnostic pop

Answer ScriptedDialogs::resolve(const Reply &reply, Buttons buttons, const QString &question)
{
    // The failure does not end the call: the reply's Ok is still resolved below, so the code under
    // test runs on.
    if (reply.text)
        ADD_FAILURE() << "a text was queued for a question that is no input box: " << question.toStdString();
    if (platform::offers(buttons, reply.answer))
        return reply.answer;
    // For example, a queued Yes at an OK/Cancel question is not offered itself, so its twin Ok is
    // returned. Answers outside these two pairs have no twin and become None.
    const Answer twin = reply.answer == Answer::Yes ? Answer::Ok
        : reply.answer == Answer::Ok                ? Answer::Yes
        : reply.answer == Answer::No                ? Answer::Cancel
        : reply.answer == Answer::Cancel            ? Answer::No
                                                    : Answer::None;
    if (platform::offers(buttons, twin))
        return twin;
    ADD_FAILURE() << "the queued answer \"" << platform::buttonText(reply.answer).toStdString()
                  << "\" is not offered by: " << question.toStdString();
    // None makes confirm() return false and inputText() return no value, as if the user had
    // declined.
    return Answer::None;
}

const char *kindName(ScriptedDialogs::Kind kind)
{
    // Without a default label, the compiler can warn when a new Kind has no name here.
    switch (kind) {
    case ScriptedDialogs::Kind::Message: return "message";
    case ScriptedDialogs::Kind::Warning: return "warning";
    case ScriptedDialogs::Kind::Error: return "error";
    case ScriptedDialogs::Kind::Confirm: return "confirm";
    case ScriptedDialogs::Kind::Ask: return "ask";
    case ScriptedDialogs::Kind::Input: return "input";
    }
    return "?";
}

} // namespace testsupport
