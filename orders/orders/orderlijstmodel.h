#pragma once
// The grid model of the Orders tab's overview (TDM_ORDERS::OverzichtModel):
// the order lines with their colours: the row by status, the response
// column by its answer, empty feature values by their type, and the first
// line of an order in bold.
#include "platform/dataset/datasetmodel.h"

#include <QColor>

#include <optional>

namespace orders {

class OrderLijstModel : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;

    // Field `veld` of row `rij`; none when the overview has no such field.
    QVariant waarde(int rij, const QString &veld) const;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::optional<QColor> kleur(int rij, const QString &veld) const;
};

} // namespace orders
