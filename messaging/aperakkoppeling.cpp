/*
 * Links stored acknowledgements to delivery notes and writes the outcome on those notes.
 * KoppelAperaks resets the note statuses, reads the acknowledgement rows into memory and passes
 * the source document id and lot of each to ZoekEABVanAperak. The note number it returns, or 0,
 * decides both the link on the acknowledgement and the status on the note. The reset must come
 * before the loop, or it would wipe the statuses just written.
 */
#include "messaging/aperakkoppeling.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "platform/logging.h"

#include <QSqlQuery>

#include <vector>

namespace messaging {

using core::TVeiling;

namespace {

int zoekBarcode(const QString &barcode)
{
    // A blank text ends here with 0, so no barcode query runs on it.
    if (barcode.trimmed().isEmpty())
        return 0;
    for (const TVeiling vorm : {TVeiling::FloraHolland, TVeiling::Aalsmeer}) {
        const int eab = core::DM->Get_EABVanBarcode(barcode, vorm);
        if (eab > 0)
            return eab;
    }
    return 0;
}

} // namespace

int ZoekEABVanAperak(const QString &bronDocumentId, const QString &partij)
{
    try {
        int eab = core::DM->Get_IntValue(QStringLiteral("select nummer from EAB where EAB.Document_ID = %1 ")
                                             .arg(core::StrToSQL(bronDocumentId)));
        // The document id is itself tried as a barcode before the lot is.
        if (eab <= 0)
            eab = zoekBarcode(bronDocumentId);
        if (eab <= 0)
            eab = zoekBarcode(partij);
        return eab > 0 ? eab : 0;
    } catch (const std::exception &fout) {
        platform::Log::warning(platform::LogChannel::Edi, QStringLiteral("EAB van aperak niet bepaald: ")
                                                              + QString::fromUtf8(fout.what()));
        return 0;
    }
}

void KoppelAperaks()
{
    core::TDM &dm = *core::DM;
    // The loop below sets a status just for notes it finds, so a note without a matching
    // acknowledgement keeps this value.
    dm.ExecSQL(QStringLiteral("update EAB set aperak_Status = %1 where VERZONDEN IS NOT NULL ")
                   .arg(core::APERAKSTATUS_NIETONTVANGEN));
    dm.ExecSQL(QStringLiteral("update EAB set aperak_Status = NULL where VERZONDEN IS NULL "));

    struct Aperak {
        int nummer;
        int eab;
        int fouttype;
        QString bron;
        QString partij;
    };
    // The rows are collected first, so that the updates in the loop do not run while the query is
    // still being read.
    std::vector<Aperak> aperaks;
    QSqlQuery q(dm.sqlConn());
    q.setForwardOnly(true);
    // The order matters when two acknowledgements answer one note: the one with the higher NUMMER
    // is written last and its error type stays.
    q.exec(QStringLiteral("select A.NUMMER, A.EAB, A.BRON_DOCUMENT_ID, A.PARTIJ, "
                          "(select coalesce(max(F.FOUTTYPE), 0) from APERAK_FOUTREGELS F where F.APERAK = A.NUMMER) "
                          "from APERAK A order by A.NUMMER"));
    while (q.next())
        aperaks.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(4).toInt(), q.value(2).toString(),
                           q.value(3).toString()});

    for (const Aperak &a : aperaks) {
        const int eab = ZoekEABVanAperak(a.bron, a.partij);
        // The link is written only when it changes; a NULL in A.EAB was read as 0.
        if (eab > 0 && eab != a.eab)
            dm.ExecSQL(QStringLiteral("update aperak set EAB=%1 where nummer=%2").arg(eab).arg(a.nummer));
        else if (eab <= 0 && a.eab != 0)
            dm.ExecSQL(QStringLiteral("update aperak set EAB= NULL where nummer=%1").arg(a.nummer));
        // This runs for an unchanged link too, because the reset above cleared the status.
        if (eab > 0)
            dm.ExecSQL(QStringLiteral("update EAB set APERAK_STATUS = %1 where nummer = %2").arg(a.fouttype).arg(eab));
    }
}

} // namespace messaging
