#pragma once
// Zip archives built by the tests themselves with libzip: plain files,
// folders, symbolic links and names that try to leave the target folder.
// Entries are stored uncompressed, so a test can damage an entry's data, or
// deflated as senders pack them (a small archive of a large file).
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

struct ZipEntry {
    enum class Soort { Bestand, Map, SymbolischeLink };
    ZipEntry(QString naam, QByteArray inhoud = {}, QDateTime tijd = {}, Soort soort = Soort::Bestand,
             bool gecomprimeerd = false)
        : naam(std::move(naam)), inhoud(std::move(inhoud)), tijd(std::move(tijd)), soort(soort), gecomprimeerd(gecomprimeerd)
    {
    }
    QString naam;
    QByteArray inhoud;
    // Null: the moment of building.
    QDateTime tijd;
    Soort soort;
    bool gecomprimeerd;
};

// Writes the archive to `pad` (replacing it); throws when libzip refuses.
void MaakZip(const QString &pad, const std::vector<ZipEntry> &entries);

// Changes one byte of the stored data `inhoud` inside the archive, so that
// entry no longer matches its CRC. Throws when the data are not found.
void BeschadigEntry(const QString &pad, const QByteArray &inhoud);

} // namespace testsupport
