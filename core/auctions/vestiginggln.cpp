// The fixed GLN tables of the auction sites.
#include "core/auctions/vestiginggln.h"

namespace core {

QString Get_VestigingGLN(TVestiging vestiging)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added site that has no code here.
    switch (vestiging) {
    case TVestiging::vesRijnsburg: return QStringLiteral("8713783846223");
    case TVestiging::vesEelde: return QStringLiteral("8713783846230");
    case TVestiging::vesNaaldwijk: return QStringLiteral("8714231140184");
    case TVestiging::vesBleiswijk: return QStringLiteral("8713783453117");
    case TVestiging::vesAalsmeer: return QStringLiteral("8714231140214");
    case TVestiging::vesEde: return QStringLiteral("8713783461181");
    case TVestiging::vesRheinMaas: return QStringLiteral("8713783453094");
    // Leaves at once with an empty text instead of breaking to the zeros below, so callers meet
    // two different forms of "no code".
    case TVestiging::vesPlantion: return {};
    case TVestiging::vesAi2: return QStringLiteral("8718288070401");
    case TVestiging::vesOnbepaald: break;
    }
    return QStringLiteral("0000000000000");
}

QString Get_VestigingGLN_QR(TVestiging vestiging)
{
    switch (vestiging) {
    // These codes are a separate set: Rijnsburg, for example, has another number here than in
    // Get_VestigingGLN, while Ai2 has the same one in both.
    case TVestiging::vesRijnsburg: return QStringLiteral("8713783479087");
    case TVestiging::vesEelde: return QStringLiteral("8713783205822");
    case TVestiging::vesNaaldwijk: return QStringLiteral("8713783479070");
    case TVestiging::vesAalsmeer: return QStringLiteral("8713783479063");
    case TVestiging::vesEde: return QStringLiteral("8713783875018");
    // Plantion shares Ede's code here, although it has none in Get_VestigingGLN.
    case TVestiging::vesPlantion: return QStringLiteral("8713783875018");
    case TVestiging::vesAi2: return QStringLiteral("8718288070401");
    // Bleiswijk and Rhein-Maas do have a GLN above, but end here with an empty text, not with
    // zeros.
    case TVestiging::vesBleiswijk:
    case TVestiging::vesRheinMaas:
    case TVestiging::vesOnbepaald: break;
    }
    return {};
}

} // namespace core
