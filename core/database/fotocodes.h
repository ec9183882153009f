#pragma once
// The summary PRODUKT.FOTOCODES: the picture codes of a product's photo links
// in their order, separated by commas. A link whose picture has left the
// photo book shows as " ???<number>???". The column holds 150 characters; a
// longer summary is never cut, the link that makes it too long is refused.
#include <QList>
#include <QString>

#include <optional>

namespace core {

inline constexpr int FotocodesBreedte = 150;

struct FotoLink {
    int beeld = 0;
    std::optional<QString> beeldId; // nullopt: the picture is not in the photo book
};

QString FotocodesTekst(const QList<FotoLink> &links);

// The message when a summary does not fit the column.
QString FotocodesTeLangMelding();

} // namespace core
