#pragma once
// What every master list shares: which dataset and columns a list shows, a
// new row with the next key, and searching the list the way its "zoek" and
// "zoek volgende" buttons do.
#include "platform/dataset/dataset.h"

namespace core {
class TDM;
}

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace masterdata {

struct MasterKolom {
    QString veld;
    QString titel;
    int breedte = 100; // pixels, until the user's own widths are saved
    bool vinkje = false; // show "J" as a ticked box
};

struct MasterZoekveld {
    QString titel;
    QStringList velden; // a row matches when any of them contains the text
};

// What a master list shows: the dataset, its order, its columns, what the
// search can look in and the key by which several selected rows are deleted.
struct MasterLijstInhoud {
    platform::Dataset *dataset = nullptr;
    QString sorteerVeld;
    QList<MasterKolom> kolommen;
    QList<MasterZoekveld> zoekvelden;
    QString sleutelVeld = QStringLiteral("NUMMER");
    // The rows the list keeps to when it has no visibility filter of its own;
    // empty: the dataset's filter stays as it is.
    QString filter;
};

// NUMMER of the current row; 0 when the dataset is closed or empty.
int HuidigNummer(const platform::Dataset &ds);

// A new row with NUMMER from `dm`'s NextNumber of the dataset's table, left
// in insert state (the edit dialogs of the lists start with it).
void NieuweGenummerdeRij(core::TDM &dm, platform::Dataset &ds);

// Inserts a row with NUMMER from `dm`'s NextNumber of the dataset's table,
// ZICHTBAAR "J" and the given field values; returns the NUMMER. With `post`
// the row is posted (and so stored), otherwise it stays in insert state.
int MasterRijInvoegen(core::TDM &dm, platform::Dataset &ds, const QVariantMap &waarden = {}, bool post = true);

// The first view row from `vanafRij` (0-based) on of which one of the fields
// contains the trimmed text, case-insensitively; -1 when none does or the
// text is empty. The current record does not move.
int ZoekInLijst(const platform::Dataset &ds, const QStringList &velden, const QString &tekst, int vanafRij);

} // namespace masterdata
