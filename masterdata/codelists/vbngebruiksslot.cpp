// The in-use lock of the code-list database (see vbngebruiksslot.h). Open
// file description locks: each open of the file is its own holder, and a
// shared lock turns into a sole one (or stays shared) in one step.
#include "masterdata/codelists/vbngebruiksslot.h"

#include "platform/database/gedeeldebestanden.h"
#include "platform/system/logging.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace masterdata {

VbnGebruiksslot::VbnGebruiksslot(const QString &databasePad)
{
    const QString lock = databasePad + QStringLiteral(".lock");
    const QByteArray pad = QFile::encodeName(lock);
    m_fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The other users of the folder must open it too: it gets the database's group.
    if (m_fd >= 0)
        if (const auto fout = platform::DeelMetGroepVan(lock, databasePad, platform::GroepsToegang::AlsVoorbeeld))
            platform::Log::warning(platform::LogChannel::General,
                                   QStringLiteral("Kan de rechten van %1 niet zetten: %2").arg(lock, *fout));
    // A lock file made read-only for us by someone else still carries our shared lock.
    if (m_fd < 0)
        m_fd = ::open(pad.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0 || !zet(F_RDLCK))
        platform::Log::warning(platform::LogChannel::General,
                               QStringLiteral("Geen gebruiksslot op %1").arg(QString::fromLocal8Bit(pad)));
}

VbnGebruiksslot::~VbnGebruiksslot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool VbnGebruiksslot::zet(short soort)
{
    struct flock slot = {};
    slot.l_type = soort;
    slot.l_whence = SEEK_SET;
    return m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &slot) == 0;
}

bool VbnGebruiksslot::alleenGebruiker()
{
    return zet(F_WRLCK);
}

void VbnGebruiksslot::weerGedeeld()
{
    zet(F_RDLCK);
}

} // namespace masterdata
