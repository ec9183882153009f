#include "imagebank/installatie.h"

#include "core/shell.h"

namespace imagebank {

void installeer(core::Shell &shell)
{
    (void)shell;
}

} // namespace imagebank
