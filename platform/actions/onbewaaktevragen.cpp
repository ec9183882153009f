/*
 * Each question is answered on the spot and goes through one recording step, which logs the line
 * and keeps it for the run's report. No window is involved in that path.
 */
#include "platform/actions/onbewaaktevragen.h"

#include "platform/system/logging.h"

namespace platform {

bool OnbewaakteVragen::confirm(const QString &text)
{
    neem(text, buttonText(Answer::No));
    return false;
}

Answer OnbewaakteVragen::ask(const QString &text, Buttons buttons, DialogIcon, Answer)
{
    // The caller's default is left out because it may be the answer that changes something: YesNo
    // defaults to Yes, but gives No here.
    const Answer antwoord = decliningAnswer(buttons);
    neem(text, buttonText(antwoord));
    return antwoord;
}

std::optional<QString> OnbewaakteVragen::inputText(const QString &caption, const QString &prompt, const QString &, bool)
{
    neem(caption + QStringLiteral(": ") + prompt, QStringLiteral("geen invoer"));
    return std::nullopt;
}

void OnbewaakteVragen::neem(const QString &vraag, const QString &antwoord)
{
    // One line in the panel: the question's own line breaks become spaces.
    const QString regel = QStringLiteral("Niet gevraagd, want automatisch: %1 → %2")
                              .arg(vraag.simplified(), antwoord);
    Log::warning(LogChannel::General, regel);
    m_nietGevraagd << regel;
}

} // namespace platform
