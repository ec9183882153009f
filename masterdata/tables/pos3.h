#pragma once
// The third positive inspection codes (POS3), the grower's own list that the
// central module keeps: the table window edits it through this call, not
// through the module's members.
namespace core {
class TDM;
}

namespace platform {
class Dataset;
}

namespace masterdata {

// The codes by SORTEERKOD, open, to edit; written back on post and delete.
platform::Dataset &Pos3Keurcodes(core::TDM &dm);

} // namespace masterdata
