#pragma once
// The order-response window's rules that need no window: the lock on a sent
// line and the line list's status colours (the difference check of a line
// against its received copy is in orderresponsverschillen.h).
#include "core/settings/kleuren.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Dataset;
}

namespace orders {

// A line whose response was mailed keeps its answer: RESPONSE_VERSTUURD 'J'.
bool StatusVergrendeld(const QString &responseVerstuurd);

// The colour of a RESP_STATUS cell in the line list: 0 white, 5 and -1 lime,
// 6 orange, 7 red, 24 green; nullopt for other values (the grid's own colour).
std::optional<core::Kleur> ResponsKleur(const QVariant &status);

} // namespace orders
