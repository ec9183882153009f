#include "messaging/reading/archiefverplaatsing.h"

#include "platform/system/bestandschrijven.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace messaging {

namespace {

QString zelfdePad(const QString &pad)
{
    return QDir::cleanPath(QFileInfo(pad).absoluteFilePath());
}

// The copy's name tells which process on which machine made it.
QString maker()
{
    return QSysInfo::machineHostName() + u'-' + QString::number(QCoreApplication::applicationPid());
}

// Copies that a reader of this machine left when it was stopped mid-read
// (killed, or its machine went down): its process is gone. A copy of a
// process that still runs, or of another machine, is that reader's own.
void ruimVerlatenKopieenOp(const QString &map)
{
    const QString machine = QSysInfo::machineHostName() + u'-';
    for (const QFileInfo &kopie : QDir(map).entryInfoList({QStringLiteral(".*.deel")}, QDir::Files | QDir::Hidden)) {
        const QString door = kopie.fileName().section(u'.', -2, -2);
        if (!door.startsWith(machine))
            continue;
        bool getal = false;
        const qint64 pid = door.mid(machine.size()).toLongLong(&getal);
        if (getal && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(kopie.filePath());
    }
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
    if (zelfdePad(m_bron) == zelfdePad(m_doel))
        return {};
    const QFileInfo doel(m_doel);
    if (!QDir().mkpath(doel.absolutePath()))
        return QStringLiteral("map %1 kan niet worden aangemaakt").arg(doel.absolutePath());
    ruimVerlatenKopieenOp(doel.absolutePath());
    // Hidden, so that a folder read never takes a copy left by a stopped program.
    const QString kopie = doel.absolutePath() + QStringLiteral("/.") + doel.fileName() + u'.' + maker() + QStringLiteral(".deel");
    QFile::remove(kopie);
    QFile bron(m_bron);
    if (!bron.open(QIODevice::ReadOnly))
        return QStringLiteral("kopiëren naar %1 mislukt: %2").arg(doel.absolutePath(), bron.errorString());
    if (const QString reden = platform::SchrijfGeheel(kopie, bron.readAll()); !reden.isEmpty())
        return QStringLiteral("kopiëren naar %1 mislukt: %2").arg(doel.absolutePath(), reden);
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
    m_kopie.clear();
    m_verplaatst = true;
    QFile bron(m_bron);
    if (!bron.remove())
        return QStringLiteral("%1 kan niet worden verwijderd: %2").arg(m_bron, bron.errorString());
    return {};
}

} // namespace messaging
