// TDM_EAB: a copy of a note for a new delivery, and the deletion note that
// carries the deletion message of an earlier note.
#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "core/helpers/datumtijd.h"
#include "core/auctions/veildagen.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::voerUit;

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

// Every lot column but the key, the note, the letter code and the link to
// the order line or clock transaction the lot came from (ITEM,
// INTERN_ORDERNUMMER): the copy's lots draw fresh letter codes when the copy
// is opened and made, and an order line stays with the note that delivers it
// (making the copy would otherwise take the line over from the source).
const QString gekopieerdePartijKolommen = QStringLiteral(
    "VOLGNUMMER, AANTAL_KARREN, PRODUCTCODE, PRODUCTNUMMER, OMSCHRIJVING, OMSCHRIJVING2, FUST_CODE, FUST_INHOUD, "
    "FUST_AANTAL, FUST_NUMMER, AANTAL_STUKS, SK1, SK2, SK3, SK4, SK1_WAARDE, SK2_WAARDE, SK3_WAARDE, SK4_WAARDE, KK1, KK2, "
    "POS1, POS2, POS3, SERVICECODE, INFOCODE, KWALITEIT, STUKS_PER_BOS, OPMERKING, PRIJS, "
    "BBORDERNUMMER, KOPERORDERNUMMER, NIEUWEBRIEF, FUSTVERREKENING_VERKOPERNUMMER, BELADING, KARDEEL, "
    "AANBODSID, ARTIKEL_EAN_BARCODE, ARTIKELNR_KOPER, ARTIKELNR_VERKOPER, ARTIKELNR_EINDKLANT, "
    "PLANTENPASPOORT, EIGEN_PRODUCTOMSCHRIJVING, PRIJS_KLOK_VOORVERKOOP, PRIJS_KLOK_DOORDRAAI, PRIJS_KLOK_RETOUR, "
    "FISCAALVERTEGENWOORDIGER, LEVERINGSVOORWAARDEN, LEVERINGSVOORWAARDENSOORT, LEVERINGSVOORWAARDENLOCATIE, "
    "LEVERINGSVOORWAARDENLAND");

QList<int> nummers(const QSqlDatabase &db, const QString &sql, int eab)
{
    QList<int> uit;
    for (const QSqlRecord &r : platform::leesRijen(db, sql, {eab}))
        uit << r.value(0).toInt();
    return uit;
}

// A zero date (invalid, or the day before the calendar's start) is stored as NULL.
QVariant tijdstipOfNull(const QDateTime &tijdstip)
{
    return core::IsNulDatumTijd(tijdstip) || tijdstip.date() <= core::NulDatumTijd().date() ? platform::nullDatum() : QVariant(tijdstip);
}

} // namespace

int TDM_EAB::KopieerEAB(int eab)
{
    OpenEAB(eab);
    const QDate vandaag = QDate::currentDate();
    const QDate veildag = core::Get_VolgendeVeildag(m_dm.sqlConn(), &m_dm.dialogs(), vandaag);
    // The delivery day moves, its time of day stays.
    const QDateTime bron = cdsEAB->fieldByName(QStringLiteral("AANVOERDATUM")).asDateTime();
    const QDateTime aanvoer(core::Get_Leverdatum(m_dm, m_soorten.IsConnect(), vandaag), bron.isValid() ? bron.time() : QTime(0, 0));

    const int nieuw = m_dm.NextNumber(QStringLiteral("EAB"));
    InEenTransactie(m_dm.sqlConn(), nieuw, [&] {
        voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB (NUMMER, SOORT, AANGEMAAKT, AFGEDRUKT, APERAK_STATUS, VEILDATUM, AANVOERDATUM, %1) "
                                               "select cast(? as integer), '9', cast(? as timestamp), 'N', -1, cast(? as timestamp), cast(? as timestamp), %1 "
                                               "from EAB where NUMMER = ?")
                                    .arg(gekopieerdeEABKolommen),
                {nieuw, QDateTime(vandaag, QTime(0, 0)), tijdstipOfNull(QDateTime(veildag, QTime(0, 0))), tijdstipOfNull(aanvoer), eab});

        const QList<int> partijen = nummers(m_dm.sqlConn(), QStringLiteral("select NUMMER from EAB_PARTIJEN where EAB = ? order by VOLGNUMMER, NUMMER"), eab);
        for (const int partij : partijen) {
            const int nieuwePartij = m_dm.NextNumber(QStringLiteral("EAB_PARTIJEN"));
            voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, %1) select cast(? as integer), cast(? as integer), %1 from EAB_PARTIJEN where NUMMER = ?")
                                        .arg(gekopieerdePartijKolommen),
                    {nieuwePartij, nieuw, partij});
            voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE, BESTAND) "
                                                   "select cast(? as integer), VOLGNUMMER, BEELDCODE, BESTAND from EAB_PARTIJ_BEELDEN where PARTIJ = ?"),
                    {nieuwePartij, partij});
            voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) "
                                                   "select cast(? as integer), VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ?"),
                    {nieuwePartij, partij});
        }
        const QList<int> karren = nummers(m_dm.sqlConn(), QStringLiteral("select NUMMER from KARREN where EAB = ? order by NUMMER"), eab);
        for (const int kar : karren) {
            voerUit(m_dm.sqlConn(), QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN, TEVERREKENEN, "
                                                   "TEVERREKENEN_PLATEN) select cast(? as integer), cast(? as integer), VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN, "
                                                   "TEVERREKENEN, TEVERREKENEN_PLATEN from KARREN where NUMMER = ?"),
                    {m_dm.NextNumber(QStringLiteral("KARREN")), nieuw, kar});
        }
    });
    SluitDatasets();
    return nieuw;
}

int TDM_EAB::MaakVerwijderingsEAB(int eab, const QString &bericht)
{
    const int nieuw = m_dm.NextNumber(QStringLiteral("EAB"));
    voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB (NUMMER, EERSTE_BARCODE, LAATSTE_BARCODE, AANVOERDATUM, VESTIGING, EINDVESTIGING, SOORT, BERICHT) "
                                           "select cast(? as integer), EERSTE_BARCODE, LAATSTE_BARCODE, AANVOERDATUM, VESTIGING, EINDVESTIGING, '3', "
                                           "cast(? as blob sub_type 1) "
                                           "from EAB where NUMMER = ?"),
            {nieuw, bericht, eab});
    OpenEAB(nieuw);
    return nieuw;
}

} // namespace deliverynotes
