// A lot of the current note and the filter on its pictures as values, for
// the picture windows; the current note and lot as the editor's windows keep
// them: the header's and the lot's edit posted, the lot list's row, and one
// lot's own sort codes and pictures shown.
#include "deliverynotes/notes/dmeab.h"

#include "platform/dataset/dataset.h"

namespace deliverynotes {

std::optional<TDM_EAB::PartijRij> TDM_EAB::NaarPartij(int partij)
{
    if (!cdsPartijen->locate(QStringLiteral("NUMMER"), partij))
        return std::nullopt;
    return HuidigePartij();
}

std::optional<TDM_EAB::PartijRij> TDM_EAB::HuidigePartij() const
{
    if (!cdsPartijen->active() || cdsPartijen->isEmpty())
        return std::nullopt;
    return PartijRij{cdsPartijen->text("VOLGLETTER"), cdsPartijen->integer("PRODUCTNUMMER"),
                     cdsPartijen->text("PRODUCTCODE"), cdsPartijen->text("OMSCHRIJVING")};
}

TDM_EAB::BeeldenFilter TDM_EAB::PartijBeeldenFilter() const
{
    return {cdsPartij_Beelden->filter(), cdsPartij_Beelden->filtered()};
}

void TDM_EAB::PartijBeeldenFilterHerstellen(const BeeldenFilter &filter)
{
    cdsPartij_Beelden->setFilter(filter.filter);
    cdsPartij_Beelden->setFiltered(filter.gefilterd);
}

namespace {

// Only the rows of lot `partij`, or of every lot for nullopt.
void partijFilter(platform::Dataset &ds, std::optional<int> partij)
{
    if (partij) {
        ds.setFilter(QStringLiteral("PARTIJ=") + QString::number(*partij));
        ds.setFiltered(true);
    } else {
        ds.setFiltered(false);
    }
}

} // namespace

bool TDM_EAB::NotaOpen() const
{
    return cdsEAB->active();
}

void TDM_EAB::NotaPosten()
{
    cdsEAB->post();
}

int TDM_EAB::HuidigePartijRij() const
{
    return cdsPartijen->currentViewRow();
}

void TDM_EAB::NaarPartijRij(int rij)
{
    if (rij >= 0 && rij < cdsPartijen->viewRowCount())
        cdsPartijen->gotoViewRow(rij);
}

void TDM_EAB::PartijPosten()
{
    if (cdsPartijen->state() != platform::DatasetState::Browse)
        cdsPartijen->post();
}

void TDM_EAB::VolgHuidigePartij(QObject *ontvanger, const std::function<void()> &fn)
{
    QObject::connect(cdsPartijen, &platform::Dataset::recordChanged, ontvanger, fn);
}

void TDM_EAB::PartijDetailsTonen(int partij)
{
    cdsPartij_Sorteerkoden->setIndexFieldNames(QStringLiteral("PARTIJ;VOLGNUMMER"));
    partijFilter(*cdsPartij_Sorteerkoden, partij);
    partijFilter(*cdsPartij_Beelden, partij);
}

void TDM_EAB::PartijDetailsSluiten()
{
    partijFilter(*cdsPartij_Sorteerkoden, std::nullopt);
    partijFilter(*cdsPartij_Beelden, std::nullopt);
}

void TDM_EAB::PartijSorteerkodenTonen(int partij)
{
    partijFilter(*cdsPartij_Sorteerkoden, partij);
}

void TDM_EAB::PartijSorteerkodenSluiten()
{
    partijFilter(*cdsPartij_Sorteerkoden, std::nullopt);
    cdsPartij_Sorteerkoden->refresh();
}

void TDM_EAB::PartijBeeldenVerversen()
{
    cdsPartij_Beelden->refresh();
}

} // namespace deliverynotes
