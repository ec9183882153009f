#pragma once
// The grower records rebuilt from the settings ("Reset"), as the window walks
// it: the logic reads the grower numbers, the window asks its questions, and
// the logic rebuilds the table with the answers given.
namespace platform {
class Dialogs;
}

namespace core {

class TDM;
class TDMAlg;

// After two questions and the one of emptying the table (each Ja/Nee through
// `dialogs`), the table rebuilt with one row per own grower number; false
// when the user stopped. Without a registered grower number the action stops
// with how to add one, before any question.
bool NAWResetten(TDM &dm, TDMAlg &alg, platform::Dialogs &dialogs);

} // namespace core
