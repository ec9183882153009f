#include "platform/actions/lopendepas.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// The living passes, newest last; a pass leaves when it ends, in any order.
std::vector<LopendePas *> &passen()
{
    static std::vector<LopendePas *> lijst;
    return lijst;
}
} // namespace

LopendePas::LopendePas()
{
    passen().push_back(this);
}

LopendePas::~LopendePas()
{
    std::vector<LopendePas *> &lijst = passen();
    lijst.erase(std::remove(lijst.begin(), lijst.end(), this), lijst.end());
}

LopendePas *LopendePas::lopend()
{
    return passen().empty() ? nullptr : passen().back();
}

} // namespace platform
