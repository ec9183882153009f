/*
 * Moves a file in two steps by way of a hidden copy in the target folder. Voorbereiden makes the
 * copy; Vastleggen renames it to its final name and then removes the source. Both return an empty
 * text on success and a message on failure. m_kopie names a copy that is not yet committed: while
 * it is empty Vastleggen does nothing, and the destructor deletes the copy it still names.
 */
#include "messaging/archiefverplaatsing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace messaging {

namespace {

QString zelfdePad(const QString &pad)
{
    return QDir::cleanPath(QFileInfo(pad).absoluteFilePath());
}

} // namespace

ArchiefVerplaatsing::ArchiefVerplaatsing(const QString &bron, const QString &doel) : m_bron(bron), m_doel(doel)
{
}

ArchiefVerplaatsing::~ArchiefVerplaatsing()
{
    if (!m_kopie.isEmpty())
        QFile::remove(m_kopie);
}

QString ArchiefVerplaatsing::Voorbereiden()
{
    // With source and target the same, m_kopie stays empty, so Vastleggen leaves the file where it
    // is.
    if (zelfdePad(m_bron) == zelfdePad(m_doel))
        return {};
    const QFileInfo doel(m_doel);
    if (!QDir().mkpath(doel.absolutePath()))
        return QStringLiteral("map %1 kan niet worden aangemaakt").arg(doel.absolutePath());
    // Hidden, so that a folder read never takes a copy left by a stopped program.
    const QString kopie = doel.absolutePath() + QStringLiteral("/.") + doel.fileName() + QStringLiteral(".deel");
    // QFile::copy refuses to overwrite, so a leftover copy has to go first.
    QFile::remove(kopie);
    QFile bron(m_bron);
    if (!bron.copy(kopie)) {
        QFile::remove(kopie);
        return QStringLiteral("kopiëren naar %1 mislukt: %2").arg(doel.absolutePath(), bron.errorString());
    }
    m_kopie = kopie;
    return {};
}

QString ArchiefVerplaatsing::Vastleggen()
{
    if (m_kopie.isEmpty())
        return {};
    QFile kopie(m_kopie);
    if (QFileInfo::exists(m_doel) || !kopie.rename(m_doel))
        return QStringLiteral("%1 kan niet worden aangemaakt: %2").arg(m_doel, kopie.errorString());
    // From here the target is final: if removing the source fails, the destructor has nothing to
    // delete and the target stays.
    m_kopie.clear();
    QFile bron(m_bron);
    if (!bron.remove())
        return QStringLiteral("%1 kan niet worden verwijderd: %2").arg(m_bron, bron.errorString());
    return {};
}

} // namespace messaging
