#pragma once
// The support mailbox that gets a copy of a note sent again with "Nogmaals"
// while unacknowledged; empty: no copy. Kept per user and set in the
// settings form (mail page).
#include <QString>

namespace core {

QString NogmaalsKopieAdres();
void ZetNogmaalsKopieAdres(const QString &adres);

} // namespace core
