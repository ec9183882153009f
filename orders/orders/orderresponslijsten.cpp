// The order-response window's lists: their grid models, the line list's
// moves and the current line followed.
#include "orders/orders/dmorders.h"

#include "core/settings/kleuren.h"
#include "orders/orders/orderresponsacties.h"
#include "orders/orders/orderresponsverschillen.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"

#include <QColor>

namespace orders {

namespace {

// The line list: the answer's colour in the "Respons" column.
class RegellijstModel : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;
    // Colours only the RESP_STATUS cells, and only for a status that ResponsKleur knows; the base
    // class answers the rest, so the grid's own colours stay.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid()
            && columns().value(index.column()) == QLatin1String("RESP_STATUS")) {
            const platform::Field *status = dataset()->findField(QStringLiteral("RESP_STATUS"));
            // The value comes from the row being drawn, not from the current record; a dataset
            // without the column gives no colour.
            const auto kleur = status ? ResponsKleur(dataset()->valueAt(index.row(), status->index())) : std::nullopt;
            // The text colour is derived from the same status colour, so that background and text
            // are always chosen as a pair.
            if (kleur)
                return core::KleurNaarQColor(role == Qt::BackgroundRole ? *kleur : core::ContrastKleur(*kleur));
        }
        return platform::DatasetModel::data(index, role);
    }
};

// The features: an added feature's value on lime, a changed one on yellow.
class KenmerkenModel : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() && columns().value(index.column()) == QLatin1String("WAARDE")) {
            const platform::Field *org = dataset()->findField(QStringLiteral("ORGINEEL"));
            const platform::Field *waarde = dataset()->findField(QStringLiteral("WAARDE"));
            if (org && waarde) {
                const QVariant ontvangen = dataset()->valueAt(index.row(), org->index());
                // No received value means the feature was added here. This test has to come before
                // the comparison, which would otherwise decide the colour of an added feature.
                if (ontvangen.isNull())
                    return QColor(0, 255, 0);
                if (!ZelfdeWaarde(dataset()->valueAt(index.row(), waarde->index()), ontvangen))
                    return QColor(Qt::yellow);
            }
        }
        return platform::DatasetModel::data(index, role);
    }
};

} // namespace

platform::DatasetModel *TDM_ORDERS::ResponsModel(Responslijst lijst, const QList<std::pair<const char *, const char *>> &kolommen,
                                                 QObject *ouder)
{
    // The chain ends without a test: a list not named before it gets cdsItm_Voorwaarden, a newly
    // added one too.
    platform::Dataset *ds = lijst == Responslijst::Regels           ? cdsOrder_Items_lean
                            : lijst == Responslijst::Regel          ? cdsOrders_Items
                            : lijst == Responslijst::Kenmerken      ? cdsItm_Kenmerken
                            : lijst == Responslijst::Artikelnummers ? cdsItm_Artikelnummers
                            : lijst == Responslijst::Ordernummers   ? cdsItm_Ordernummers
                                                                    : cdsItm_Voorwaarden;
    QStringList velden;
    for (const auto &[veldnaam, titel] : kolommen) {
        // A column the dataset lacks is left out without a message. The title is set on the field
        // itself and not on the model, so a later call with another title for the same field
        // replaces it.
        if (platform::Field *f = ds->findField(QLatin1String(veldnaam))) {
            f->setDisplayLabel(QString::fromUtf8(titel));
            velden << QLatin1String(veldnaam);
        }
    }
    // Only the line list and the features have cell colours of their own; the other lists share
    // the plain model.
    platform::DatasetModel *model = lijst == Responslijst::Regels      ? new RegellijstModel(ds, ouder)
                                    : lijst == Responslijst::Kenmerken ? new KenmerkenModel(ds, ouder)
                                                                       : new platform::DatasetModel(ds, ouder);
    model->setColumns(velden);
    return model;
}

// Moves the cursor of the lean list only; the full line lives in cdsOrders_Items, the dataset that
// VolgHuidigeRegel listens to.
void TDM_ORDERS::RegellijstNaar(Stap stap)
{
    platform::Dataset &regels = *cdsOrder_Items_lean;
    switch (stap) {
    case Stap::Eerste:
        regels.first();
        break;
    case Stap::Vorige:
        regels.prior();
        break;
    case Stap::Volgende:
        regels.next();
        break;
    case Stap::Laatste:
        regels.last();
        break;
    }
}

// The connection ends by itself when ontvanger is destroyed, so the callback may use that object.
// Each call adds a connection: calling twice for one receiver runs a callback twice per change.
void TDM_ORDERS::VolgHuidigeRegel(QObject *ontvanger, std::function<void()> gewijzigd)
{
    connect(cdsOrders_Items, &platform::Dataset::recordChanged, ontvanger, std::move(gewijzigd));
}

} // namespace orders
