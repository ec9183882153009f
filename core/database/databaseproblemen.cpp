/*
 * Classifies why a database file cannot be used, before the engine attaches or after it has
 * refused, and words the result for the user. ProbleemVoorOpenen reads bytes from the file's first
 * two pages and returns at the first problem it meets; ProbleemBijOpenen weighs the engine's
 * message together with the state of the file. Both use IsFirebirdBestand to recognise a local
 * file, and neither looks on the local disk for a server path. DatabaseMelding turns the resulting
 * category into text. The functions share no state and open files read-only.
 */
#include "core/database/databaseproblemen.h"

#include "platform/database/firebird.h"

#include <QFile>
#include <QFileInfo>

namespace core {

bool IsFirebirdBestand(const QString &pad)
{
    // The header page: page type 1 first, the on-disk structure version at
    // byte 18 with the bit that marks a Firebird (not an InterBase) file.
    QFile bestand(pad);
    // A file that cannot be opened gives the same false as a foreign one, so a caller that must
    // tell them apart has to try opening it first.
    if (!bestand.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kop = bestand.read(20);
    if (kop.size() < 20 || kop.at(0) != 1)
        return false;
    // Both fields are little-endian: bytes 0x0C 0x80 give 0x800C, which has the 0x8000 bit set.
    const unsigned ods = static_cast<unsigned char>(kop.at(18)) | static_cast<unsigned char>(kop.at(19)) << 8;
    return (ods & 0x8000u) != 0;
}

std::optional<ProbleemEnReden> ProbleemVoorOpenen(const QString &pad)
{
    const auto probleem = [](DatabaseProbleem p, const QString &waarom) {
        return std::optional<ProbleemEnReden>({p, waarom});
    };
    if (platform::isServerPath(pad))
        return std::nullopt; // the server judges its own files
    const QFileInfo info(pad);
    if (pad.isEmpty() || !info.exists())
        return probleem(DatabaseProbleem::Ontbreekt, QStringLiteral("bestand niet gevonden"));
    // Has to come before the header check, which would report an empty file as Vreemd.
    if (info.size() == 0)
        return probleem(DatabaseProbleem::Leeg, QStringLiteral("het bestand is 0 bytes groot"));
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return std::nullopt; // not ours to read: the engine says why
    // Reads through a QFile of its own, so `bestand` still stands at offset 0 for the read below.
    // Passing it also means the file held at least 20 bytes, which the indexing of `kop` relies
    // on.
    if (!IsFirebirdBestand(pad))
        return probleem(DatabaseProbleem::Vreemd, QStringLiteral("het bestand begint niet als een Firebird-database"));
    if (!info.isWritable())
        return probleem(DatabaseProbleem::AlleenLezen, QStringLiteral("geen schrijfrecht op het bestand"));

    // The header page gives the page size; page 1, the first page inventory,
    // counts (in this on-disk version) the pages in use from the start of
    // the file. A file shorter
    // than that was cut off (a full disk, a broken copy).
    const QByteArray kop = bestand.read(20);
    // The mask drops the Firebird bit and leaves the version: 0x800C becomes 12.
    const unsigned ods = (static_cast<unsigned char>(kop.at(18)) | static_cast<unsigned char>(kop.at(19)) << 8) & 0x7fffu;
    if (ods != 12)
        return std::nullopt; // another version: the engine names it
    const qint64 paginagrootte = static_cast<unsigned char>(kop.at(16)) | static_cast<unsigned char>(kop.at(17)) << 8;
    // A power of two shares no bits with the number below it: 8192 & 8191 is 0, while 5000 & 4999
    // is 4992. The lower bound also rejects 0, which would pass the bit test.
    const bool paginagrootteGeldig = paginagrootte >= 1024 && (paginagrootte & (paginagrootte - 1)) == 0;
    if (!paginagrootteGeldig)
        return probleem(DatabaseProbleem::Beschadigd,
                        QStringLiteral("de kop van het bestand is beschadigd: paginagrootte %1 bestaat niet").arg(paginagrootte));
    if (info.size() < 2 * paginagrootte)
        return probleem(DatabaseProbleem::Beschadigd,
                        QStringLiteral("het bestand is afgekapt: %1 bytes, minder dan de eerste pagina's").arg(info.size()));
    // A whole file whose pages hold something else has damaged pages, not a missing end.
    QByteArray inventaris;
    // A failed seek or a short read leaves fewer than 28 bytes, which the next check reports. The
    // 28 bytes end just after the counter at offsets 24 to 27.
    if (bestand.seek(paginagrootte))
        inventaris = bestand.read(28);
    if (inventaris.size() < 28 || inventaris.at(0) != 2)
        return probleem(DatabaseProbleem::Beschadigd,
                        QStringLiteral("het bestand is beschadigd: pagina 1 is geen pagina-inventaris"));
    quint32 inGebruik = 0;
    // Runs from the highest byte down because the counter is little-endian: 2C 01 00 00 becomes
    // 300.
    for (int i = 3; i >= 0; --i)
        inGebruik = inGebruik << 8 | static_cast<unsigned char>(inventaris.at(24 + i));
    // Widened before multiplying, as 600000 pages of 8192 bytes already exceed 32 bits. A file
    // longer than the result is accepted.
    const qint64 nodig = qint64(inGebruik) * paginagrootte;
    if (info.size() < nodig)
        return probleem(DatabaseProbleem::Beschadigd,
                        QStringLiteral("het bestand is afgekapt: %1 bytes, de database beslaat er %2").arg(info.size()).arg(nodig));
    return std::nullopt;
}

// Matches literal English phrases, so a reason worded differently counts as not damaged. TDM uses
// the answer to choose between Beschadigd and Vreemd, and to decide whether a table that fails to
// open stops the start.
bool IsBeschadigd(const QString &reden)
{
    return reden.contains(QLatin1String("appears corrupt"), Qt::CaseInsensitive)
           || reden.contains(QLatin1String("wrong page type"), Qt::CaseInsensitive)
           || reden.contains(QLatin1String("checksum"), Qt::CaseInsensitive)
           || reden.contains(QLatin1String("consistency check"), Qt::CaseInsensitive)
           || reden.contains(QLatin1String("\"read\" operation"), Qt::CaseInsensitive);
}

// The first match wins, so the order of the tests is part of the result: a "shutdown" reason on a
// local file without write permission gives AlleenLezen, not InGebruik. A reason that matches
// nothing ends as Beschadigd.
DatabaseProbleem ProbleemBijOpenen(const QString &pad, const QString &reden)
{
    const bool server = platform::isServerPath(pad);
    const QFileInfo bestand(pad);
    if (reden.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return DatabaseProbleem::Aanmelding;
    if (pad.isEmpty() || (!server && !bestand.exists()))
        return DatabaseProbleem::Ontbreekt;
    if (!server && bestand.size() == 0)
        return DatabaseProbleem::Leeg;
    if (reden.contains(QLatin1String("not a valid database"), Qt::CaseInsensitive)
        || reden.contains(QLatin1String("unsupported on-disk structure"), Qt::CaseInsensitive)
        || (!server && !IsFirebirdBestand(pad)))
        return DatabaseProbleem::Vreemd;
    if (reden.contains(QLatin1String("read-only"), Qt::CaseInsensitive)
        || reden.contains(QLatin1String("no permission for read-write access"), Qt::CaseInsensitive) || (!server && !bestand.isWritable()))
        return DatabaseProbleem::AlleenLezen;
    if (reden.contains(QLatin1String("\"lock\" operation"), Qt::CaseInsensitive)
        || reden.contains(QLatin1String("already opened"), Qt::CaseInsensitive)
        || reden.contains(QLatin1String("shutdown"), Qt::CaseInsensitive))
        return DatabaseProbleem::InGebruik;
    return DatabaseProbleem::Beschadigd;
}

QString DatabaseMelding(DatabaseProbleem probleem, const QString &pad, const QString &reden)
{
    QString wat;
    // There is no default: a new enumerator needs its own case, or `wat` stays empty and the
    // message lacks its explanation.
    switch (probleem) {
    case DatabaseProbleem::Ontbreekt:
        wat = QStringLiteral("Het databasebestand bestaat niet.");
        break;
    case DatabaseProbleem::Leeg:
        wat = QStringLiteral("Het databasebestand is leeg (0 bytes).");
        break;
    case DatabaseProbleem::Vreemd:
        wat = QStringLiteral("Het bestand is geen database van Tulvermark.");
        break;
    case DatabaseProbleem::AlleenLezen:
        wat = QStringLiteral("Het databasebestand is alleen-lezen; Tulvermark moet erin kunnen schrijven.");
        break;
    case DatabaseProbleem::InGebruik:
        wat = QStringLiteral("Het databasebestand is in gebruik door een ander programma.\n"
                             "Controleer of Tulvermark niet al geopend is");
        break;
    case DatabaseProbleem::Aanmelding:
        wat = QStringLiteral("De database weigert de aanmelding. Controleer het databasewachtwoord in de instellingen.");
        break;
    case DatabaseProbleem::Beschadigd:
        wat = QStringLiteral("Het databasebestand is beschadigd of onvolledig. Zet een reservekopie terug.");
        break;
    case DatabaseProbleem::Instellingen:
        wat = QStringLiteral("De algemene instellingen in de database zijn niet te lezen.");
        break;
    }
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    QString melding = QStringLiteral("Kan de database niet openen. database=%1\n%2").arg(pad, wat);
    if (!reden.trimmed().isEmpty())
        melding += QStringLiteral("\nMelding van de database: ") + reden.trimmed();
    return melding;
}

} // namespace core
