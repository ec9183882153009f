#pragma once
// The grower records (table NAW): a new grower row with its key from the
// table's sequence, the rows rebuilt from the settings row (one per own grower
// number with the grower's address data), and the list's Dutch titles.
#include <QList>
#include <QString>

#include <utility>

namespace platform {
class Dataset;
class Dialogs;
}

namespace core {

class TDM;
class TDMAlg;

// The auctions a grower record can be for, as (name, stored VEILINGCODE).
const QList<std::pair<QString, QString>> &NAWVeilingen();

// Why the current grower row could not serve a delivery note, with what to
// fill in; empty when it can (it has a grower number and an auction).
QString NAWOnvolledig(const platform::Dataset &naw);

// What a new note is told when no grower number is kept for `veilingnaam`:
// which rows lack their auction, or that none is kept for it.
QString GeenKwekernummerVoor(TDM &dm, const QString &veilingnaam);

// Starts a new grower row (not posted); the dataset's new-row rule draws
// NUMMER from the NAW sequence.
void NAWToevoegen(TDM &dm);

// The Dutch titles of the grower list; the secret trading-platform fields and
// the helper columns stay out of the list; "Voor Veiling" shows the auction's
// name (the stored value stays its code).
void NAWTitels(platform::Dataset &naw);

// The reset's first step: the own grower numbers read again; without any the
// action stops with how to add one. Returns the question of emptying the
// table, which the window asks after its two own questions.
QString NAWResetVoorbereiden(TDM &dm, TDMAlg &alg);

// The reset after the questions: in one transaction the table emptied and one
// row per own grower number written, then "De gegevens zijn vernieuwd"
// through `dialogs`. A row the database refuses stops the action with its
// reason after the rollback: every old row stays.
void NAWVernieuwen(TDM &dm, TDMAlg &alg, platform::Dialogs &dialogs);

} // namespace core
