#pragma once
// Moving a received file into its archive without losing it: the file leaves
// the folder it came from only after what it carried is stored. Before the
// store a copy is put in the archive folder under a hidden name; after the
// store's commit the copy takes its archive name and the original is removed.
// When the store fails the copy goes and the file stays where it was, so that
// it is offered again. A copy left by a program killed before the commit is
// removed by the next read into that folder: the copy's name holds the
// machine and process that made it.
#include <QString>

namespace messaging {

class ArchiefVerplaatsing {
public:
    // `doel` equal to `bron` (a file read in its own archive, or with moving
    // switched off): nothing moves.
    ArchiefVerplaatsing(const QString &bron, const QString &doel);
    ~ArchiefVerplaatsing(); // a copy that was not put in place is removed
    ArchiefVerplaatsing(const ArchiefVerplaatsing &) = delete;
    ArchiefVerplaatsing &operator=(const ArchiefVerplaatsing &) = delete;

    // Before the store: the copy. Empty when it is there, else why not.
    QString Voorbereiden();
    // After the commit: the copy under its archive name, the original gone.
    // Empty when done, else what was not done.
    QString Vastleggen();
    // True once Vastleggen put the file in its archive place (`doel`).
    bool Verplaatst() const { return m_verplaatst; }

private:
    QString m_bron;
    QString m_doel;
    QString m_kopie;
    bool m_verplaatst = false;
};

} // namespace messaging
