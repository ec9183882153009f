// The settings module: version numbers, the grower's own numbers and the
// grower record look-up.
#include "core/database/dmalg.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "core/maintenance/programmaversie.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QCoreApplication>
#include <QDir>

namespace core {

quint16 VersieMajor = 0;
quint16 VersieMinor = 0;
quint16 VersieRelease = 0;
quint16 VersieBuild = 0;

namespace {

// The auction of a grower row's VEILINGCODE, the reverse of
// VeilingToNAWVeilingcode; Onbepaald for a code no auction has.
TVeiling veilingVanNAWVeilingcode(const QString &code)
{
    for (TVeiling veiling : {TVeiling::Aalsmeer, TVeiling::FloraHolland, TVeiling::Plantion, TVeiling::Ai2}) {
        if (VeilingToNAWVeilingcode(veiling, {}) == code)
            return veiling;
    }
    return TVeiling::Onbepaald;
}

} // namespace

void LeesProgrammaVersie()
{
    if (QCoreApplication::applicationVersion().isEmpty())
        return;
    const TFileVersie versie = Get_FileVersie();
    VersieMajor = quint16(versie.Major);
    VersieMinor = quint16(versie.Minor);
    VersieRelease = quint16(versie.Release);
    VersieBuild = quint16(versie.Build);
}

TDMAlg::TDMAlg(TDM &dm)
    : DSALgInst(dm.cdsAlginst)
    , m_dm(dm)
{
}

void TDMAlg::DataModuleCreate(Updatevenster &venster, platform::Dialogs &dialogs)
{
    LeesProgrammaVersie();
    try {
        UpdateCheck(venster, dialogs);
    } catch (const std::exception &fout) {
        // A missing or unreadable version file never stops the start; the
        // check is tried again at the next start.
        platform::Log::warning(platform::LogChannel::Ftp, QStringLiteral("Update check mislukt: ") + QString::fromUtf8(fout.what()));
    }
    QDir::setCurrent(ProgrammaMap);
    platform::Dataset *naw = m_dm.cdsNAW;
    if (naw->active())
        naw->refresh();
    else
        naw->open();
    VulEigenKwekernummers();
}

void TDMAlg::UpdateCheck(Updatevenster &venster, platform::Dialogs &dialogs)
{
    ControleerOpUpdate(Update,
                       {m_dm.cdsAlginst->fieldByName(QStringLiteral("CHECK_VERSIE")).asInteger(),
                        {VersieMajor, VersieMinor, VersieRelease, VersieBuild}},
                       venster, dialogs);
}

QString TDMAlg::Get_Versie()
{
    LeesProgrammaVersie();
    return QStringLiteral("%1.%2.%3.%4").arg(VersieMajor).arg(VersieMinor).arg(VersieRelease).arg(VersieBuild);
}

QString TDMAlg::Get_ProgrammaID()
{
    LeesProgrammaVersie();
    return QStringLiteral("QXP") + QString::number(VersieBuild);
}

int TDMAlg::ZoekNAWNummer(const QString &kwekernummer, TVeiling veiling)
{
    if (!ZoekNAWRij(m_dm, kwekernummer, VeilingToNAWVeilingcode(veiling, {})))
        return 0;
    return m_dm.cdsNAW->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TDMAlg::VulEigenKwekernummers()
{
    EigenKwekernummers.clear();
    for (const QSqlRecord &rij :
         platform::leesRijen(QStringLiteral("select KWEKER, VEILINGCODE from NAW where KWEKER is not null order by NUMMER"))) {
        const EigenKwekernummer eigen{rij.value(0).toString(), veilingVanNAWVeilingcode(rij.value(1).toString())};
        if (eigen.veiling != TVeiling::Onbepaald && !EigenKwekernummers.contains(eigen))
            EigenKwekernummers.append(eigen);
    }
}

} // namespace core
