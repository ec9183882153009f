#pragma once
// A row another workstation changed or deleted since a dataset read it: the
// write-back refused the grower's update or delete (UpdateWriter), and this
// tells him so through the dataset's answerer, with the values stored now (and
// who stored them, where the row names that), and lets him choose between
// reading the rows again (his change dropped) and keeping his input on screen
// to copy it. Either way the action then stops (GewijzigdElders, a
// SilentAbort: he has been told, nobody tells him again). Inside a
// caller's transaction, or for a dataset nobody handed an answerer, the
// action stops with the message instead (ActieGestopt), so that the caller's
// writes roll back first; his input stays.
#include "platform/actions/abort.h"
#include "platform/dataset/tableinfo.h"

#include <QSqlDatabase>

#include <vector>

namespace platform {

class Dataset;
class RowStore;

// A save refused because another workstation changed the row; already told.
class GewijzigdElders : public SilentAbort {
public:
    using SilentAbort::SilentAbort;
};

// `programMoved`: the writable columns the program itself moves; shown only
// where the grower typed over them.
[[noreturn]] void weigerGewijzigdElders(Dataset &dataset, const RowStore &store, const QSqlDatabase &db, int rowId,
                                        const TableInfo &info, const std::vector<int> &keyColumns,
                                        const std::vector<int> &writable, const std::vector<int> &programMoved,
                                        bool keyFound);

} // namespace platform
