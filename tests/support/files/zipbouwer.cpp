// Test archives (see zipbouwer.h).
#include "tests/support/files/zipbouwer.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>
#include <vector>

namespace testsupport {

void MaakZip(const QString &pad, const std::vector<ZipEntry> &entries)
{
    QFile::remove(pad);
    int fout = 0;
    zip_t *za = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (!za)
        throw std::runtime_error("zip_open failed");
    // libzip reads the data when the archive is closed: they stay alive until then.
    std::vector<QByteArray> data;
    data.reserve(entries.size());
    for (const ZipEntry &e : entries) {
        const QByteArray naam = e.naam.toUtf8();
        zip_int64_t index = -1;
        if (e.soort == ZipEntry::Soort::Map) {
            index = zip_dir_add(za, naam.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            data.push_back(e.inhoud);
            // The final 0 tells libzip not to free the buffer; it stays owned by `data`.
            zip_source_t *bron = zip_source_buffer(za, data.back().constData(), zip_uint64_t(data.back().size()), 0);
            // With ZIP_FL_OVERWRITE a second file of the same name replaces the first; a folder
            // added twice has no such flag and ends in the exception below.
            index = zip_file_add(za, naam.constData(), bron, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index >= 0)
                zip_set_file_compression(za, zip_uint64_t(index), e.gecomprimeerd ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                         e.gecomprimeerd ? 9 : 0);
        }
        if (index < 0)
            throw std::runtime_error(zip_strerror(za));
        // The upper 16 bits of the attributes hold the Unix mode: S_IFLNK | 0777 is 0xA1FF, stored
        // as 0xA1FF0000. The entry's data then serve as the link's target.
        if (e.soort == ZipEntry::Soort::SymbolischeLink)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
        if (e.tijd.isValid())
            zip_file_set_mtime(za, zip_uint64_t(index), time_t(e.tijd.toSecsSinceEpoch()), 0);
    }
    if (zip_close(za) != 0)
        throw std::runtime_error(zip_strerror(za));
}

void BeschadigEntry(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open the archive");
    QByteArray bytes = f.readAll();
    // The first match in the whole file is taken, so `inhoud` must not be empty, must belong to an
    // uncompressed entry, and must not occur earlier, for instance as an entry's name in a header.
    const qsizetype plek = bytes.indexOf(inhoud);
    if (plek < 0)
        throw std::runtime_error("entry data not found");
    // Flips one bit ('a' becomes 'A') and keeps the length, so the sizes and offsets in the
    // archive still hold and only the checksum fails.
    bytes[plek] = char(bytes[plek] ^ 0x20);
    f.seek(0);
    f.write(bytes);
}

} // namespace testsupport
