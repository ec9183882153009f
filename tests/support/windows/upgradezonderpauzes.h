#pragma once
// The upgrade window as the tests open it: the pauses that let a grower read
// along with each script would only make the suite wait.
#include "core/forms/frmupgrade.h"

namespace testsupport {

inline constexpr core::UpgradePauzes kUpgradeZonderPauzes{std::chrono::milliseconds{0}, std::chrono::milliseconds{0}};

} // namespace testsupport
