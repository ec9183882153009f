#pragma once
// What the delivery-note subsystem adds to the main window.
namespace core {
class Shell;
class TDM;
class TDMAlg;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB;

// `alg` offers the grower's own numbers to the page and its windows.
void installeer(core::Shell &shell, core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, core::TDMAlg &alg);

} // namespace deliverynotes
