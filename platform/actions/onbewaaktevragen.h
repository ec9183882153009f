#pragma once
// The answerer of a run nobody watches (the mail timer's round): a question
// on the way is not asked but answered at once with the answer that changes
// nothing (No, Cancel, no input), logged, and kept so that the run can tell
// the grower afterwards what it did not ask. Messages pass on to the
// installed dialogs as usual.
#include "platform/actions/dialogs.h"

#include <QStringList>

namespace platform {

// The answer among `buttons` that changes nothing: Annuleren, else Nee, else
// OK. Whoever answers for a user who is not there gives it.
Answer decliningAnswer(Buttons buttons);

class OnbewaakteVragen final : public InstalledDialogs {
public:
    bool confirm(const QString &text) override;
    Answer ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override;

    // One line per question not asked: "Niet gevraagd, want automatisch: <vraag> → <antwoord>".
    const QStringList &nietGevraagd() const { return m_nietGevraagd; }

private:
    void neem(const QString &vraag, const QString &antwoord);

    QStringList m_nietGevraagd;
};

} // namespace platform
