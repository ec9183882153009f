#pragma once

namespace core {

class TDM;

// Re-reads the open settings, products, containers, layout blocks and
// addresses of `dm`: on a shared database other workstations may change them.
void StamgegevensVerversen(TDM &dm);

} // namespace core
