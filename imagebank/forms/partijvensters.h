#pragma once
// The image-bank windows that work on a lot of the current delivery note.
// The delivery notes implement them (they own the lots and their photo
// codes) and hand them to the image bank's installer, which offers them to the
// windows below through core::Beeldbankvensters.
class QWidget;

namespace imagebank {

class Partijvensters {
public:
    virtual ~Partijvensters() = default;

    // The pictures of lot `partij` of the current delivery note (0: its
    // sample trolley), for image-bank account `account`; modal.
    virtual void BeeldenPerPartij(QWidget *eigenaar, int partij, int account) = 0;
    // New pictures for lot `partij` of the current delivery note.
    virtual void NieuweBeeldenBijPartij(QWidget *eigenaar, int partij) = 0;
};

} // namespace imagebank
