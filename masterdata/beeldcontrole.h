#pragma once
// Checking a photo-book picture against the auction's image bank. The image
// bank's web-service client lives with the photo book; until it installs its
// service here there is none, and the product form offers no check.
#include <QString>

#include <memory>
#include <optional>

namespace core {
class TDM;
}

namespace masterdata {

class Beeldcontrole {
public:
    virtual ~Beeldcontrole() = default;
    // Fetches the picture from the image bank of `account`; the status the
    // photo book keeps for it, or nullopt when the service gave no answer
    // (the service has told the user why).
    virtual std::optional<int> HaalBeeldStatus(const QString &beeldId, int account) = 0;
};

// The installed service; nullptr when there is none.
Beeldcontrole *beeldcontrole();
// Installs `controle` (nullptr removes it) and returns the previous one.
std::unique_ptr<Beeldcontrole> setBeeldcontrole(std::unique_ptr<Beeldcontrole> controle);

// Checks picture `beeld` through the installed service and stores the status
// on its photo-book row; "Beeld niet gevonden in Tulvermark Fotoboek" when the
// picture is not in the photo book.
void BeeldControleren(core::TDM &dm, int beeld);

} // namespace masterdata
