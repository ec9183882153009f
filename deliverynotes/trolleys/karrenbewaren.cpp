/*
 * Replaces the stored trolleys and letters of one note with the layout the caller passes in. The
 * layout is worked out first, without the database; then one write block remembers the printed
 * letters, deletes the old rows, inserts trolleys before letters and links them by their new
 * numbers. Messages gathered during the block are shown after it, and the open datasets are
 * refreshed last.
 */
#include "deliverynotes/trolleys/karrenbewaren.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/database/sqlopdracht.h"

#include <QDateTime>
#include <QHash>

namespace deliverynotes {

void KarrenEnBrievenBewaren(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, int nota, const std::vector<KarKolom> &karren,
                            const std::vector<PartijRegel> &partijen, const BriefKeuze &keuze, bool a4)
{
    // The division is complete before any row is touched, so its warnings appear outside the write
    // block.
    const BrievenIndeling indeling = BrievenVanKarren(karren, partijen, keuze);
    for (const QString &waarschuwing : indeling.waarschuwingen)
        dlg.warning(waarschuwing);

    // What taking the letters' codes finds is told once the note's rows are free again.
    platform::UitgesteldeMeldingen meldingen(dlg);
    eab.versie().NotaSchrijven([&] {
        // This must be read before the deletes below, which remove the only rows it can come from.
        // Barcodes are trimmed here and again at the insert, so padding cannot break the match.
        QHash<QString, QVariant> afgedrukt; // barcode -> print date
        auto oud = platform::openQuery(dm.sqlConn(), QStringLiteral("select BARCODE, AFDRUKDATUM from BRIEVEN where EAB = ? and AFGEDRUKT = 'J'"), {nota});
        while (oud.next())
            afgedrukt.insert(oud.value(0).toString().trimmed(), oud.value(1));

        // The link rows go first: their deletes find them through the note's lots and trolleys,
        // and once KARREN is emptied the trolley links could no longer be found.
        platform::voerUit(dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_BRIEF where PARTIJ in (select NUMMER from EAB_PARTIJEN where EAB = ?)"), {nota});
        platform::voerUit(dm.sqlConn(), QStringLiteral("delete from EAB_KAR_BRIEF where KAR in (select NUMMER from KARREN where EAB = ?)"), {nota});
        platform::voerUit(dm.sqlConn(), QStringLiteral("delete from KARREN where EAB = ?"), {nota});
        platform::voerUit(dm.sqlConn(), QStringLiteral("delete from BRIEVEN where EAB = ?"), {nota});

        // Maps a trolley column to its new KARREN number. The letters below refer to trolleys by
        // column, so all trolleys must be inserted before the first letter.
        std::vector<int> karNummers(karren.size(), 0);
        for (const KarRegel &regel : indeling.karren) {
            const KarKolom &kar = karren[std::size_t(regel.kolom)];
            const int nummer = dm.NextNumber(QStringLiteral("KARREN"));
            karNummers[std::size_t(regel.kolom)] = nummer;
            // TEVERREKENEN becomes J only when the trolley is marked and also has a plate count; a
            // marked trolley with an empty count is stored as N with 0 plates.
            platform::voerUit(dm.sqlConn(), QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, KARNUMMER, AANTALPLATEN, AANTALFUSTEN, "
                                                   "TEVERREKENEN, TEVERREKENEN_PLATEN, RFID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {nummer, nota, regel.volgnummer, kar.soort.isNull() ? platform::nullTekst() : QVariant(QString(kar.soort)),
                       platform::getalOfNull(kar.karnummer), kar.platen, kar.fusten,
                       kar.teVerrekenen && kar.teVerrekenenPlaten ? QStringLiteral("J") : QStringLiteral("N"),
                       kar.teVerrekenenPlaten.value_or(0), platform::tekstOfNull(kar.rfid.trimmed())});
        }
        for (const BriefRegel &brief : indeling.brieven) {
            const int nummer = dm.NextNumber(QStringLiteral("BRIEVEN"));
            const QString barcode = brief.barcode.trimmed();
            // A letter counts as printed only if the same barcode was printed before; a letter
            // with a new code starts as N without a date.
            const bool wasAfgedrukt = afgedrukt.contains(barcode);
            platform::voerUit(dm.sqlConn(), QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT, AFDRUKDATUM, BRIEFSOORT) values (?, ?, ?, ?, ?, ?)"),
                      {nummer, nota, barcode, wasAfgedrukt ? QStringLiteral("J") : QStringLiteral("N"),
                       wasAfgedrukt ? afgedrukt.value(barcode) : platform::nullDatum(), brief.soort});
            eab.karren().KoppelKarBrief(karNummers[std::size_t(brief.kolom)], nummer);
            for (const int partij : brief.partijen)
                eab.karren().KoppelPartijBrief(partij, nummer);
        }
        eab.barcodes().BarcodesInnemen(meldingen, nota, a4);
    });
    // An exception from the write block skips both the messages and the refresh.
    meldingen.vertel();
    for (platform::Dataset *ds : {eab.cdsKarren, eab.cdsBrieven, eab.cdsPartij_Brief})
        if (ds->active())
            ds->refresh();
}

} // namespace deliverynotes
