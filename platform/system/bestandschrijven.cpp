/*
 * Writes files through a hidden scratch file beside the target, which is renamed over the target
 * as the last step. A GeheelBestand opens the scratch file when it is made, takes the bytes
 * through schrijf and must be closed with afronden, without which the target does not change.
 * Errors come back as text, not as exceptions: the first one is kept, removes the scratch file and
 * is returned by later calls. SchrijfGeheel and KopieerGeheel run that sequence for a block of
 * bytes and for an existing file.
 */
#include "platform/system/bestandschrijven.h"

#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool IsSchijfVol(const int fout)
{
    return fout == ENOSPC || fout == EFBIG || fout == EDQUOT;
}

QString SchrijfFoutTekst(const QString &pad, int fout)
{
    const QString naam = QDir::toNativeSeparators(pad);
    if (IsSchijfVol(fout))
        return QStringLiteral("%1 niet geschreven: schijf vol (%2)")
            .arg(naam, QDir::toNativeSeparators(QFileInfo(pad).absolutePath()));
    return QStringLiteral("%1 niet geschreven: %2").arg(naam, QString::fromLocal8Bit(std::strerror(fout)));
}

GeheelBestand::GeheelBestand(const QString &pad)
    : m_pad(QFileInfo(pad).absoluteFilePath())
{
    const QFileInfo doel(m_pad);
    // For "/data/x.pdf" in process 4711 this is "/data/.x.pdf.4711.schrijven". The same folder
    // keeps the rename within one file system, where it replaces the target in one step.
    m_klad = QFile::encodeName(doel.absolutePath() + QStringLiteral("/.") + doel.fileName()
                               + QStringLiteral(".%1.schrijven").arg(::getpid()));
    m_fd = ::open(m_klad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR | S_IRGRP);
    if (m_fd < 0)
        mislukt(errno);
}

GeheelBestand::~GeheelBestand()
{
    // After a successful afronden, or after a failure, both members are already cleared and
    // nothing happens here.
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_klad.isEmpty())
        ::unlink(m_klad.constData());
}

QString GeheelBestand::mislukt(int fout)
{
    // Only the first failure is stored and logged. `fout` is passed by value, so the close and
    // unlink below cannot change the reported error through errno.
    if (m_fout.isEmpty()) {
        m_foutnummer = fout;
        m_fout = SchrijfFoutTekst(m_pad, fout);
        Log::error(LogChannel::General, m_fout);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_klad.isEmpty())
        ::unlink(m_klad.constData());
    m_klad.clear();
    return m_fout;
}

QString GeheelBestand::schrijf(const char *data, qint64 lengte)
{
    if (!m_fout.isEmpty())
        return m_fout;
    // write() may take less than asked: if 60000 of 100000 bytes are taken, the next round offers
    // the remaining 40000.
    while (lengte > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(lengte));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return mislukt(n < 0 ? errno : ENOSPC); // nothing taken: the disk is full
        data += n;
        lengte -= n;
        m_geschreven += n;
    }
    return {};
}

QString GeheelBestand::afronden()
{
    if (!m_fout.isEmpty())
        return m_fout;
    // EINVAL means that this kind of file cannot be synced, which is no failed write.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return mislukt(errno);
    const int fd = m_fd;
    // Cleared before close(), so that neither mislukt nor the destructor closes the same number
    // again; by then it could belong to another file.
    m_fd = -1;
    if (::close(fd) != 0)
        return mislukt(errno);
    // What the disk holds must be what was written, before anyone trusts the name.
    struct stat st {};
    if (::stat(m_klad.constData(), &st) != 0)
        return mislukt(errno);
    if (st.st_size != m_geschreven)
        return mislukt(ENOSPC);
    if (::rename(m_klad.constData(), QFile::encodeName(m_pad).constData()) != 0)
        return mislukt(errno);
    // The scratch name no longer exists after the rename; emptying it leaves the destructor
    // nothing to remove.
    m_klad.clear();
    return {};
}

QString SchrijfGeheel(const QString &pad, const QByteArray &inhoud)
{
    GeheelBestand bestand(pad);
    if (QString fout = bestand.schrijf(inhoud.constData(), inhoud.size()); !fout.isEmpty())
        return fout;
    return bestand.afronden();
}

QString KopieerGeheel(const QString &bron, const QString &doel)
{
    // The source is opened before the writer is made, so an unreadable source creates no scratch
    // file.
    QFile in(bron);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 niet te lezen: %2").arg(QDir::toNativeSeparators(bron), in.errorString());
    GeheelBestand uit(doel);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 gelezen = in.read(buffer, sizeof buffer);
        // End of the source. An empty source ends at once and gives an empty target.
        if (gelezen == 0)
            break;
        if (gelezen < 0)
            return QStringLiteral("%1 niet te lezen: %2").arg(QDir::toNativeSeparators(bron), in.errorString());
        if (QString fout = uit.schrijf(buffer, gelezen); !fout.isEmpty())
            return fout; // the half copy goes with `uit`
    }
    return uit.afronden();
}

} // namespace platform
