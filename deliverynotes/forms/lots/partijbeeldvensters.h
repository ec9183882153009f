#pragma once
// The image-bank windows on a lot of the current note of the delivery-note
// module: "Beelden bij Partij" and new pictures for a lot. The delivery notes
// hand them to the image bank's installer.
#include "deliverynotes/modules.h"
#include "imagebank/forms/images/frmnieuwbeeld.h"
#include "imagebank/forms/partijvensters.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace deliverynotes {

class TDM_EAB;

// The line of lot `partij` of the current note of `eab` as a new picture
// takes it over (the lot becomes the current one); none when there is no such lot.
std::optional<imagebank::Partijregel> PartijregelVanPartij(TDM_EAB &eab, int partij);

class Partijbeeldvensters final : public QObject, public imagebank::Partijvensters {
public:
    explicit Partijbeeldvensters(const Modules &modules, QObject *parent = nullptr)
        : QObject(parent)
        , m_modules(modules)
    {
    }

    void BeeldenPerPartij(QWidget *eigenaar, int partij, int account) override;
    void NieuweBeeldenBijPartij(QWidget *eigenaar, int partij) override;

    // The file choice of new pictures; tests put their own in its place.
    std::function<QStringList(QWidget *ouder, const QString &map)> kiesBestanden;

private:
    const Modules m_modules; // handed on to the windows it opens
};

} // namespace deliverynotes
