#pragma once
// The program's only road to the auctions' image banks: each routine makes
// the service window for an account, runs one operation and disposes of the
// window (except where the user keeps it open). A returned response belongs
// to the caller. An account that does not exist is told and aborts the
// calling action silently.
#include "imagebank/webserviceresponse.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace imagebank {

// Fetches picture `beeldId`; the window shows the exchange unless `stil`.
std::unique_ptr<TWebservice_Response> WS_Check_Image(const QString &beeldId, bool stil, int account);
// Fetches the picture in a window that stays open on top for the user.
std::unique_ptr<TWebservice_Response> WS_Get_Image(const QString &beeldId, int account);
// Uploads picture number `beeldNummer` of the photo book; nothing (after the
// error "Upload mislukt (Onbekend beeldnummer:%d)") when it is not there.
// A shown window stays open.
std::unique_ptr<TWebservice_Response> WS_Put_Image(int beeldNummer, bool tonen, int account);
// Moves the validity end; false with the message for the user in `melding`.
bool WS_UpdateDatum(const QString &beeldId, int account, const QDateTime &geldigTotEnMet, QString *melding = nullptr);
// Stores the response's image status in BEELDEN.STATUS (-1: the photo book's current picture).
void WS_StatusOpslaan(const TWebservice_Response &response, int beeldNummer);

} // namespace imagebank
