#pragma once
// A new database file for a fresh installation, made from a schema script.
// A main database (one with the settings row) also gets folder settings that
// exist, under the folder that holds the file, so that its first start finds
// every folder it needs:
//   DIR1  <data folder>Berichten/Uitgaand/   outgoing messages, with the
//                                             archive of sent ones (Verzonden/)
//   DIR3  <data folder>Berichten/Opgehaald/  fetched messages
//   DIR2  <data folder>Fotoboek/             the photo book
//   DIR4  <data folder>Nieuwe fotos/         where new photos are looked for
#include "platform/database/firebird.h"

#include <QString>

#include <optional>

namespace core {

// Returns the reason when the database could not be made, nothing when it was.
[[nodiscard]] std::optional<QString> MaakNieuweDatabase(const QString &pad, const QString &script,
                                                        const platform::DatabaseLogin &login);

// The second step of MaakNieuweDatabase on a database file made from its
// script: the folder settings under the folder that holds the file (nothing
// for a database without the settings row). A copy of a file the script made
// elsewhere becomes what MaakNieuweDatabase makes in its place.
[[nodiscard]] std::optional<QString> NieuweDatabaseMappenInstellen(const QString &pad, const platform::DatabaseLogin &login);

} // namespace core
