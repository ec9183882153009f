// TDM_EAB: a copy of a note for a new delivery, and the deletion note that
// carries the deletion message of an earlier note.
#include "deliverynotes/dmeab.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "core/veildagen.h"
#include "deliverynotes/transactie.h"
#include "platform/sqlopdracht.h"


namespace deliverynotes {

using core::DM;
using core::IntToSQL;

namespace {

// The note columns a copy takes over unchanged: the delivery data, GP, both
// carriers and the locations. The message function is not among them: a
// copy is a new delivery, whatever the source became (invalid, deleted).
const QString gekopieerdeEABKolommen = QStringLiteral(
    "EMAILADRES, TEST, AANVOERTYPE, HANDGESCHREVEN, BERICHTTYPE, VEILING, VESTIGING, EINDVESTIGING, PRODUCTSOORT, "
    "AANTAL_PARTIJEN, EAB_BERICHT, KWEKERNUMMER, CONTROLEGETAL, BRIEVEN_OP_KAR, ZELFKEUR, ZELFBESTELD, FUSTENTOTAAL, SCHOON, "
    "OPSTELBLOK, EAN_KOPER, EAN_AFLEVERLOCATIE, EAN_EINDLOCATIE, EAN_TUSSENLOCATIE, EAN_TRANSPORTEUR, "
    "EAN_VERVOLGTRANSPORTEUR, TRANSPORTMIDDEL, KOPER_NUMMER, KOPER_NAAM, EXTERNELOCATIE, VERREKENING_RELEVANT, "
    "TEVERREKENEN_KARREN, TEVERREKENEN_PLATEN, IEDERE_KAR_EEN_BRIEF, DC_AFREKENNUMMER, DC_AFREKENNAAM, AANTALKARREN, "
    "AANTALPLATEN, BDO, MONSTERKAR_VOOR_KLOK, INGELEVERDEBRIEF, SNYBLOEMEN, GP, TRANSPORTMIDDEL_MONSTERKAR, "
    "TEKST_AFLEVERLOCATIE, AFLEVERLOCATIE_NUMMER, LOCATIE, LOCATIETYPE, LOCATIE_NADERE_AANDUIDING");

// Every lot column but the key, the note and the letter code: the copy's
// lots draw fresh letter codes when the copy is opened and made.
const QString gekopieerdePartijKolommen = QStringLiteral(
    "VOLGNUMMER, AANTAL_KARREN, PRODUCTCODE, PRODUCTNUMMER, OMSCHRIJVING, OMSCHRIJVING2, FUST_CODE, FUST_INHOUD, "
    "FUST_AANTAL, FUST_NUMMER, AANTAL_STUKS, SK1, SK2, SK3, SK4, SK1_WAARDE, SK2_WAARDE, SK3_WAARDE, SK4_WAARDE, KK1, KK2, "
    "POS1, POS2, POS3, SERVICECODE, INFOCODE, KWALITEIT, STUKS_PER_BOS, OPMERKING, PRIJS, ITEM, INTERN_ORDERNUMMER, "
    "BBORDERNUMMER, KOPERORDERNUMMER, NIEUWEBRIEF, FUSTVERREKENING_VERKOPERNUMMER, BELADING, KARDEEL, "
    "AANBODSID, ARTIKEL_EAN_BARCODE, ARTIKELNR_KOPER, ARTIKELNR_VERKOPER, ARTIKELNR_EINDKLANT, "
    "PLANTENPASPOORT, EIGEN_PRODUCTOMSCHRIJVING, PRIJS_KLOK_VOORVERKOOP, PRIJS_KLOK_DOORDRAAI, PRIJS_KLOK_RETOUR, "
    "FISCAALVERTEGENWOORDIGER, LEVERINGSVOORWAARDEN, LEVERINGSVOORWAARDENSOORT, LEVERINGSVOORWAARDENLOCATIE, "
    "LEVERINGSVOORWAARDENLAND");

// Reads the whole list before returning, so the loops that insert into the same table afterwards
// do not walk over their own new rows.
QList<int> nummers(const QString &sql)
{
    QList<int> uit;
    for (const QSqlRecord &r : platform::leesRijen(sql))
        uit << r.value(0).toInt();
    return uit;
}

} // namespace

// Copies in SQL from row to row: first the note, then each lot with its pictures and sort codes,
// then the trolleys. Letters and their links are not copied, so the copy starts without them. The
// result is the number of the new note.
int TDM_EAB::KopieerEAB(int eab)
{
    // The source must be open before the lines below, because the delivery time is read from
    // cdsEAB.
    OpenEAB(eab);
    const QDate vandaag = QDate::currentDate();
    const QDate veildag = core::Get_VolgendeVeildag(true, vandaag);
    // The delivery day moves, its time of day stays.
    const QDateTime bron = cdsEAB->fieldByName(QStringLiteral("AANVOERDATUM")).asDateTime();
    // A source delivered at 14:30 gives the new delivery day at 14:30; a source without a valid
    // date gives midnight.
    const QDateTime aanvoer(core::Get_Leverdatum(IsConnect(), vandaag), bron.isValid() ? bron.time() : QTime(0, 0));

    const int nieuw = DM->NextNumber(QStringLiteral("EAB"));
    const QString n = IntToSQL(eab);
    // Note, lots and trolleys are written in one transaction: a failure halfway must not leave a
    // note with part of its lots.
    InEenTransactie([&] {
        // The shared column list fills %1 in both the insert and the select, which keeps names and
        // values lined up. A column may stand either in that list or among the fixed ones in
        // front, not in both, or the insert would name it twice. The fixed values make the copy
        // unprinted ('N') and give it SOORT '9' and APERAK_STATUS -1.
        const QString sql = QStringLiteral("insert into EAB (NUMMER, SOORT, AANGEMAAKT, AFGEDRUKT, APERAK_STATUS, VEILDATUM, AANVOERDATUM, %1) "
                                           "select %2, '9', %3, 'N', -1, %4, %5, %1 from EAB where NUMMER = %6")
                                .arg(gekopieerdeEABKolommen, IntToSQL(nieuw), core::DatumToSQL(vandaag), core::DatumToSQL(veildag),
                                     core::DatumTijdToSQL(aanvoer), n);
        DM->ExecSQL(sql); // logged there

        // Lots are copied in their order on the note, so their new numbers are drawn in that order
        // too; NUMMER settles equal sequence numbers.
        const QList<int> partijen = nummers(QStringLiteral("select NUMMER from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER, NUMMER").arg(n));
        for (const int partij : partijen) {
            // The number is drawn before the insert because the picture and sort code rows below
            // need it as their PARTIJ.
            const QString nieuwePartij = IntToSQL(DM->NextNumber(QStringLiteral("EAB_PARTIJEN")));
            const QString oud = IntToSQL(partij);
            DM->ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, %1) select %2, %3, %1 from EAB_PARTIJEN where NUMMER = %4")
                            .arg(gekopieerdePartijKolommen, nieuwePartij, IntToSQL(nieuw), oud));
            // The child rows keep their VOLGNUMMER, which matters for the sort codes:
            // GetSorteerkode5en6 finds positions 5 and 6 by it.
            DM->ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE, BESTAND) "
                                       "select %1, VOLGNUMMER, BEELDCODE, BESTAND from EAB_PARTIJ_BEELDEN where PARTIJ = %2")
                            .arg(nieuwePartij, oud));
            DM->ExecSQL(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) "
                                       "select %1, VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %2")
                            .arg(nieuwePartij, oud));
        }
        const QList<int> karren = nummers(QStringLiteral("select NUMMER from KARREN where EAB = %1 order by NUMMER").arg(n));
        for (const int kar : karren) {
            // Trolleys keep their VOLGNUMMER and SOORT, on which later lookups such as
            // KoppelEersteKarBrief and KoppelMonsterkarBrief depend.
            DM->ExecSQL(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN, TEVERREKENEN, "
                                       "TEVERREKENEN_PLATEN) select %1, %2, VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN, "
                                       "TEVERREKENEN, TEVERREKENEN_PLATEN from KARREN where NUMMER = %3")
                            .arg(IntToSQL(DM->NextNumber(QStringLiteral("KARREN"))), IntToSQL(nieuw), IntToSQL(kar)));
        }
    });
    // The datasets still belong to the source note. The caller receives only a number and has to
    // open the copy itself.
    SluitDatasets();
    return nieuw;
}

