/*
 * Links stored acknowledgements to delivery notes and derives the status of each note from them.
 * KoppelAperaksAanEABs first resets the status of all notes, then goes through the
 * acknowledgements by date and lets EABVanAperak find the note for each. The result therefore
 * depends on that order, and a later acknowledgement overwrites the status set by an earlier one.
 */
#include "deliverynotes/sending/aperakkoppeling.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/database/sqlopdracht.h"

#include <vector>

namespace deliverynotes {

int EABVanAperak(core::TDM &dm, const QString &bronDocumentId, const QString &partij, const QDateTime &datum)
{
    const QString document = bronDocumentId.trimmed();
    // When several notes carry the same id the highest number wins. Without a match max gives
    // null, which toInt turns into 0, and the search goes on by barcode.
    if (!document.isEmpty()) {
        // Bound as a text of its own length: an id longer than the column
        // finds no note instead of failing on the column's width.
        const int eab = platform::leesWaarde(dm.sqlConn(), QStringLiteral("select max(NUMMER) from EAB where DOCUMENT_ID = cast(? as varchar(%1))")
                                                 .arg(document.size()),
                                             {document})
                            .toInt();
        if (eab > 0)
            return eab;
    }
    const QString barcode = partij.trimmed();
    if (barcode.isEmpty())
        return 0;
    int eab = dm.resultaten().Get_EABVanBarcode(barcode, core::TVeiling::FloraHolland, datum);
    if (eab < 1)
        eab = dm.resultaten().Get_EABVanBarcode(barcode, core::TVeiling::Aalsmeer, datum);
    // Any result below 1 becomes 0, the single value for "no note" on which the linking relies.
    return eab > 0 ? eab : 0;
}

int AperakStatus(const QString &berichttype, int ernst)
{
    if (ernst >= 0)
        return ernst;
    return berichttype == QStringLiteral("962") ? core::APERAKSTATUS_BEVESTIGD : core::APERAKSTATUS_WAARSCHUWING1;
}

namespace {

// The rows are filled by position, so the order of these fields must match the columns of the
// select in alleAperaks.
struct Aperak {
    int nummer = 0;
    QString bronDocumentId;
    QString partij;
    int eab = 0;
    int status = 0;
    QDateTime datum; // the acknowledged note's date, else the acknowledgement's
};

// Reads all rows into memory before the first update of APERAK; NUMMER settles the order within
// one date.
std::vector<Aperak> alleAperaks(core::TDM &dm)
{
    std::vector<Aperak> aperaks;
    for (const QSqlRecord &r : platform::leesRijen(dm.sqlConn(), QStringLiteral(
             "select A.NUMMER, A.BRON_DOCUMENT_ID, A.PARTIJ, A.EAB, "
             "A.STATUS, "
             "coalesce(A.BRON_DATUM, A.DATUM) "
             "from APERAK A order by A.DATUM, A.NUMMER")))
        aperaks.push_back({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toInt(), r.value(4).toInt(),
                           r.value(5).toDateTime()});
    return aperaks;
}

} // namespace

void KoppelAperaksAanEABs(core::TDM &dm)
{
    // Every sent note's status is set again: the note lists read everything.
    InEenTransactie(dm.sqlConn(), [&dm] {
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set APERAK_STATUS = ? where VERZONDEN is not null"), {core::APERAKSTATUS_NIETONTVANGEN});
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set APERAK_STATUS = null where VERZONDEN is null"));
        platform::SqlOpdracht koppel(dm.sqlConn(), QStringLiteral("update APERAK set EAB = ? where NUMMER = ?"));
        platform::SqlOpdracht status(dm.sqlConn(), QStringLiteral("update EAB set APERAK_STATUS = ? where NUMMER = ?"));
        // Oldest first, so that the newest acknowledgement of a note is written last.
        for (const Aperak &aperak : alleAperaks(dm)) {
            const int eab = EABVanAperak(dm, aperak.bronDocumentId, aperak.partij, aperak.datum);
            // A null link was read as 0, so an acknowledgement that still has no note causes no
            // update. The status below is written even for an unchanged link, because the reset
            // above has wiped it.
            if (eab != aperak.eab)
                koppel.voerUit({platform::getalOfNull(eab), aperak.nummer});
            if (eab > 0)
                status.voerUit({aperak.status, eab});
        }
    });
}

} // namespace deliverynotes
