#pragma once
// The image bank's own service behind core::beeldservice(), installed by
// imagebank::installeer, so that the windows below the image bank (the
// delivery-note editor, the product form) reach the real image web service.
#include "core/beeldservice.h"
#include "masterdata/beeldcontrole.h"

namespace imagebank {

class BeeldbankService : public core::Beeldservice {
public:
    core::BeeldserviceUitkomst WS_UpdateDatum(const QString &beeldcode, int account, const QDate &geldigTotEnMet) override;
    bool TestBeeldbankAccount(int account) override;
    bool CheckBeeldID() override;
    void UploadNieuw() override;
    QList<core::FotoUploadRegel> UploadVoorVerzenden() override;
};

// The product form's photo "Check": the picture fetched from its account's
// image bank, its image status for the photo book.
class BeeldbankBeeldcontrole : public masterdata::Beeldcontrole {
public:
    std::optional<int> HaalBeeldStatus(const QString &beeldId, int account) override;
};

} // namespace imagebank
