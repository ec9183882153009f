#pragma once
// The answerer for work inside a write transaction. A message shown there
// keeps the transaction's rows locked for as long as the grower reads it, and
// another workstation's write on them waits that long. Work that writes tells
// through this answerer instead: messages (information, warning, error) are
// logged and kept in order, and told through the owner's dialogs once the
// transaction has ended. Questions belong before the transaction begins; one
// that comes here anyway still reaches the owner's dialogs, never declined
// unseen.
#include "platform/actions/dialogs.h"

#include <functional>
#include <vector>

namespace platform {

class UitgesteldeMeldingen final : public Dialogs {
public:
    explicit UitgesteldeMeldingen(Dialogs &dialogs);

    void showMessage(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void warningWithDetail(const QString &text, const QString &detail) override;
    bool confirm(const QString &text) override;
    Answer ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                     bool password) override;

    // The messages kept so far, in order.
    const QStringList &meldingen() const { return m_teksten; }
    // Tells every kept message through the owner's dialogs, each once, in
    // the order they came, and forgets them. Call it after the transaction.
    void vertel();

private:
    void bewaar(const QString &text, std::function<void(Dialogs &)> tonen);

    Dialogs &m_dialogs;
    QStringList m_teksten;
    std::vector<std::function<void(Dialogs &)>> m_tonen;
};

} // namespace platform
