#pragma once
// The image banks' logos as pictures, drawn by the program itself: the
// bank's name in white on its own colour beside a small flower.
#include "core/helpers/utype.h"

#include <QPixmap>

namespace imagebank {

// The logo of FloraHolland's or Plantion's image bank; none for another bank.
QPixmap BeeldbankLogo(core::TBeeldbank bank);

} // namespace imagebank
