// The settings module: version numbers, the grower's own numbers and the
// grower record look-up.
#include "core/database/dmalg.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "core/maintenance/programmaversie.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QDir>

namespace core {

namespace {

// The auction of a grower row's VEILINGCODE, the reverse of
// VeilingToNAWVeilingcode; Onbepaald for a code no auction has.
TVeiling veilingVanNAWVeilingcode(const QString &code)
{
    for (TVeiling veiling : {TVeiling::Aalsmeer, TVeiling::FloraHolland, TVeiling::Plantion, TVeiling::Ai2}) {
        if (VeilingToNAWVeilingcode(veiling).waarde == code)
            return veiling;
    }
    return TVeiling::Onbepaald;
}

} // namespace

TDMAlg::TDMAlg(TDM &dm)
    : DSALgInst(dm.cdsAlginst)
    , m_dm(dm)
{
}

void TDMAlg::DataModuleCreate(Updatevenster &venster, platform::Dialogs &dialogs)
{
    try {
        UpdateCheck(venster, dialogs);
    } catch (const std::exception &fout) {
        // A missing or unreadable version file never stops the start; the
        // check is tried again at the next start.
        platform::Log::warning(platform::LogChannel::Ftp, QStringLiteral("Update check mislukt: ") + QString::fromUtf8(fout.what()));
    }
    QDir::setCurrent(ProgrammaMap);
    // One transaction for the reads: one of its own per statement costs the
    // engine two forced page writes. Nothing is written in it; it is rolled
    // back as it ends.
    const platform::TransactionScope lezen(m_dm.verbinding());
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
                        Get_FileVersie()},
                       venster, dialogs);
}

QString TDMAlg::Get_Versie()
{
    return Get_VersieTekst();
}

QString TDMAlg::Get_ProgrammaID()
{
    return QStringLiteral("QXP") + QString::number(Get_BuildNummer());
}

int TDMAlg::ZoekNAWNummer(const QString &kwekernummer, TVeiling veiling)
{
    if (!ZoekNAWRij(m_dm, kwekernummer, VeilingToNAWVeilingcode(veiling).waarde))
        return 0;
    return m_dm.cdsNAW->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void TDMAlg::VulEigenKwekernummers()
{
    EigenKwekernummers.clear();
    for (const QSqlRecord &rij :
         platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select KWEKER, VEILINGCODE from NAW where KWEKER is not null order by NUMMER"))) {
        const EigenKwekernummer eigen{rij.value(0).toString(), veilingVanNAWVeilingcode(rij.value(1).toString())};
        if (eigen.veiling != TVeiling::Onbepaald && !EigenKwekernummers.contains(eigen))
            EigenKwekernummers.append(eigen);
    }
}

} // namespace core
