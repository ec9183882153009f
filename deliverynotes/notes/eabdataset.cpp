/*
 * Builds a dataset object with its connection, statement and read-only flag set; the statement is
 * not run here, so opening it is left to the caller.
 */
#include "deliverynotes/notes/eabdataset.h"

#include "platform/dataset/dataset.h"

namespace deliverynotes {

platform::Dataset *EABDataset(const QString &verbinding, const char *naam, const QString &sql, QObject *eigenaar)
{
    auto *ds = new platform::Dataset(QString::fromLatin1(naam), eigenaar);
    ds->setConnectionName(verbinding);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    return ds;
}

} // namespace deliverynotes
