#pragma once
// The program's only road to the auctions' image banks: each routine makes a
// client for an account and runs one operation, unseen or, given a service
// window, in front of the grower. A returned response belongs to the caller.
// An account that does not exist is told and aborts the calling action
// silently.
#include "imagebank/service/webserviceresponse.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;
class Dienstvenster;

// Fetches picture `beeldId` to check it (the login test: to check the
// account); `venster` shows the exchange while it runs. With
// `tijdslimietSeconden` the call waits no longer than that for an answer.
std::unique_ptr<TWebservice_Response> WS_Check_Image(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, platform::Dialogs &vragen,
                                                     Dienstvenster *venster = nullptr, WsBewerking bewerking = WsBewerking::Controle,
                                                     std::optional<int> tijdslimietSeconden = std::nullopt);
// Fetches the picture in a service window that stays open on top for the user.
std::unique_ptr<TWebservice_Response> WS_Get_Image(const QString &beeldId, int account, Dienstvenster &venster);
// Uploads picture number `beeldNummer` of the photo book; nothing when it is
// not there (the caller says so). A validity end moved on the way is told to
// `vragen`.
// `venster` shows the exchange and stays open.
std::unique_ptr<TWebservice_Response> WS_Put_Image(core::TDM &dm, Beeldbank &beeldbank, int beeldNummer, int account, platform::Dialogs &vragen,
                                                   Dienstvenster *venster = nullptr);
// Moves the validity end; when the bank did not, the text for the user.
[[nodiscard]] std::optional<QString> WS_UpdateDatum(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, const QDateTime &geldigTotEnMet,
                                                    platform::Dialogs &vragen);
// Stores the response's image status in BEELDEN.STATUS (-1: the photo book's current picture).
void WS_StatusOpslaan(core::TDM &dm, Beeldbank &beeldbank, const TWebservice_Response &response, int beeldNummer);

} // namespace imagebank
