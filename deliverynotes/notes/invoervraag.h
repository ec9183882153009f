#pragma once
// An input box as logic hands it to the window that asks it: the logic goes
// on with the text the grower typed, or with none when the box was cancelled.
#include <QString>

namespace deliverynotes {

struct Invoervraag {
    QString titel{};
    QString vraag{};
    QString standaard{};
};

} // namespace deliverynotes
