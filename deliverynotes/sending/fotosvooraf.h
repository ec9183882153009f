#pragma once
// The send run's first step: the new photos of the waiting notes go to the
// image bank before any note names them. A note that carries a photo code
// the bank has not received is held back, so the auction never gets a note
// whose pictures it cannot find.
#include "core/mail/verzendronde.h"

#include <QSqlDatabase>
#include <QHash>
#include <QString>

namespace core {
class TDM;
}
namespace imagebank {
class Aanvoerbriefbeelden;
}
namespace platform {
class Dialogs;
}

namespace deliverynotes {

// Uploads the new photo codes of the waiting notes (when there are any) and
// reports each code in `verslag`. Returns the codes that are still not at the
// image bank, each with its reason.
QHash<QString, QString> FotosVoorafUploaden(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, platform::Dialogs &dlg, core::VerzendRonde &ronde);

// Why note `eab` is held back: its photo codes among `nietGeupload`; empty
// when it can go.
QString FotoReden(const QSqlDatabase &db, int eab, const QHash<QString, QString> &nietGeupload);

} // namespace deliverynotes
