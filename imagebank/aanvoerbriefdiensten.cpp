// The two answers to delivery notes that go through the image bank's web
// service: the uploads before sending and a picture's new validity end.
#include "imagebank/photobook/fotocodecontrole.h"
#include "imagebank/service/wsroutines.h"
#include "imagebank/storage/beeldbank.h"

namespace imagebank {

QList<FotoUploadRegel> Beeldbank::UploadVoorVerzenden(platform::Dialogs &vragen)
{
    return imagebank::UploadVoorVerzenden(m_dm, *this, vragen);
}

std::optional<QString> Beeldbank::GeldigheidVerlengen(const QString &beeldId, int account, const QDateTime &geldigTotEnMet, platform::Dialogs &vragen)
{
    return WS_UpdateDatum(m_dm, *this, beeldId, account, geldigTotEnMet, vragen);
}

} // namespace imagebank
