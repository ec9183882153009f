// TDM::SorteerDataset: the central module's way into the grid sort index, for
// callers that sort a dataset on a field without a message for fields that
// have no order.
#include "core/database/dm.h"
#include "core/database/dmcdsindex.h"

namespace core {

void TDM::SorteerDataset(platform::Dataset *cds, const QString &veldnaam)
{
    TdmCdsIndex::SorteerStil(cds, veldnaam);
}

} // namespace core
