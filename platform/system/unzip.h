#pragma once
// Unpacking a zip archive into a folder with libzip, without questions: every
// entry is extracted or counted as failed. An entry whose name would leave the
// target folder (an absolute path, a ".." step, a way through a symbolic link)
// or that is itself a symbolic link is refused and counted as failed, so an
// archive from outside can never write anywhere else. An entry whose data do
// not match their CRC leaves no file behind and counts as failed. What an
// archive unpacks to is bounded: an archive that would unpack to more is
// refused as a whole, so a small download can never fill the disk.
#include <QString>

#include <stdexcept>

namespace platform {

// The archive cannot be read as a zip file; the text says why, in English as
// the program has always shown it.
class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TZip {
public:
    // Values of ExtractOptions that this binding acts on.
    // An existing file is replaced only when it is older than the archived one;
    // without it an existing file is always replaced.
    static constexpr int AlleenOudereVervangen = 1;
    // The folder names stored with the entries are recreated; without it every
    // file lands directly in the target folder.
    static constexpr int MappenHerstellen = 16;

    // Reads the archive's table of contents; throws ZipException when the file
    // exists but is no zip archive. A path that does not exist gives an
    // archive without entries.
    void setArchiveName(const QString &pad);
    QString ArchiveName() const { return m_archief; }
    int aantalEntries() const { return m_aantal; }

    // The target folder; empty means the archive's own folder.
    QString ExtractFolder;
    int ExtractOptions = AlleenOudereVervangen;
    // The most bytes the entries together may unpack to. The code-list
    // database the archive carries stays far below it; an archive of a few
    // megabytes that unpacks to gigabytes (a zip bomb) does not.
    qint64 MaxUitgepakt = qint64(1) << 30;

    // Extracts every entry and returns the number of files written. Returns 0
    // (logged) when there are no entries or the target folder does not exist.
    // Throws ZipException, before anything is written, when the entries
    // announce more than MaxUitgepakt, and at that point when their data run
    // past it (that entry leaves nothing behind). A full disk stops
    // the extraction at the entry that did not fit (SchijfVol()).
    int Extract();
    // The entries of the last extraction that could not be written.
    int FailedCount() const { return m_mislukt; }
    // The last extraction stopped because the disk (or the folder's quota)
    // was full; FoutReden() says where.
    bool SchijfVol() const { return m_schijfVol; }
    // Why the first entry of the last extraction that failed was not written.
    QString FoutReden() const { return m_reden; }

private:
    QString m_archief;
    int m_aantal = 0;
    int m_mislukt = 0;
    bool m_schijfVol = false;
    QString m_reden;
};

} // namespace platform
