#pragma once
// Makes a clock transaction the EKT page's current row, as the grower clicks it.
#include "orders/forms/clocktransactions/ektpagina.h"
#include "platform/dataset/groepeermodel.h"

#include <QTreeView>

// False when transaction `nummer` is not in the page's list.
inline bool KiesTransactie(orders::TfrmEKTPagina &pagina, int nummer)
{
    auto *groepen = static_cast<platform::GroepeerModel *>(pagina.gEKT->model());
    for (int g = 0; g < groepen->rowCount(); ++g) {
        const QModelIndex groep = groepen->index(g, 0);
        for (int r = 0; r < groepen->rowCount(groep); ++r) {
            pagina.gEKT->setCurrentIndex(groepen->index(r, 0, groep));
            if (pagina.HuidigeTransactie() == nummer)
                return true;
        }
    }
    return false;
}
