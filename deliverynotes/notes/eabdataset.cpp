#include "deliverynotes/notes/eabdataset.h"

#include "core/database/dm.h"
#include "platform/dataset/dataset.h"

namespace deliverynotes {

platform::Dataset *EABDataset(const char *naam, const QString &sql, QObject *eigenaar)
{
    auto *ds = new platform::Dataset(QString::fromLatin1(naam), eigenaar);
    ds->setConnectionName(core::TDM::conQX);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    return ds;
}

} // namespace deliverynotes
