#pragma once
// The product form's photo "Check" as the image bank answers it (installed
// by imagebank::installeer as masterdata's picture check).
#include "masterdata/beeldcontrole.h"

namespace imagebank {

class Dienstvenster;

// The picture fetched from its account's image bank in the service window,
// its image status for the photo book.
class BeeldbankBeeldcontrole : public masterdata::Beeldcontrole {
public:
    explicit BeeldbankBeeldcontrole(Dienstvenster &venster)
        : m_venster(venster)
    {
    }
    std::optional<int> HaalBeeldStatus(const QString &beeldId, int account) override;

private:
    Dienstvenster &m_venster;
};

} // namespace imagebank
