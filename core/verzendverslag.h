#pragma once
// What a send run did, one line per message: sent, or not sent with the
// server's or the writer's reason. Every send path fills one, and the window
// shows it as one summary after the run, so a failure never passes unseen.
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct VerzendRegel {
    QString wat;    // "EAB 12", "EKT van EAB 12", "Orderrespons 7"
    bool verzonden = false;
    QString reden;  // why it did not go; empty when it went
};

class Verzendverslag {
public:
    void voegToe(const VerzendRegel &regel) { m_regels << regel; }
    void voegToe(const Verzendverslag &ander) { m_regels << ander.m_regels; }
    const QList<VerzendRegel> &regels() const { return m_regels; }
    bool leeg() const { return m_regels.isEmpty(); }
    int aantalVerzonden() const;
    int aantalMislukt() const;
    // One line per message that did not go: "EAB 12 niet verzonden: <reden>".
    QStringList fouten() const;

private:
    QList<VerzendRegel> m_regels;
};

} // namespace core

namespace core {

// One send run over every subsystem's step: what each step has to say
// ("EAB is verzonden.") and the report of every message it tried.
struct VerzendRonde {
    bool gevraagd = false; // the grower asked for this run and wants to hear "nothing to send" too
    QStringList meldingen;
    bool waarschuwing = false; // a message that warns rather than informs
    Verzendverslag verslag;
};

// The run's one summary: its messages, then every message that did not go
// with its reason; a warning when anything failed. Nothing when there is
// nothing to say.
void ToonVerzendRonde(const VerzendRonde &ronde);

} // namespace core
