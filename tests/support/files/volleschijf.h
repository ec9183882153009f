#pragma once
// A folder on a disk that is full: a small file system of its own (tmpfs,
// where the machine lets the tests mount one), filled to the last byte, so
// that every write there fails with "no space left on device" as on a
// grower's full disk. Making folders and empty files still works there, as
// on a real full disk. `ruimOp` frees the space again, for what must work
// once the grower has made room.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class VolleSchijf {
public:
    VolleSchijf();
    ~VolleSchijf();
    VolleSchijf(const VolleSchijf &) = delete;
    VolleSchijf &operator=(const VolleSchijf &) = delete;

    // Empty when the full disk is there; otherwise why not (the test skips).
    const QString &nietBeschikbaar() const { return m_nietBeschikbaar; }
    // A folder on the full disk, with a trailing '/'; not made yet.
    QString map(const QString &naam) const;
    // Every file on the disk but the filling, with its size: what a failed
    // write left behind ("name (bytes)").
    QStringList achtergelaten() const;
    void ruimOp();

private:
    QTemporaryDir m_punt;
    bool m_gekoppeld = false;
    QString m_nietBeschikbaar;
};

} // namespace testsupport
