/*
 * Finds the note an acknowledgement answers, and rebuilds the links and statuses from the stored
 * acknowledgements. The rebuild first resets the status of the notes, then goes through the
 * acknowledgements from old to new and overwrites as it goes, so it does not depend on what an
 * earlier run left behind. The acknowledgements are read into memory before the loop updates their
 * table.
 */
#include "deliverynotes/aperakkoppeling.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "deliverynotes/transactie.h"
#include "platform/abort.h"
#include "platform/logging.h"

#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace deliverynotes {

using core::DM;
using core::IntToSQL;

int EABVanAperak(const QString &bronDocumentId, const QString &partij, const QDateTime &datum)
{
    try {
        const QString document = bronDocumentId.trimmed();
        if (!document.isEmpty()) {
            // When several notes share the document id, the highest number wins. Without a
            // positive number the search goes on with the lot reference.
            const int eab = DM->Get_IntValue(QStringLiteral("select max(NUMMER) from EAB where DOCUMENT_ID = %1")
                                                 .arg(core::StrToSQL(document)));
            if (eab > 0)
                return eab;
        }
        const QString barcode = partij.trimmed();
        if (barcode.isEmpty())
            return 0;
        int eab = DM->Get_EABVanBarcode(barcode, core::TVeiling::FloraHolland, datum);
        if (eab < 1)
            eab = DM->Get_EABVanBarcode(barcode, core::TVeiling::Aalsmeer, datum);
        // Turns a negative answer of the look-up into 0, so callers have one value for "no note".
        return eab > 0 ? eab : 0;
    } catch (const std::exception &fout) {
        platform::Log::warning(platform::LogChannel::DeliveryNoteData,
                               QStringLiteral("EAB van Aperak niet gevonden: ") + QString::fromUtf8(fout.what()));
        return 0;
    }
}

namespace {

struct Aperak {
    int nummer = 0;
    QString bronDocumentId;
    QString partij;
    int eab = 0;
    int foutType = 0;
    QDateTime datum; // the acknowledged note's date, else the acknowledgement's
};

std::vector<Aperak> alleAperaks()
{
    QSqlQuery q(DM->sqlConn());
    q.setForwardOnly(true);
    // An acknowledgement without error lines gets error type 0 through the coalesce. The order by
    // carries the rule that the newest one decides: the caller writes in this order.
    const QString sql = QStringLiteral(
        "select A.NUMMER, A.BRON_DOCUMENT_ID, A.PARTIJ, A.EAB, "
        "(select coalesce(max(F.FOUTTYPE), 0) from APERAK_FOUTREGELS F where F.APERAK = A.NUMMER), "
        "coalesce(A.BRON_DATUM, A.DATUM) "
        "from APERAK A order by A.DATUM, A.NUMMER");
    if (!q.exec(sql)) {
        platform::Log::error(platform::LogChannel::Sql, sql + QStringLiteral(" : ") + q.lastError().text());
        platform::abortSilently();
    }
    std::vector<Aperak> aperaks;
    while (q.next())
        aperaks.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                           q.value(4).toInt(), q.value(5).toDateTime()});
    return aperaks;
}

} // namespace

void KoppelAperaksAanEABs()
{
    InEenTransactie([] {
        // The reset has to come before the loop; after it, it would wipe the statuses just
        // written.
        DM->ExecSQL(QStringLiteral("update EAB set APERAK_STATUS = %1 where VERZONDEN is not null").arg(core::APERAKSTATUS_NIETONTVANGEN));
        DM->ExecSQL(QStringLiteral("update EAB set APERAK_STATUS = null where VERZONDEN is null"));
        // Oldest first, so that the newest acknowledgement of a note is written last.
        for (const Aperak &aperak : alleAperaks()) {
            const int eab = EABVanAperak(aperak.bronDocumentId, aperak.partij, aperak.datum);
            // An empty APERAK.EAB was read as 0, the same value as "no note found", so an
            // acknowledgement that stays unlinked needs no update.
            if (eab != aperak.eab) {
                DM->ExecSQL(QStringLiteral("update APERAK set EAB = %1 where NUMMER = %2")
                                .arg(eab > 0 ? IntToSQL(eab) : QStringLiteral("null"), IntToSQL(aperak.nummer)));
            }
            // Written even when the link did not change, since the reset above cleared the status.
            // If a note has an acknowledgement with error type 2 and a newer one with 0, it ends
            // at 0.
            if (eab > 0)
                DM->ExecSQL(QStringLiteral("update EAB set APERAK_STATUS = %1 where NUMMER = %2")
                                .arg(IntToSQL(aperak.foutType), IntToSQL(eab)));
        }
    });
}

} // namespace deliverynotes
