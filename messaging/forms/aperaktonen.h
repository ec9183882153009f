#pragma once
// How the main window shows acknowledgements: those of a delivery note (its
// "Toon Aperak") and the one of a fetched mail (the inbox). Both show the
// acknowledgement window modally and release it.
#include <QString>

class QWidget;

namespace core {
class TDM;
}
namespace deliverynotes {
class EABAperaks;
}
namespace masterdata {
class TDM_VBN;
}

namespace messaging {

// The note's newest acknowledgement with the list hidden; a note without one
// asks whether to show the list of all acknowledgements instead. The
// acknowledgements open in `aperaks`.
void ToonAperakVanEAB(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::EABAperaks &aperaks, QWidget *eigenaar, int eab);

// The list of all acknowledgements on the mail's row; a mail without one asks
// whether to show the list anyway.
void ToonAperakVanMail(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::EABAperaks &aperaks, QWidget *eigenaar,
                       const QString &mailId);

} // namespace messaging
