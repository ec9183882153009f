#pragma once
// What the product windows of master data get from the central module's
// product datasets: a binder over the current product for their editors,
// the current product followed and read as values, the product list's grid
// model (of the window's own kind, which adds its colours) and the last move
// of the list's navigator (the others are core::Producten's).
#include "core/database/dm.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QObject;

namespace platform {
class DataBinder;
}

namespace core {

platform::DataBinder *ProduktBinder(TDM &dm, QObject *ouder);

// `record` runs, while `ontvanger` lives, when another product is current or
// it was read again; `veld` with a field's name when that field changed.
void VolgHuidigProdukt(TDM &dm, QObject *ontvanger, std::function<void()> record, std::function<void(const QString &veld)> veld);
// The current values of `kolommen` of the current product.
QVariantMap HuidigProduktWaarden(const TDM &dm, const QStringList &kolommen);

// `Model` is a platform::DatasetModel made as (dataset, ouder).
template <class Model>
Model *ProductlijstModel(TDM &dm, QObject *ouder)
{
    return new Model(dm.cdsproductlijst, ouder);
}
void NaarLaatsteProdukt(TDM &dm);

} // namespace core
