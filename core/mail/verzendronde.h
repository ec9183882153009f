#pragma once
// A send run over every subsystem's step: what each step has to say and what
// became of each message it tried. Every send path fills one, and the window
// shows it as one summary after the run, so a failure never passes unseen.
#include "platform/actions/uitkomsten.h"

#include <QString>
#include <QStringList>

namespace platform {
class Dialogs;
}

namespace core {

// One send run over every subsystem's step: what each step has to say
// ("EAB is verzonden.") and every message it tried ("EAB 12", "EKT van
// EAB 12", "Orderrespons 7"): sent, or not with the server's or the writer's reason.
struct VerzendRonde {
    bool gevraagd = false; // the grower asked for this run and wants to hear "nothing to send" too
    // The grower started the run (a menu or the toolbar) and can be asked
    // about a note whose earlier sending was cut short; a run nobody watches
    // leaves such a note waiting with the reason.
    bool metGrower = false;
    QStringList meldingen;
    bool waarschuwing = false; // a message that warns rather than informs
    platform::Uitkomsten verslag;
};

// One line per message that did not go: "EAB 12 niet verzonden: <reden>".
QStringList NietVerzonden(const platform::Uitkomsten &verslag);

// The run's one summary through `dialogs`: its messages, then every message
// that did not go with its reason; a warning when anything failed. Nothing
// when there is nothing to say.
void ToonVerzendRonde(platform::Dialogs &dialogs, const VerzendRonde &ronde);

} // namespace core
