#include "platform/database/icuzoekmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <link.h>

namespace platform {

namespace {

// The folders the loader searches, as /etc/ld.so.conf names them (with its
// include lines), plus its two defaults.
void leesLoaderConfig(const QString &pad, QStringList &mappen, int diepte = 0)
{
    QFile conf(pad);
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

// The names the engine may try: major 4 to 9, minor 19 to 0, as "M", "M_m"
// and "Mm" behind the library's name. An ICU library is called by its two-digit
// major version ("libicuuc.so.72"), the shape of "Mm" with a minor below 10.
QStringList gezochteNamen(IcuZoeknamen soort)
{
    const bool sonamen = soort == IcuZoeknamen::Alle;
    QStringList namen;
    for (const char *bibliotheek : {"libicuuc.so.", "libicui18n.so."}) {
        for (int major = 4; major <= 9; ++major) {
            const QString basis = QLatin1String(bibliotheek) + QString::number(major);
            namen << basis;
            for (int minor = 0; minor <= 19; ++minor) {
                namen << basis + QLatin1Char('_') + QString::number(minor);
                if (sonamen || minor >= 10)
                    namen << basis + QString::number(minor);
            }
        }
    }
    return namen;
}

// The file names of the libraries this process has loaded: a library the
// program itself needs (found through its own run path, say) is never hidden.
int voegGeladenToe(dl_phdr_info *info, size_t, void *data)
{
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<QSet<QString> *>(data)->insert(QFileInfo(QFile::decodeName(info->dlpi_name)).fileName());
    return 0;
}

QSet<QString> aanwezigeBibliotheken(const QString &zoekmap)
{
    QStringList mappen = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    mappen.removeAll(zoekmap);
    mappen << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    leesLoaderConfig(QStringLiteral("/etc/ld.so.conf"), mappen);

    // An empty file is no library: another folder of this kind on the path.
    QSet<QString> aanwezig;
    for (const QString &m : std::as_const(mappen))
        for (const QFileInfo &bestand : QDir(m).entryInfoList({QStringLiteral("libicuuc.so*"), QStringLiteral("libicui18n.so*")},
                                                              QDir::Files | QDir::System))
            if (bestand.size() > 0)
                aanwezig.insert(bestand.fileName());
    dl_iterate_phdr(voegGeladenToe, &aanwezig);
    return aanwezig;
}

} // namespace

bool VernieuwIcuZoekmap(const QString &map, IcuZoeknamen namen)
{
    const QString zoekmapPad = QDir(map).absolutePath();
    if (!QDir().mkpath(zoekmapPad))
        return false;
    const QSet<QString> geinstalleerd = aanwezigeBibliotheken(zoekmapPad);
    QSet<QString> gewenst;
    for (const QString &naam : gezochteNamen(namen))
        if (!geinstalleerd.contains(naam))
            gewenst.insert(naam);
    const QDir zoekmap(zoekmapPad);
    const QStringList aanwezig = zoekmap.entryList(QDir::Files | QDir::System);
    bool goed = true;
    // Anything else in the folder goes, above all a file under a name that is
    // installed now: it would hide that library.
    for (const QString &naam : aanwezig)
        if (!gewenst.contains(naam) && !QFile::remove(zoekmap.filePath(naam)))
            goed = false;
    for (const QString &naam : std::as_const(gewenst))
        if (!aanwezig.contains(naam))
            QFile(zoekmap.filePath(naam)).open(QIODevice::WriteOnly); // a name left out only costs time
    return goed;
}

} // namespace platform
