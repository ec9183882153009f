// File copy, move and delete on std::filesystem and the checked writer.
#include "core/helpers/bestanden.h"

#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace core {

namespace fs = std::filesystem;

namespace {

fs::path fsPad(const QString &pad)
{
    return fs::path(QFile::encodeName(pad).toStdString());
}

void meldFout(const QString &tekst)
{
    platform::Log::warning(platform::LogChannel::General, tekst);
}

bool isBestand(const QString &pad)
{
    return !pad.isEmpty() && QFileInfo(pad).isFile();
}

// Anything under that name, a dangling symbolic link included.
bool bestaat(const QString &pad)
{
    const QFileInfo info(pad);
    return !pad.isEmpty() && (info.exists() || info.isSymLink());
}

// Both names lead to the same file (the same name, a link, or another case on
// a case-blind file system).
bool zelfdeBestand(const QString &a, const QString &b)
{
    std::error_code fout;
    return fs::equivalent(fsPad(a), fsPad(b), fout) && !fout;
}

// Writes a full copy of `bron` to `doel` through a temporary file beside it;
// an existing `doel` is replaced only when the copy is complete. The copy gets
// the source's permissions and modification time.
bool kopieer(const QString &bron, const QString &doel)
{
    if (const QString reden = platform::KopieerGeheel(bron, doel); !reden.isEmpty()) {
        meldFout(QStringLiteral("Kopiëren van %1 naar %2 mislukt: %3").arg(bron, doel, reden));
        return false;
    }
    QFile::setPermissions(doel, QFileInfo(bron).permissions());
    std::error_code fout;
    const auto tijd = fs::last_write_time(fsPad(bron), fout);
    if (!fout)
        fs::last_write_time(fsPad(doel), tijd, fout);
    return true;
}

// Rename when possible, else copy and delete. Without `vervangen` an existing
// target is never touched.
bool verplaats(const QString &bron, const QString &doel, bool vervangen)
{
    if (!vervangen && bestaat(doel))
        return false;
    std::error_code fout;
    fs::rename(fsPad(bron), fsPad(doel), fout); // replaces a file in one step
    if (!fout)
        return true;
    if (fout == std::errc::cross_device_link)
        return BestandVerplaatsenDoorKopieren(bron, doel, vervangen);
    meldFout(QStringLiteral("Verplaatsen van %1 naar %2 mislukt: %3")
                 .arg(bron, doel, QString::fromStdString(fout.message())));
    return false;
}

} // namespace

bool BestandKopieren(const QString &bron, const QString &doel, bool overschrijven)
{
    if (!isBestand(bron))
        return false;
    if (bestaat(doel)) {
        if (!overschrijven)
            return isBestand(doel);
        if (zelfdeBestand(bron, doel))
            return true;
    }
    return kopieer(bron, doel);
}

bool BestandVerplaatsen(const QString &bron, const QString &doel, bool overschrijven)
{
    if (!isBestand(bron))
        return false;
    if (zelfdeBestand(bron, doel))
        return true; // the file already lies under the target name
    return verplaats(bron, doel, overschrijven) && isBestand(doel) && !bestaat(bron);
}

bool BestandVerplaatsenUniek(const QString &bron, QString &doel, bool overschrijven, bool uniekMaken)
{
    if (!isBestand(bron))
        return false;

    QString nieuwDoel = doel;
    QString oudDoel; // deleted once the file has moved
    if (bestaat(doel)) {
        if (!overschrijven && !uniekMaken)
            return false;
        const bool zelfde = zelfdeBestand(bron, doel);
        if (overschrijven && !uniekMaken) {
            if (zelfde)
                return true;
            if (verplaats(bron, doel, true))
                return isBestand(doel) && !bestaat(bron);
            // The old target could not be replaced (a folder of that name, say).
        }
        if (overschrijven && !zelfde)
            oudDoel = doel;
        nieuwDoel = VrijeBestandsnaam(doel);
    }

    const QString map = QFileInfo(nieuwDoel).absolutePath();
    if (!QDir().mkpath(map)) {
        meldFout(QStringLiteral("Map %1 kan niet worden gemaakt").arg(map));
        return false;
    }
    if (!verplaats(bron, nieuwDoel, false) || !isBestand(nieuwDoel) || bestaat(bron))
        return false;
    doel = nieuwDoel;
    if (!oudDoel.isEmpty())
        BestandVerwijderen(oudDoel);
    return true;
}

bool BestandVerwijderen(const QString &bestand)
{
    if (isBestand(bestand) || QFileInfo(bestand).isSymLink()) {
        QFile f(bestand);
        if (!f.remove())
            meldFout(QStringLiteral("Verwijderen van %1 mislukt: %2").arg(bestand, f.errorString()));
    }
    return !bestaat(bestand);
}

qint64 BestandsGrootte(const QString &bestand)
{
    const QFileInfo info(bestand);
    return info.isFile() ? info.size() : 0;
}

QString VrijeBestandsnaam(const QString &doel)
{
    const QFileInfo info(doel);
    const QString naam = info.fileName();
    const qsizetype punt = naam.lastIndexOf(u'.');
    const QString stam = punt > 0 ? naam.left(punt) : naam;
    const QString extensie = punt > 0 ? naam.mid(punt) : QString();
    for (int n = 1;; ++n) {
        const QString kandidaat = info.dir().filePath(stam + QStringLiteral(" (%1)").arg(n) + extensie);
        if (!bestaat(kandidaat))
            return kandidaat;
    }
}

bool BestandVerplaatsenDoorKopieren(const QString &bron, const QString &doel, bool overschrijven)
{
    if (!isBestand(bron))
        return false;
    const bool doelBestond = bestaat(doel);
    if (doelBestond && (!overschrijven || zelfdeBestand(bron, doel)))
        return false;
    if (!kopieer(bron, doel))
        return false; // source and old target untouched
    QFile bronBestand(bron);
    if (bronBestand.remove())
        return true;
    meldFout(QStringLiteral("Verwijderen van %1 na kopiëren mislukt: %2").arg(bron, bronBestand.errorString()));
    if (!doelBestond)
        QFile::remove(doel);
    return false;
}

} // namespace core