// Makes a note without lots or trolleys that repeats only the barcodes, delivery date and
// locations of the earlier note. The new note is left open in the datasets, unlike after
// KopieerEAB.
int TDM_EAB::MaakVerwijderingsEAB(int eab, const QString &bericht)
{
    const int nieuw = DM->NextNumber(QStringLiteral("EAB"));
    // SOORT '3' also protects the row: WezenOpruimen deletes notes without lots, but leaves this
    // kind alone.
    DM->ExecSQL(QStringLiteral("insert into EAB (NUMMER, EERSTE_BARCODE, LAATSTE_BARCODE, AANVOERDATUM, VESTIGING, EINDVESTIGING, SOORT) "
                               "select %1, EERSTE_BARCODE, LAATSTE_BARCODE, AANVOERDATUM, VESTIGING, EINDVESTIGING, '3' "
                               "from EAB where NUMMER = %2")
                    .arg(IntToSQL(nieuw), IntToSQL(eab)));
    OpenEAB(nieuw);
    cdsEAB->edit();
    // The message goes in as a field value and not as part of the SQL text above, so quotes in it
    // cannot break a statement.
    cdsEAB->fieldByName(QStringLiteral("BERICHT")).setValue(bericht);
    cdsEAB->post();
    return nieuw;
}

} // namespace deliverynotes
