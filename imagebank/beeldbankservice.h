#pragma once
// The image bank's own service behind core::beeldservice(), installed by
// imagebank::installeer, so that the windows below the image bank (the
// delivery-note editor, the product form) reach the real image web service.
#include "core/beeldservice.h"

namespace imagebank {

class BeeldbankService : public core::Beeldservice {
public:
    core::BeeldserviceUitkomst WS_UpdateDatum(const QString &beeldcode, int account, const QDate &geldigTotEnMet) override;
    bool TestBeeldbankAccount() override;
    bool CheckBeeldID() override;
    void UploadNieuw() override;
};

} // namespace imagebank
