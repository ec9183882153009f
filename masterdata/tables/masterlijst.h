#pragma once
// Row logic that every master list shares: a new row with the next key, and
// searching the list the way its "zoek" and "zoek volgende" buttons do.
#include "platform/dataset/dataset.h"

namespace core {
class TDM;
}

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace masterdata {

// Inserts a row with NUMMER from `dm`'s NextNumber of the dataset's table,
// ZICHTBAAR "J" and the given field values; returns the NUMMER. With `post`
// the row is posted (and so stored), otherwise it stays in insert state.
int MasterRijInvoegen(core::TDM &dm, platform::Dataset &ds, const QVariantMap &waarden = {}, bool post = true);

// The first view row from `vanafRij` (0-based) on of which one of the fields
// contains the trimmed text, case-insensitively; -1 when none does or the
// text is empty. The current record does not move.
int ZoekInLijst(const platform::Dataset &ds, const QStringList &velden, const QString &tekst, int vanafRij);

} // namespace masterdata
