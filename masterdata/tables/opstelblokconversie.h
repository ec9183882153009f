#pragma once
// A repair for databases whose set-up blocks were renumbered by an upgrade:
// the products' set-up block columns still hold the blocks' internal numbers
// (OPSTELBLOK.NUMMER) where the auction's group code (OPSTELBLOK.OPSTELBLOK)
// belongs. Each column's old value is kept once in a column "<name>_OUD"
// beside it, and the column takes the code of the block that value names;
// running it again converts from the kept values, so it cannot convert twice.
namespace core {
class TDM;
}

namespace masterdata {

// The conversion (the menu asks first, forms/products/productconversies.h).
// Each statement's failure is logged and passed over (the kept column may
// exist already).
void OpstelblokkenConverteren(core::TDM &dm);

} // namespace masterdata
