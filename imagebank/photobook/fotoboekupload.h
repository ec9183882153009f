#pragma once
// The photo book's traffic with the image bank for its current picture: the
// upload with its checks before and after, and the check that stores the
// bank's status and end of validity. Every call uses the picture's own account.
//
// Plain logic: questions and messages go to the answerer the caller passes.
#include "imagebank/service/webserviceresponse.h"

#include <QSet>
#include <QString>

#include <memory>

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;
class Dienstvenster;

// What uploading one picture came to, in the words the grower reads; no
// text when the grower chose not to send a picture sent before.
struct BeeldUpload {
    enum Uitslag { NietVerstuurd, Gelukt, MetWaarschuwingen, Mislukt };
    Uitslag uitslag = NietVerstuurd;
    QString tekst;
};

// Uploads the photo book's current row, with the checks before and after; a
// check after an upload the bank did not accept as such is shown in
// `venster`. With `openLaten` the upload is shown too and its window stays
// open for the user; a pass over many pictures leaves none behind and tells
// its outcomes once. `vragen` is asked whether to send a picture sent before.
BeeldUpload BeeldUploaden(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster, bool openLaten, platform::Dialogs &vragen);

// "Upload geselecteede foto": the upload with its outcome told to `vragen`.
void HuidigBeeldUploaden(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster, platform::Dialogs &vragen);

// Checks the current picture at the bank, shown in `venster` when given;
// stores a changed status (0 when the bank did not answer) and a changed end
// of validity. The bank's answer; nothing without a current picture. Without
// a window, what the service's client must tell goes to `vragen`.
std::unique_ptr<TWebservice_Response> BeeldControleren(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster *venster, platform::Dialogs &vragen);

// "Controleer alle foto's ", one picture: the current one is checked as
// above, unless the bank of its account already let a check of this pass
// run out of time: a silent bank is waited for once per pass, not per
// picture. `stilleBanken` (the TBeeldbank values) is the pass's memory of
// those. Why the picture got no verdict; empty when it got one.
QString BeeldControlerenInPas(core::TDM &dm, Beeldbank &beeldbank, QSet<int> &stilleBanken, platform::Dialogs &vragen);

// "Check geselecteerde foto ": the bank's picture and data in a window that
// stays open, its status stored.
void BeeldTonenEnControleren(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster);

} // namespace imagebank
