// The grower list as its management window edits it (see nawbewerking.h).
#include "core/auctions/nawbewerking.h"

#include "core/auctions/nawbeheer.h"
#include "core/settings/geheimen.h"
#include "platform/dataset/datasetmodel.h"

namespace core {

void NAWBewerking::Openen()
{
    platform::Dataset *naw = m_dm.cdsNAW;
    if (naw->active())
        m_dm.DatasetVerversen(naw);
    else
        naw->open();
    // Before a list is made: it shows the visible fields under their titles.
    NAWTitels(*naw);
    // The secrets are stored encrypted; one this workstation cannot read
    // shows as an empty field, never in its stored form.
    for (const char *kolom : {"CLIENT_SECRET", "API_KEY"})
        naw->fieldByName(QString::fromLatin1(kolom)).onGetText = [](const platform::Field &, QString &tekst) { tekst = Leesbaar(tekst); };
}

platform::DatasetModel *NAWBewerking::Model(QObject *ouder) const
{
    return new platform::DatasetModel(m_dm.cdsNAW, ouder);
}

bool NAWBewerking::Leeg() const
{
    return m_dm.cdsNAW->isEmpty();
}

void NAWBewerking::Toevoegen()
{
    NAWToevoegen(m_dm);
}

void NAWBewerking::Verwijderen()
{
    m_dm.cdsNAW->del();
}

void NAWBewerking::Verversen()
{
    TDM::DatasetVerversen(m_dm.cdsNAW);
}

bool NAWBewerking::InBewerking() const
{
    return m_dm.cdsNAW->editing();
}

QString NAWBewerking::Onvolledig() const
{
    return NAWOnvolledig(*m_dm.cdsNAW);
}

void NAWBewerking::Posten()
{
    m_dm.cdsNAW->post();
}

void NAWBewerking::Annuleren()
{
    m_dm.cdsNAW->cancel();
}

bool NAWBewerking::Onbewaard() const
{
    return m_dm.cdsNAW->changeCount() > 0;
}

std::optional<Bewaarfout> NAWBewerking::OnbewaardSchrijven()
{
    return BewaarWijzigingen(*m_dm.cdsNAW);
}

void NAWBewerking::OnbewaardVergeten()
{
    m_dm.cdsNAW->cancelUpdates();
    TDM::DatasetVerversen(m_dm.cdsNAW);
}

} // namespace core
