// A lot of the current note and the filter on its pictures as values, for
// the picture windows.
#include "deliverynotes/notes/dmeab.h"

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

} // namespace deliverynotes
