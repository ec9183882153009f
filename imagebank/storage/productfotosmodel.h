#pragma once
// The pictures linked to one product as the product window lists them: place,
// code, description, account, default and file, read only. A link whose
// picture left the photo book shows "?" for its code and file and says which
// picture number was not found.
#include "platform/dataset/kolomtitelmodel.h"

namespace imagebank {

class ProductFotosModel final : public platform::KolomTitelModel {
    Q_OBJECT
public:
    ProductFotosModel(platform::Dataset *productBeelden, QObject *ouder);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace imagebank
