/*
 * Decides how the cells of the order lines grid look. data() works out background, text colour and
 * font itself and leaves the other roles to the dataset model. For a colour it asks kleur(), which
 * reads the row's fields through waarde() and lets OrderRijKleur and KenmerkTypeKleur choose.
 */
#include "orders/orders/orderlijstmodel.h"

#include "core/settings/kleuren.h"
#include "orders/orders/orderoverzicht.h"
#include "platform/dataset/field.h"

#include <QFont>

namespace orders {

QVariant OrderLijstModel::waarde(int rij, const QString &veld) const
{
    // A missing field gives an invalid QVariant, which toInt() reads as 0 and toBool() as false,
    // so the callers need no check of their own.
    const platform::Field *f = dataset()->findField(veld);
    return f ? dataset()->valueAt(rij, f->index()) : QVariant();
}

QVariant OrderLijstModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)
        return platform::DatasetModel::data(index, role);
    if (!index.isValid() || index.row() >= dataset()->recordCount())
        return {};
    const int rij = index.row();
    const platform::Field *f = fieldAt(index.column());
    const QString veld = f ? f->fieldName() : QString();
    const bool eersteRegel = waarde(rij, QStringLiteral("ITEM")).toInt() == 1;
    // This column has its own text colour and font: black and bold on ITEM 1, grey and normal on
    // other lines. Its background still comes from kleur() below.
    if (veld.compare(QLatin1String("calcAangemaakt"), Qt::CaseInsensitive) == 0 && role != Qt::BackgroundRole) {
        if (role == Qt::ForegroundRole)
            return QColor(eersteRegel ? Qt::black : QColor(192, 192, 192));
        QFont vet;
        vet.setBold(eersteRegel);
        return vet;
    }
    if (role == Qt::FontRole)
        return {};
    const std::optional<QColor> achtergrond = kleur(rij, veld);
    if (!achtergrond)
        return {};
    if (role == Qt::BackgroundRole)
        return *achtergrond;
    return core::KleurNaarQColor(core::ContrastKleur(core::QColorNaarKleur(*achtergrond)));
}

// The most specific colour wins: the response colour, then the feature type's colour in a blank
// S1_WAARDE to S4_WAARDE, then the row's. A blank S2_WAARDE with S2_TYPE 3 turns green; with type
// 0 it keeps the row colour.
std::optional<QColor> OrderLijstModel::kleur(int rij, const QString &veld) const
{
    const OrderRijKleuren k = OrderRijKleur(waarde(rij, QStringLiteral("Aanbodsbank")).toBool(),
                                            waarde(rij, QStringLiteral("EAB")).toInt() > 0,
                                            waarde(rij, QStringLiteral("Statusnummer")).toInt(),
                                            waarde(rij, QStringLiteral("calcTeLaat")).toBool(),
                                            waarde(rij, QStringLiteral("calcResp_Status")));
    if (veld.compare(QLatin1String("calcResponseStatus"), Qt::CaseInsensitive) == 0 && k.respons)
        return k.respons;
    for (int s = 1; s <= 4; ++s) {
        if (veld.compare(QStringLiteral("S%1_WAARDE").arg(s), Qt::CaseInsensitive) == 0
            && waarde(rij, veld).toString().trimmed().isEmpty()) {
            if (const auto type = KenmerkTypeKleur(waarde(rij, QStringLiteral("S%1_TYPE").arg(s)).toInt()))
                return type;
        }
    }
    return k.rij;
}

} // namespace orders
