/*
 * Shows the rows of a picture-link dataset in titled columns and puts a replacement text in rows
 * whose picture is gone. The base model supplies the ordinary cells; data steps in first, for
 * display text only, and passes on whatever it does not replace.
 */
#include "imagebank/storage/productfotosmodel.h"

#include "platform/dataset/dataset.h"

#include <optional>

namespace imagebank {

namespace {

// The picture of view row `rij` when it has left the photo book, the link
// finding no CODE; none for a picture that is there.
std::optional<int> VerdwenenBeeld(const platform::Dataset &koppelingen, int rij)
{
    if (!koppelingen.valueAt(rij, koppelingen.fieldByName(QStringLiteral("CODE")).index()).isNull())
        return std::nullopt;
    return koppelingen.valueAt(rij, koppelingen.fieldByName(QStringLiteral("BEELD")).index()).toInt();
}

} // namespace

// The order of these columns fixes the numbers tested in data: 0 is VOLGNR, 1 the code, 2 the
// description, 5 the file. Move one and data must change with it.
ProductFotosModel::ProductFotosModel(platform::Dataset *productBeelden, QObject *ouder)
    : KolomTitelModel(productBeelden,
                      {{QStringLiteral("VOLGNR"), QStringLiteral("n")},
                       {QStringLiteral("CODE"), QStringLiteral("Beeldcode")},
                       {QStringLiteral("BESCHRIJVING"), QStringLiteral("Beschrijving")},
                       {QStringLiteral("ACCOUNT"), QStringLiteral("Account")},
                       {QStringLiteral("STANDAARD"), QStringLiteral("Standaard in EAB")},
                       {QStringLiteral("Volledigebestandsnaam"), QStringLiteral("Volledigebestandsnaam")}},
                      ouder)
{
}

QVariant ProductFotosModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.column() >= 1 && index.column() <= 5) {
        if (const std::optional<int> beeld = VerdwenenBeeld(*dataset(), index.row())) {
            // For a link to picture 412 without a CODE, columns 1 and 5 give "?" and column 2
            // gives "beeldnummer niet gevonden: 412". Columns 3 and 4 fall through to the base
            // model.
            if (index.column() == 1 || index.column() == 5)
                return QStringLiteral("?");
            if (index.column() == 2)
                return QStringLiteral("beeldnummer niet gevonden: %1").arg(*beeld);
        }
    }
    return KolomTitelModel::data(index, role);
}

} // namespace imagebank
