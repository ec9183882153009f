#pragma once
// The one way logic code talks to the user: messages, confirmations and input
// boxes, with the Dutch texts as the program gives them. The window build
// installs QtDialogs at start; tests install a scripted answerer. Logic code
// includes this header only, never QMessageBox.
#include <QString>

#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

enum class DialogIcon { Information, Warning, Error, Confirmation };
enum class Answer { None, Yes, No, Cancel, Ok };
// The button sets the program uses; the first button is the default unless
// the caller names another.
enum class Buttons { Ok, OkCancel, YesNo, YesCancel, YesNoCancel };

bool offers(Buttons buttons, Answer answer);
// "Ja", "Nee", "Annuleren", "OK" (empty for None).
QString buttonText(Answer answer);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Information, warning and error messages with an OK button.
    virtual void showMessage(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // A warning whose `detail` (such as the database's own reason) the user
    // can unfold; without that ability it follows the text on a line of its own.
    virtual void warningWithDetail(const QString &text, const QString &detail)
    {
        warning(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    }
    // Confirmation with Ja/Nee (Ja is the default); true on Ja.
    virtual bool confirm(const QString &text) = 0;
    // A question with the given buttons; the answer is one of them (Escape:
    // Annuleren, else Nee, else OK).
    virtual Answer ask(const QString &text, Buttons buttons = Buttons::YesNoCancel,
                       DialogIcon icon = DialogIcon::Confirmation, Answer defaultAnswer = Answer::None) = 0;
    // An input box; nullopt when the user cancels. With `password` the typed
    // text shows as stars.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                             const QString &defaultValue = {}, bool password = false) = 0;
};

// The installed dialogs. Until one is installed, a headless stand-in answers:
// it logs every question (warning, general channel) and declines it (No,
// Cancel, no input), so that nothing ever waits for a window that is not there.
Dialogs &dialogs();
// Installs `dialogs` and returns the previous one; nullptr restores the stand-in.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> dialogs);
// Asks through whichever dialogs are installed at the moment of asking. The
// program hands one to the modules it makes once at start-up, so that what a
// module tells during a file read or the unattended mail round reaches that
// run's collecting answerer (see below), not a box nobody watches.
class InstalledDialogs : public Dialogs {
public:
    void showMessage(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void warningWithDetail(const QString &text, const QString &detail) override;
    bool confirm(const QString &text) override;
    Answer ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override;
};
Dialogs &installedDialogs();

// While it lives, messages (information, warning, error) are logged and
// collected instead of shown, so that work that must not stop for a box (a
// file read from the mail round) tells them once when it is done; questions
// still reach the user, or `vragen` when given (the forwarder
// `installedDialogs()` counts as none: the dialogs installed before the scope
// answer). Scopes nest; the one made last collects.
class MeldingenVerzamelen {
public:
    MeldingenVerzamelen();
    explicit MeldingenVerzamelen(Dialogs &vragen);
    ~MeldingenVerzamelen();
    MeldingenVerzamelen(const MeldingenVerzamelen &) = delete;
    MeldingenVerzamelen &operator=(const MeldingenVerzamelen &) = delete;

    const QStringList &meldingen() const { return m_meldingen; }
    // The collecting dialogs themselves, for work that is handed its answerer.
    Dialogs &dialogs();

private:
    explicit MeldingenVerzamelen(Dialogs *vragen);

    class Verzamelaar;
    QStringList m_meldingen;
    Verzamelaar *m_verzamelaar = nullptr; // owned by the installed dialogs while this lives
};

} // namespace platform
