/*
 * Collects the folders the loader searches, notes which ICU file names they hold, and fills the
 * given folder with empty files for the candidate names that are not among them. The order
 * matters: the folder itself is taken out of the search first, and it goes on LD_LIBRARY_PATH only
 * after its contents are right. When the folder cannot be made, the environment stays as it was.
 */
#include "tests/support/icuzoekmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace testsupport {

namespace {

// The folders the loader searches, as /etc/ld.so.conf names them (with its
// include lines), plus its two defaults.
void leesLoaderConfig(const QString &pad, QStringList &mappen, int diepte = 0)
{
    QFile conf(pad);
    // The depth limit ends include lines that lead back to themselves: a file that includes itself
    // is read at depths 0 to 4 and then no more. A file that cannot be opened adds nothing.
    if (diepte > 4 || !conf.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &ruw : conf.readAll().split('\n')) {
        const qsizetype commentaar = ruw.indexOf('#');
        const QString regel = QString::fromLocal8Bit(commentaar < 0 ? ruw : ruw.left(commentaar)).trimmed();
        if (regel.isEmpty())
            continue;
        if (!regel.startsWith(QLatin1String("include "))) {
            mappen << regel;
            continue;
        }
        const QFileInfo patroon(regel.mid(8).trimmed());
        const QDir map(patroon.path());
        for (const QString &naam : map.entryList({patroon.fileName()}, QDir::Files, QDir::Name))
            leesLoaderConfig(map.filePath(naam), mappen, diepte + 1);
    }
}

// Every name the engine may try: major 4 to 9, minor 19 to 0, as "M", "M_m"
// and "Mm" behind the library's name.
QStringList gezochteNamen()
{
    QStringList namen;
    for (const char *bibliotheek : {"libicuuc.so.", "libicui18n.so."}) {
        for (int major = 4; major <= 9; ++major) {
            const QString basis = QLatin1String(bibliotheek) + QString::number(major);
            namen << basis;
            // The form without underscore covers two-digit versions: major 7 with minor 4 gives
            // "libicuuc.so.74". Each major yields 41 names, so the two libraries together make
            // 492.
            for (int minor = 0; minor <= 19; ++minor)
                namen << basis + QLatin1Char('_') + QString::number(minor) << basis + QString::number(minor);
        }
    }
    return namen;
}

} // namespace

void BereidIcuZoekmapVoor(const QString &map)
{
    const QString zoekmapPad = QDir(map).absolutePath();
    QStringList bibliotheekpad = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The folder may be on the path already, inherited from a parent process. Left in, its own
    // empty files would count as installed libraries and be deleted below.
    bibliotheekpad.removeAll(zoekmapPad);
    QStringList mappen = bibliotheekpad;
    mappen << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    leesLoaderConfig(QStringLiteral("/etc/ld.so.conf"), mappen);

    QSet<QString> geinstalleerd;
    for (const QString &m : std::as_const(mappen))
        for (const QString &naam : QDir(m).entryList({QStringLiteral("libicuuc.so*"), QStringLiteral("libicui18n.so*")},
                                                     QDir::Files | QDir::System))
            geinstalleerd.insert(naam);

    if (!QDir().mkpath(zoekmapPad))
        return;
    const QDir zoekmap(zoekmapPad);
    const QStringList aanwezig = zoekmap.entryList(QDir::Files);
    for (const QString &naam : gezochteNamen()) {
        // A library installed since the last run may still have an empty file here, which the
        // loader would meet before the real one.
        if (geinstalleerd.contains(naam))
            QFile::remove(zoekmap.filePath(naam));
        else if (!aanwezig.contains(naam))
            QFile(zoekmap.filePath(naam)).open(QIODevice::WriteOnly); // a name left out only costs time
    }

    bibliotheekpad.prepend(zoekmapPad);
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(bibliotheekpad.join(QLatin1Char(':'))));
}

} // namespace testsupport
