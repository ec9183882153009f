// Column-title clicks to the grid sort index (see kolomsortering.h).
#include "core/forms/kolomsortering.h"

#include "core/database/dmcdsindex.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"

#include <QHeaderView>
#include <QTableView>

namespace core {

void SorteerBijKolomklik(QTableView *grid, platform::Dialogs &dialogs)
{
    QHeaderView *koppen = grid->horizontalHeader();
    koppen->setSectionsClickable(true);
    QObject::connect(koppen, &QHeaderView::sectionClicked, grid, [grid, &dialogs](int kolom) {
        const auto *model = qobject_cast<const platform::DatasetModel *>(grid->model());
        const platform::Field *veld = model ? model->fieldAt(kolom) : nullptr;
        if (veld)
            TdmCdsIndex::SorteerOpKolom(model->dataset(), veld->fieldName(), dialogs);
    });
}

} // namespace core
