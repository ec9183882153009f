// The global dialogs and the headless stand-in used until one is installed.
#include "platform/actions/dialogs.h"

#include "platform/system/logging.h"
#include "platform/actions/onbewaaktevragen.h"

namespace platform {

namespace {

// Stands in while no dialogs are installed: messages and questions go to the log, and questions
// get the answer that commits to least, so a run without a window does not wait for input.
class HeadlessDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override { note(QStringLiteral("bericht"), text); }
    void warning(const QString &text) override { note(QStringLiteral("waarschuwing"), text); }
    void error(const QString &text) override { note(QStringLiteral("fout"), text); }
    bool confirm(const QString &text) override
    {
        note(QStringLiteral("bevestiging"), text);
        return false;
    }
    Answer ask(const QString &text, Buttons buttons, DialogIcon, Answer) override
    {
        note(QStringLiteral("vraag"), text);
        // Depends on the buttons: YesNo gives No, YesCancel gives Cancel, and a box with only Ok
        // gives Ok.
        return decliningAnswer(buttons);
    }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &,
                                     bool) override
    {
        note(QStringLiteral("invoer"), caption + QStringLiteral(": ") + prompt);
        // No value means not answered, which differs from an empty text; the default value is not
        // used in its place.
        return std::nullopt;
    }

private:
    static void note(const QString &kind, const QString &text)
    {
        // The two-argument form of arg fills both places in one pass, so a "%1" inside the text
        // itself stays as it is.
        Log::warning(LogChannel::General, QStringLiteral("Dialoog zonder venster (%1): %2").arg(kind, text));
    }
};

// The single slot that owns the current dialogs. As a local static it is made on first use, so it
// does not depend on the initialisation order of other files.
std::unique_ptr<Dialogs> &installed()
{
    static std::unique_ptr<Dialogs> d;
    return d;
}

HeadlessDialogs &headless()
{
    static HeadlessDialogs stil;
    return stil;
}

} // namespace

// Tells whether a box with these buttons can return this answer. None is offered by no box.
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

// Tries the answers from most to least declining and takes the first the box offers. For
// YesNoCancel that is Cancel, for YesNo Cancel is not offered and No follows. Yes is not in the
// list, so it is never chosen.
Answer decliningAnswer(Buttons buttons)
{
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok})
        if (offers(buttons, a))
            return a;
    return Answer::Cancel;
}

// Looks in the slot at each call. The reference is valid only while those dialogs stay installed;
// code that keeps one for longer uses installedDialogs().
Dialogs &dialogs()
{
    const auto &d = installed();
    return d ? *d : static_cast<Dialogs &>(headless());
}

void InstalledDialogs::showMessage(const QString &text)
{
    dialogs().showMessage(text);
}

void InstalledDialogs::warning(const QString &text)
{
    dialogs().warning(text);
}

void InstalledDialogs::error(const QString &text)
{
    dialogs().error(text);
}

void InstalledDialogs::warningWithDetail(const QString &text, const QString &detail)
{
    dialogs().warningWithDetail(text, detail);
}

bool InstalledDialogs::confirm(const QString &text)
{
    return dialogs().confirm(text);
}

Answer InstalledDialogs::ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer)
{
    return dialogs().ask(text, buttons, icon, defaultAnswer);
}

std::optional<QString> InstalledDialogs::inputText(const QString &caption, const QString &prompt,
                                                   const QString &defaultValue, bool password)
{
    return dialogs().inputText(caption, prompt, defaultValue, password);
}

// The forwarder holds no dialogs itself and looks up the current ones at each call, so this
// reference stays usable when setDialogs replaces them.
Dialogs &installedDialogs()
{
    static InstalledDialogs forwarder;
    return forwarder;
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    std::swap(installed(), dialogs);
    return dialogs;
}

// Appends messages to the list of its scope and passes questions on, since those need an answer at
// once. It owns the dialogs it replaced but only refers to the list and to m_vragen, which must
// both outlive it.
class MeldingenVerzamelen::Verzamelaar final : public Dialogs {
public:
    Verzamelaar(QStringList &meldingen, Dialogs *vragen) : m_meldingen(meldingen), m_vragen(vragen) {}
    void zetVorige(std::unique_ptr<Dialogs> vorige) { m_vorige = std::move(vorige); }
    std::unique_ptr<Dialogs> geefTerug() { return std::move(m_vorige); }

    void showMessage(const QString &text) override { bewaar(text); }
    void warning(const QString &text) override { bewaar(text); }
    void error(const QString &text) override { bewaar(text); }
    void warningWithDetail(const QString &text, const QString &detail) override
    {
        // The list holds plain texts, so a detail is joined under its message on a new line.
        bewaar(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    }
    bool confirm(const QString &text) override { return vorige().confirm(text); }
    Answer ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer) override
    {
        return vorige().ask(text, buttons, icon, defaultAnswer);
    }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override
    {
        return vorige().inputText(caption, prompt, defaultValue, password);
    }

private:
    Dialogs &vorige()
    {
        if (m_vragen)
            return *m_vragen;
        return m_vorige ? *m_vorige : static_cast<Dialogs &>(headless());
    }
    void bewaar(const QString &text)
    {
        // Logged at once as well, so the message is on record even if the collected list is not
        // shown.
        Log::warning(LogChannel::General, QStringLiteral("Melding bewaard voor later: ") + text);
        m_meldingen.append(text);
    }

    QStringList &m_meldingen;
    Dialogs *m_vragen; // nullptr: the previous dialogs answer
    std::unique_ptr<Dialogs> m_vorige;
};

MeldingenVerzamelen::MeldingenVerzamelen() : MeldingenVerzamelen(nullptr) {}

MeldingenVerzamelen::MeldingenVerzamelen(Dialogs &vragen) : MeldingenVerzamelen(&vragen) {}

MeldingenVerzamelen::MeldingenVerzamelen(Dialogs *vragen)
{
    // The forwarder asks whatever is installed, which is this scope's own
    // collector from now on: its questions go to the dialogs installed before.
    if (vragen == &installedDialogs())
        vragen = nullptr;
    // The raw pointer is taken before the move, because afterwards the slot owns the collector.
    // setDialogs then returns the former dialogs, which the collector keeps alive until the scope
    // ends.
    auto verzamelaar = std::make_unique<Verzamelaar>(m_meldingen, vragen);
    m_verzamelaar = verzamelaar.get();
    m_verzamelaar->zetVorige(setDialogs(std::move(verzamelaar)));
}

Dialogs &MeldingenVerzamelen::dialogs()
{
    return *m_verzamelaar;
}

// The former dialogs are moved out of the collector before it leaves the slot. setDialogs returns
// the collector as a temporary, which is destroyed at the end of that statement, while the list it
// refers to still exists.
MeldingenVerzamelen::~MeldingenVerzamelen()
{
    // Another scope may have installed its own dialogs meanwhile; only ours is taken out.
    if (installed().get() == m_verzamelaar)
        setDialogs(m_verzamelaar->geefTerug());
}

} // namespace platform
