/*
 * Mounts a 512 KB tmpfs on a temporary folder and writes one hidden filler file until the kernel
 * reports that no space is left. The constructor does not throw: it leaves its reason in
 * m_nietBeschikbaar, which a test must look at before it relies on the disk being full. The
 * filler's name ties the rest together, as achtergelaten leaves it out of its list and ruimOp
 * deletes it to give the space back.
 */
#include "tests/support/files/volleschijf.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString kVulling = QStringLiteral(".vulling");

} // namespace

VolleSchijf::VolleSchijf()
{
    const QByteArray punt = QFile::encodeName(m_punt.path());
    if (::mount("tmpfs", punt.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0777") != 0) {
        m_nietBeschikbaar = QStringLiteral("geen eigen bestandssysteem te koppelen: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_gekoppeld = true;
    const int fd = ::open(QFile::encodeName(m_punt.filePath(kVulling)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray blok(4096, 'x');
    // 512 KB holds at most 128 blocks of 4096 bytes, so this ends quickly; any failed write ends
    // it, which is why the cause is checked below.
    while (fd >= 0 && ::write(fd, blok.constData(), std::size_t(blok.size())) > 0) {
    }
    // Kept at once, because the single-byte writes and the close below can change errno.
    const int laatste = errno;
    if (fd < 0 || laatste != ENOSPC)
        m_nietBeschikbaar = QStringLiteral("de schijf liep niet vol: %1").arg(QString::fromLocal8Bit(std::strerror(laatste)));
    // The last bytes of a partly used page.
    while (fd >= 0 && ::write(fd, "x", 1) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

VolleSchijf::~VolleSchijf()
{
    // This runs before m_punt is destroyed, so the temporary folder is no longer a mount point
    // when it is removed. MNT_DETACH lets the unmount succeed even if a file on it is still open.
    if (m_gekoppeld)
        ::umount2(QFile::encodeName(m_punt.path()).constData(), MNT_DETACH);
}

QString VolleSchijf::map(const QString &naam) const
{
    return m_punt.filePath(naam) + QLatin1Char('/');
}

QStringList VolleSchijf::achtergelaten() const
{
    QStringList bestanden;
    QDirIterator it(m_punt.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The path is made relative to the mount point: with "/tmp/x" as mount point,
        // "/tmp/x/uit/a.pdf" is cut after 7 characters to "uit/a.pdf".
        if (info.fileName() != kVulling)
            bestanden << QStringLiteral("%1 (%2)").arg(info.filePath().mid(m_punt.path().size() + 1)).arg(info.size());
    }
    return bestanden;
}

void VolleSchijf::ruimOp()
{
    // The space comes free at once, since the constructor has closed its descriptor on the filler.
    QFile::remove(m_punt.filePath(kVulling));
}

} // namespace testsupport
