// The global dialogs and the headless stand-in used until one is installed.
#include "platform/dialogs.h"

#include "platform/logging.h"

namespace platform {

namespace {

class HeadlessDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override { note(QStringLiteral("bericht"), text); }
    void warning(const QString &text) override { note(QStringLiteral("waarschuwing"), text); }
    void error(const QString &text) override { note(QStringLiteral("fout"), text); }
    bool confirm(const QString &text) override
    {
        // Nobody can answer here, so the refusal is fixed: code that asks for confirmation must
        // treat false as a normal outcome.
        note(QStringLiteral("bevestiging"), text);
        return false;
    }
    Answer ask(const QString &text, Buttons buttons, DialogIcon, Answer) override
    {
        note(QStringLiteral("vraag"), text);
        // The first offered answer in this order wins, and the caller's icon and default are
        // ignored. YesNo gives No, YesNoCancel gives Cancel and a plain Ok gives Ok, so an
        // unattended run never answers Yes.
        for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok})
            if (offers(buttons, a))
                return a;
        return Answer::Cancel;
    }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &,
                                     bool) override
    {
        note(QStringLiteral("invoer"), caption + QStringLiteral(": ") + prompt);
        return std::nullopt;
    }

private:
    static void note(const QString &kind, const QString &text)
    {
        Log::warning(LogChannel::General, QStringLiteral("Dialoog zonder venster (%1): %2").arg(kind, text));
    }
};

std::unique_ptr<Dialogs> &installed()
{
    // A function-local static is constructed on first use, so dialogs() and setDialogs() can be
    // called during static initialisation too.
    static std::unique_ptr<Dialogs> d;
    return d;
}

} // namespace

bool offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesCancel: return answer == Answer::Yes || answer == Answer::Cancel;
    case Buttons::YesNoCancel: return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}

QString buttonText(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return QStringLiteral("Ja");
    case Answer::No: return QStringLiteral("Nee");
    case Answer::Cancel: return QStringLiteral("Annuleren");
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::None: break;
    }
    return {};
}

// The reference is to the object installed at this moment. Do not keep it across a setDialogs
// call, because the owner of the replaced object may destroy it.
Dialogs &dialogs()
{
    static HeadlessDialogs headless;
    const auto &d = installed();
    return d ? *d : static_cast<Dialogs &>(headless);
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    // After the swap the parameter holds the previous dialogs, and returning it hands ownership to
    // the caller. Ignoring the result destroys them; passing null brings the headless ones back.
    std::swap(installed(), dialogs);
    return dialogs;
}

} // namespace platform
