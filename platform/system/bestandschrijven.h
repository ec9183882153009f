#pragma once
// Writing a file someone else will read (an interchange, a kept copy, a PDF,
// an export, a received attachment, an unpacked code list): whole or not at
// all. The bytes go to a scratch file beside the target; every write, the
// sync and the close are checked, and only a file of exactly the bytes
// written takes the target's name. What a failed write left is removed. A
// full disk is told as such, with the folder, so the grower knows where to
// make room.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace platform {

// What the grower's business is written with (messages sent and received,
// attachments, reports, exports, the log): the owner and the owner's group
// only, as the backups are, never the other users of the machine, whatever
// the session's umask. Every file written here gets it; a file opened by
// hand is created with it (QFile::open(mode, EigenBestandsrechten)).
inline constexpr QFileDevice::Permissions EigenBestandsrechten =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

// The system's error `fout` (errno) says the disk, the quota or the size a
// process may write is full.
bool IsSchijfVol(int fout);

// A file written in parts (a copy, an unpacked entry). Until `afronden`
// succeeds the target is as it was; a writer dropped before that removes
// its scratch file.
class GeheelBestand {
public:
    explicit GeheelBestand(const QString &pad); // in a folder that exists
    ~GeheelBestand();
    GeheelBestand(const GeheelBestand &) = delete;
    GeheelBestand &operator=(const GeheelBestand &) = delete;

    // Empty when written; otherwise the reason (and later calls fail with it).
    [[nodiscard]] QString schrijf(const char *data, qint64 lengte);
    // Syncs, closes and gives the file its name; empty when done, else the reason.
    [[nodiscard]] QString afronden();
    // The write failed because the disk (or the size allowed) was full.
    bool schijfVol() const { return IsSchijfVol(m_foutnummer); }

private:
    QString mislukt(int fout);

    QString m_pad;
    QByteArray m_klad;
    int m_fd = -1;
    qint64 m_geschreven = 0;
    QString m_fout;
    int m_foutnummer = 0;
};

// Writes `inhoud` to `pad` (in a folder that exists) in one go; empty when
// written, else the reason.
[[nodiscard]] QString SchrijfGeheel(const QString &pad, const QByteArray &inhoud);

// Copies `bron` to `doel` (in a folder that exists; an older `doel` is
// replaced only by a whole copy); empty when copied, else the reason.
[[nodiscard]] QString KopieerGeheel(const QString &bron, const QString &doel);

// The reason for a failed write of `pad` with the system's error `fout`
// (errno): "schijf vol" with the folder for a full disk or a size limit.
QString SchrijfFoutTekst(const QString &pad, int fout);

} // namespace platform
