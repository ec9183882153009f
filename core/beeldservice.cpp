/*
 * Passes callers on to one current service through a pointer that is never null, because a
 * built-in fallback takes its place.
 */
#include "core/beeldservice.h"

namespace core {

namespace {

// Overrides only the pure virtual call; the others keep the base class's failing defaults.
class GeenBeeldservice : public Beeldservice {
public:
    BeeldserviceUitkomst WS_UpdateDatum(const QString &, int, const QDate &) override
    {
        return {false, QStringLiteral("De beeldbank is niet beschikbaar. De geldigheidsdatum is niet aangepast.")};
    }
};

GeenBeeldservice geenService;
Beeldservice *huidigeService = &geenService;

} // namespace

Beeldservice &beeldservice()
{
    return *huidigeService;
}

void zetBeeldservice(Beeldservice *service)
{
    huidigeService = service ? service : &geenService;
}

} // namespace core
