#pragma once
// The window build's dialogs: QMessageBox and QInputDialog with Dutch button
// texts, titled with the application name, over the active window.
#include "platform/actions/dialogs.h"

#include <memory>

class QInputDialog;
class QMessageBox;

namespace platform {

class QtDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void warningWithDetail(const QString &text, const QString &detail) override;
    bool confirm(const QString &text) override;
    Answer ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override;

    // The boxes as shown, not yet executed (for ask/inputText and for tests).
    static std::unique_ptr<QMessageBox> messageBox(const QString &text, Buttons buttons, DialogIcon icon,
                                                   Answer defaultAnswer = Answer::None);
    static std::unique_ptr<QInputDialog> inputDialog(const QString &caption, const QString &prompt,
                                                     const QString &defaultValue, bool password);
    // The answer that a finished box's clicked button stands for.
    static Answer answerOf(const QMessageBox &box);
};

} // namespace platform
