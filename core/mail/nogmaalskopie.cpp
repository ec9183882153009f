/*
 * Reads and writes one mail address in the registry under a shared key, trimming it both ways, so
 * an address of only spaces counts as empty.
 */
#include "core/mail/nogmaalskopie.h"

#include "platform/system/registrystate.h"

namespace core {

namespace {

QString sleutel()
{
    return platform::RegKeyVoor(QStringLiteral("frmMain"), QStringLiteral("Support"));
}

} // namespace

QString NogmaalsKopieAdres()
{
    return platform::RegistryState::readString(sleutel(), QStringLiteral("Mailadres")).trimmed();
}

void ZetNogmaalsKopieAdres(const QString &adres)
{
    platform::RegistryState::writeString(sleutel(), QStringLiteral("Mailadres"), adres.trimmed());
}

} // namespace core
