// The overview's current note as values, for the windows that show the
// overview as their own grid.
#include "deliverynotes/notes/dmeaboverzicht.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"

namespace deliverynotes {

std::optional<int> EABOverzicht::HuidigeNota() const
{
    if (!cdsEABInfo->active() || cdsEABInfo->isEmpty())
        return std::nullopt;
    return cdsEABInfo->integer("NUMMER");
}

QByteArray EABOverzicht::HuidigBericht() const
{
    if (!cdsEABInfo->active() || cdsEABInfo->isEmpty())
        return {};
    const platform::Field &bericht = cdsEABInfo->field("BERICHT");
    if (bericht.isNull())
        return {};
    const QVariant waarde = bericht.value();
    return waarde.typeId() == QMetaType::QByteArray ? waarde.toByteArray() : waarde.toString().toLatin1();
}

platform::DatasetModel *EABOverzicht::NotaModel(QObject *ouder) const
{
    return new platform::DatasetModel(cdsEABInfo, ouder);
}

void EABOverzicht::NaarNota(NotaStap stap)
{
    switch (stap) {
    case NotaStap::Eerste:
        cdsEABInfo->first();
        break;
    case NotaStap::TienTerug:
        cdsEABInfo->moveBy(-10);
        break;
    case NotaStap::Vorige:
        cdsEABInfo->prior();
        break;
    case NotaStap::Volgende:
        cdsEABInfo->next();
        break;
    case NotaStap::TienVerder:
        cdsEABInfo->moveBy(10);
        break;
    case NotaStap::Laatste:
        cdsEABInfo->last();
        break;
    }
}

} // namespace deliverynotes
