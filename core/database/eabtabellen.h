#pragma once
// The statements that delete delivery notes with every row that hangs on
// them: their lots with the lots' sort codes, pictures and letter links,
// trolleys, letters, trolley-letter links and sample-trolley pictures, and
// last the notes themselves. The tables have no foreign keys; every path
// that deletes notes (one note from the list, the clean-up of old notes,
// the test menu's "all notes") runs these, so none leaves rows behind.
#include <QString>
#include <QStringList>

namespace core {

// `eabVoorwaarde` completes "EAB <voorwaarde>" and "NUMMER <voorwaarde>" for
// the notes to delete: "= 12", "in (select NUMMER from EAB where …)", or
// "is not null" for all. The caller runs them in order in one transaction.
QStringList EABVerwijderOpdrachten(const QString &eabVoorwaarde);

// The same for the rows of lots chosen by `partijen` (a select of lot
// numbers): their sort codes, pictures and letter links.
QStringList PartijRijenVerwijderOpdrachten(const QString &partijen);

} // namespace core
