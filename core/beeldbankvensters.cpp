/*
 * Keeps one program-wide pointer that the setter replaces and the getter hands out; it never
 * deletes the object.
 */
#include "core/beeldbankvensters.h"

namespace core {

namespace {

Beeldbankvensters *huidigeVensters = nullptr;

} // namespace

Beeldbankvensters *beeldbankvensters()
{
    return huidigeVensters;
}

void zetBeeldbankvensters(Beeldbankvensters *vensters)
{
    huidigeVensters = vensters;
}

} // namespace core
