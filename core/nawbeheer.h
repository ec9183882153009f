#pragma once
// The grower records (table NAW) rebuilt from the settings row: one row per
// own grower number with the grower's address data.
namespace core {

class TDM;
class TDMAlg;

// After the user's two confirmations (and the one of emptying the table):
// one row per own grower number, then "De gegevens zijn vernieuwd". False
// when the user stopped or the table was not emptied.
bool NAWResetten(TDM &dm, TDMAlg &alg);

} // namespace core
