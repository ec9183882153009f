#pragma once
// Two copies of the program on one note: every write of this copy first
// raises the note's write count from the count it read, in the transaction
// of the write. A copy whose count is behind writes nothing and tells the
// grower who changed the note and when.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

// This workstation as another copy names it: "user (machine)".
QString DezeWerkplek();

class EABVersie {
public:
    // Guards `nota`'s current note; the overtaken write is told and asked
    // through `dialogs`.
    EABVersie(TDM_EAB &nota, platform::Dialogs &dialogs);

    // Who this copy is to another copy: the user and the machine.
    QString Werkplek;
    // Runs `werk`, writes to the current note, in one transaction that first
    // raises the note's write count from the count this copy read. When
    // another copy wrote the note since, nothing is written: the grower is
    // told who changed it and when, and chooses between reading the note
    // again (his change dropped; TDM_EAB::NotaHerladen follows) and keeping
    // his input on screen; either way the action stops (platform::SilentAbort).
    // Inside a transaction that already wrote the note it simply joins it.
    void NotaSchrijven(const std::function<void()> &werk);
    // The current note was just read (or closed): its count is the one to write over.
    void versieLezen();

private:
    void stempelen(int eab);
    void gewijzigdElders(int eab);

    TDM_EAB &m_nota;
    platform::Dialogs &m_dialogs;
    std::optional<int> m_versie; // the current note's write count as read
    quint64 m_gestempeldIn = 0;  // the transaction that raised it already
};

} // namespace deliverynotes
