// The overview's current note as values, for the windows that show the
// overview as their own grid; the overview and a note's results read again,
// followed and moved for the main window's list.
#include "deliverynotes/notes/dmeaboverzicht.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"

#include <QVariantList>

namespace deliverynotes {

namespace {

// A change of the grower's not written yet.
bool onbewaard(const platform::Dataset &lijst)
{
    return lijst.editing() || lijst.changeCount() > 0;
}

// `lijst` read again when it is open; false when it waits for such a change.
bool verversen(platform::Dataset &lijst)
{
    if (!lijst.active())
        return true;
    if (onbewaard(lijst))
        return false;
    lijst.refresh();
    return true;
}

} // namespace

bool EABOverzicht::NotasVerversen()
{
    return verversen(*cdsEABInfo);
}

// Only the notes named: a save in the editor reads its own note, not the list.
bool EABOverzicht::NotasVerversen(const QList<int> &notas)
{
    if (!cdsEABInfo->active())
        return true;
    if (onbewaard(*cdsEABInfo))
        return false;
    QVariantList sleutels;
    for (int nota : notas)
        sleutels << nota;
    cdsEABInfo->refreshRows(sleutels);
    return true;
}

bool EABOverzicht::OpbrengstenVerversen()
{
    // Each list is read that can be; one waiting does not stop the other.
    const bool partijen = verversen(*cdsEAB_PTYVWD_Info);
    const bool transacties = verversen(*cdsEAB_Transacties_info);
    return partijen && transacties;
}

bool EABOverzicht::HeeftOpbrengsten() const
{
    return !cdsEAB_PTYVWD_Info->isEmpty();
}

platform::DatasetModel *EABOverzicht::OpbrengstModel(Opbrengstlijst lijst, QObject *ouder) const
{
    return new platform::DatasetModel(lijst == Opbrengstlijst::Partijen ? cdsEAB_PTYVWD_Info : cdsEAB_Transacties_info, ouder);
}

void EABOverzicht::VolgInlezen(QObject *ontvanger, const std::function<void()> &fn) const
{
    QObject::connect(cdsEABInfo, &platform::Dataset::rowsReset, ontvanger, fn);
}

bool EABOverzicht::ZoekNota(int eab)
{
    return cdsEABInfo->locate(QStringLiteral("NUMMER"), eab);
}

int EABOverzicht::HuidigeRij() const
{
    return cdsEABInfo->recNo();
}

void EABOverzicht::NaarRij(int rij)
{
    if (cdsEABInfo->recordCount() >= rij)
        cdsEABInfo->setRecNo(rij);
}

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
