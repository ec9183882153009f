#pragma once
// Dialogs for tests: every question is recorded (kind and exact text) and
// answered from a queue the test fills, so a test can assert the Dutch texts
// the user would see and steer the answers without a window.
#include "platform/actions/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

class ScriptedDialogs final : public platform::Dialogs {
public:
    enum class Kind { Message, Warning, Error, Confirm, Ask, Input };

    struct Question {
        Kind kind = Kind::Message;
        QString text; // the message or question; for an input box its prompt
        platform::Buttons buttons = platform::Buttons::Ok;
        platform::DialogIcon icon = platform::DialogIcon::Information;
        platform::Answer defaultAnswer = platform::Answer::None;
        QString caption;      // input box only
        QString defaultValue; // input box only
        bool password = false;
        QString detail;       // a warning's unfoldable detail
        bool overAnder = false; // asked while another question was still open
    };

    // Installs a fresh instance as platform::dialogs() and returns it.
    static ScriptedDialogs &install();

    // Queued answers for confirm, ask and inputText, in order (messages take
    // none). Yes and OK are interchangeable, as are No and Cancel, when the
    // question does not offer the queued one. For an input box, Yes/OK keeps
    // the default value and No/Cancel cancels.
    ScriptedDialogs &answer(platform::Answer answer);
    ScriptedDialogs &answerYes() { return answer(platform::Answer::Yes); }
    ScriptedDialogs &answerNo() { return answer(platform::Answer::No); }
    ScriptedDialogs &answerCancel() { return answer(platform::Answer::Cancel); }
    ScriptedDialogs &answerOk() { return answer(platform::Answer::Ok); }
    // An input box confirmed with this text.
    ScriptedDialogs &answerText(const QString &text);
    // The answer when the queue is empty (Yes unless set).
    void setDefaultAnswer(platform::Answer answer) { m_defaultAnswer = answer; }

    // Runs while each question is open, as a real message box's own event
    // loop does: a test makes it take the keyboard focus from the window, as
    // a real box does, to see what the window asks meanwhile.
    std::function<void()> whileOpen;

    const std::vector<Question> &questions() const { return m_questions; }
    QStringList texts() const;
    QStringList texts(Kind kind) const;
    int remainingAnswers() const { return int(m_replies.size()); }
    void clear();

    void showMessage(const QString &text) override;
    void warning(const QString &text) override;
    void warningWithDetail(const QString &text, const QString &detail) override;
    void error(const QString &text) override;
    bool confirm(const QString &text) override;
    platform::Answer ask(const QString &text, platform::Buttons buttons, platform::DialogIcon icon,
                         platform::Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override;

private:
    struct Reply {
        platform::Answer answer = platform::Answer::Yes;
        std::optional<QString> text;
    };
    Question &record(Kind kind, const QString &text, platform::Buttons buttons, platform::DialogIcon icon,
                     platform::Answer defaultAnswer);
    Reply nextReply();
    platform::Answer resolve(const Reply &reply, platform::Buttons buttons, const QString &question);

    std::vector<Question> m_questions;
    std::deque<Reply> m_replies;
    platform::Answer m_defaultAnswer = platform::Answer::Yes;
    int m_open = 0;
};

const char *kindName(ScriptedDialogs::Kind kind);

} // namespace testsupport
