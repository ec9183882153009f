// The clock-transaction (EKT) rows this program makes for a note's buyer,
// and the CLOCKT interchange written from them.
#include "deliverynotes/notes/dmeabekt.h"

#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/auctions/uniekereferentie.h"
#include "core/auctions/vestiginggln.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/clocktransactions/clockt.h"
#include "deliverynotes/notes/notakoper.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"
#include "platform/system/logging.h"

#include <QSqlRecord>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;
using platform::kolomGetal;
using platform::kolomTekst;

namespace {

// The EKT rows this program made; received transactions carry another MAIL_ID.
const QString eigenEKT = QStringLiteral("MAIL_ID = 'QX'");

// What the EKT needs to know of the note's buyer. When `gevonden` is false only `kandidaten` has
// meaning; the other fields keep their defaults, which read as no address, not sending and no
// numbers.
struct Koper {
    bool gevonden = false;
    int kandidaten = 0; // buyers that carry the note's number
    QString email, cc;
    bool versturen = false;
    // Zero stands for not filled in; MaakEKT tests for that before it uses the auction, seat or
    // plate number.
    int veilingcode = 0, kloknummer = 0, zetelnummer = 0, plaatnummer = 0;
};

// Works in two steps: ZoekKoperVanNota settles which buyer the note means, then that buyer's EKT
// settings are read. Both a note without a clear buyer and a buyer number without a row come back
// as not found.
Koper leesKoper(const QSqlDatabase &db, int eab)
{
    Koper k;
    const NotaKoper gezocht = ZoekKoperVanNota(db, eab);
    // Set before the early return, so MaakEKT can tell "several buyers with this number" from "no
    // buyer with this number".
    k.kandidaten = gezocht.kandidaten;
    const std::optional<int> nummer = gezocht.koper;
    if (!nummer)
        return k;
    const auto rijen = platform::leesRijen(db, QStringLiteral("select EMAIL_EKT, EKT_CC, EKT_VERSTUREN, EKT_VEILINGCODE, EKT_KLOKNUMMER, "
                                                              "EKT_ZETELNUMMER, EKT_PLAATNUMMER from KOPERS where NUMMER = ?"),
                                           {*nummer});
    if (rijen.empty())
        return k;
    const QSqlRecord &r = rijen.front();
    k.gevonden = true;
    // Trimmed, so an address of only spaces counts as empty in ControleerEKTEmail.
    k.email = r.value(0).toString().trimmed();
    k.cc = r.value(1).toString();
    k.versturen = r.value(2).toString().trimmed() == QStringLiteral("J");
    k.veilingcode = r.value(3).toInt();
    k.kloknummer = r.value(4).toInt();
    k.zetelnummer = r.value(5).toInt();
    k.plaatnummer = r.value(6).toInt();
    return k;
}

// Turns a value that is not filled in into an empty optional, so getalOfNull can store null where
// a plain number would store a 0 that looks like a real clock or seat.
std::optional<int> alsGevuld(bool gevuld, int waarde)
{
    return gevuld ? std::optional<int>(waarde) : std::nullopt;
}

// The sort-code key of one code of one EKT row: wide enough that neither a
// row number nor a position can reach into the next one.
qint64 sorteerkodeTransactie(int ekt, int volgnummer, int positie)
{
    // EKT 42, row 3, code 7 gives 42003007. This leaves room for 999 rows per EKT and 999 codes
    // per row. The cast comes before the multiplication, as from EKT 2148 on the product no longer
    // fits in 32 bits.
    return qint64(ekt) * 1000000 + qint64(volgnummer) * 1000 + positie;
}

// Copies one stored EKT row into the form the message is made from, and adds its pictures and sort
// codes from their own tables.
EktRegel leesEktRegel(const QSqlDatabase &db, const QSqlRecord &r)
{
    EktRegel e;
    // NUMMER and VOLGNUMMER must be filled before the queries at the end, which use them to find
    // the pictures and sort codes of this row.
    e.NUMMER = kolomGetal(r, "NUMMER");
    e.VOLGNUMMER = kolomGetal(r, "VOLGNUMMER");
    e.KOPERNUMMER = kolomGetal(r, "KOPERNUMMER");
    e.VEILINGCODE = kolomGetal(r, "VEILINGCODE");
    e.VESTIGING = kolomGetal(r, "VESTIGING");
    e.BERICHTTYPE = kolomGetal(r, "BERICHTTYPE");
    e.KWEKERNUMMER = kolomGetal(r, "KWEKERNUMMER");
    e.PRODUCTCODE = kolomGetal(r, "PRODUCTCODE");
    e.STUKS_PER_EENHEID = kolomGetal(r, "STUKS_PER_EENHEID");
    e.AANTAL_EENHEDEN = kolomGetal(r, "AANTAL_EENHEDEN");
    e.TABLEAUS_COMMERCIEEL = kolomGetal(r, "TABLEAUS_COMMERCIEEL");
    e.TRANSPORTMIDDEL = kolomGetal(r, "TRANSPORTMIDDEL");
    e.AANTAL_KARREN_LOGISTIEK = kolomGetal(r, "AANTAL_KARREN_LOGISTIEK");
    e.TABLEAUS_LOGISTIEK = kolomGetal(r, "TABLEAUS_LOGISTIEK");
    e.LOGISTIEK_MIDDEL_TABLEAUS = kolomGetal(r, "LOGISTIEK_MIDDEL_TABLEAUS");
    e.PRIJS_INKOOP = r.value(QStringLiteral("PRIJS_INKOOP")).toDouble();
    // MaakEKT fills the date and the time column from the same AANVOERDATUM of the note.
    e.TRANSACTIEDATUM = r.value(QStringLiteral("TRANSACTIEDATUM")).toDateTime();
    e.TRANSACTIETIJD = r.value(QStringLiteral("TRANSACTIETIJD")).toDateTime();
    e.AFLEVERLOCATIE = kolomTekst(r, "AFLEVERLOCATIE");
    e.ORDERNUMMER_GEAGGREGEERD = kolomTekst(r, "ORDERNUMMER_GEAGGREGEERD");
    e.ORDERNUMMER_KOPER = kolomTekst(r, "ORDERNUMMER_KOPER");
    e.PLAATNUMMER = kolomTekst(r, "PLAATNUMMER");
    e.ZETELNUMMER = kolomTekst(r, "ZETELNUMMER");
    e.KLOKNUMMER = kolomTekst(r, "KLOKNUMMER");
    e.BRIEF_BARCODE = kolomTekst(r, "BRIEF_BARCODE");
    e.BRIEF_BARCODE_VOLGLETTER = kolomTekst(r, "BRIEF_BARCODE_VOLGLETTER");
    e.PRODUCTOMSCHRIJVING_AFWIJKEND = kolomTekst(r, "PRODUCTOMSCHRIJVING_AFWIJKEND");
    e.K01 = kolomTekst(r, "K01");
    e.K02 = kolomTekst(r, "K02");
    e.P01 = kolomTekst(r, "P01");
    e.P02 = kolomTekst(r, "P02");
    e.P03 = kolomTekst(r, "P03");
    e.LAND_HERKOMST = kolomTekst(r, "LAND_HERKOMST");
    e.FLEUR_PRIMEUR = kolomTekst(r, "FLEUR_PRIMEUR");
    e.KWALITEIT = kolomTekst(r, "KWALITEIT");
    e.FUSTCODE = kolomTekst(r, "FUSTCODE");
    // The arrays count from 0 and the columns from 1: n = 0 reads SK1 and S1_WAARDE, n = 3 reads
    // SK4 and S4_WAARDE.
    for (int n = 0; n < 4; ++n) {
        e.SK[n] = kolomTekst(r, QStringLiteral("SK%1").arg(n + 1));
        e.S_WAARDE[n] = kolomTekst(r, QStringLiteral("S%1_WAARDE").arg(n + 1));
    }
    for (const QSqlRecord &b : platform::leesRijen(db, QStringLiteral("select BEELDID from EKT_BEELDEN where EKT = ? and EKT_VOLGNR = ? order by VOLGNR"),
                                             {e.NUMMER, e.VOLGNUMMER}))
        e.beelden.push_back(b.value(0).toString());
    // TRANSACTIE is the key from sorteerkodeTransactie, which rises with the position within a
    // row, so this order is the one in which MaakEKT wrote the codes.
    for (const QSqlRecord &s : platform::leesRijen(db, QStringLiteral("select SORTEERKODE, WAARDE from EKT_SORTEERKODEN where EKT = ? and "
                                                                "VOLGNUMMER = ? order by TRANSACTIE"),
                                             {e.NUMMER, e.VOLGNUMMER}))
        e.sorteerkoden.emplace_back(s.value(0).toString(), s.value(1).toString());
    return e;
}

} // namespace

// Only references are kept, so the three objects must outlive this one.
EABEKT::EABEKT(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota)
    : m_dm(dm)
    , m_vbn(vbn)
    , m_nota(nota)
{
}

bool EABEKT::HeeftKoper(int eab)
{
    // The buyer number is stored as text. Null, an empty text or something that is not a number
    // turns into 0 and counts as no buyer.
    const QString koper = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select KOPER_NUMMER from EAB where NUMMER = ?"), {eab}).toString();
    return koper.trimmed().toInt() > 0;
}

// True means only that an address is filled in. One without an @ brings a warning but still
// counts, so the caller must not read the result as a check of the address.
bool EABEKT::ControleerEKTEmail(platform::Dialogs &dlg, int eab)
{
    const Koper koper = leesKoper(m_dm.sqlConn(), eab);
    // A missing address is the caller's to tell, once.
    if (!koper.email.isEmpty() && !koper.email.contains(u'@'))
        dlg.warning(QStringLiteral("Let op : EKT- emailadres van koper is waarschijnlijk niet geldig : ") + koper.email);
    return !koper.email.isEmpty();
}

// The answer is the buyer's own setting; the address only decides which message the grower sees.
bool EABEKT::EKTVersturen(platform::Dialogs &dlg, int eab)
{
    const Koper koper = leesKoper(m_dm.sqlConn(), eab);
    // A buyer that was not found also ends here, because `versturen` is false by default.
    if (!koper.versturen)
        return false;
    // The buyer wants the EKT even when the address is missing: the send
    // run then reports this note's EKT as not sent, with its reason, instead
    // of leaving it out without a word.
    if (!ControleerEKTEmail(dlg, eab))
        dlg.showMessage(QStringLiteral("EKT versturen is aangevinkt, maar er is geen emailadres opgegeven. Controleer "
                                                       "de kopers-gegevens (gegevensbeheer)"));
    return true;
}

// Rebuilds the note's EKT from its lots: prepares the values that hold for the whole note,
// replaces the rows in one transaction, and then has MaakEKTBericht make the message from the
// stored rows. A note without a buyer loses its old rows and the action stops.
void EABEKT::MaakEKT(platform::Dialogs &dlg, int eab, const QDateTime &nu)
{
    Log::enterMethod(LogChannel::DeliveryNoteData, QStringLiteral("MaakEKT"));
    // The fields read below through veld, getal and cdsEAB are those of the current note, so that
    // has to be `eab` before anything is read.
    if (eab != m_nota.HuidigeEAB())
        m_nota.OpenEAB(eab);

    // Only the rows this program made for the note are replaced; received
    // transactions linked to it keep their rows and invoice data. The old rows
    // go in the same transaction as the new ones come: a failure leaves the
    // note with its old EKT, never with none.
    const auto verwijderOudeEKT = [this, eab] {
        // Picks the note's own EKT numbers for the two detail tables. The details are deleted
        // first: once the EKT rows are gone this subquery finds nothing and the pictures and sort
        // codes would stay behind.
        const QString vanNota = QStringLiteral("(select NUMMER from EKT where EAB = ? and %1)").arg(eigenEKT);
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EKT_BEELDEN where EKT in ") + vanNota, {eab});
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EKT_SORTEERKODEN where EKT in ") + vanNota, {eab});
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EKT where EAB = ? and ") + eigenEKT, {eab});
        // Told once the transaction that rebuilds (or only removes) them commits.
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Transacties);
    };
    // Shared by both places that delete, so a failed removal is logged and told in the same way
    // whether or not new rows were to follow.
    const auto nietVerwijderd = [eab](const platform::SqlFout &fout) {
        // The note keeps its old EKT: stop with the database's reason.
        Log::error(LogChannel::DeliveryNoteData, QStringLiteral("Oude EKT van EAB %1 niet verwijderd: %2").arg(eab).arg(fout.reden()));
        platform::stopMetFout(QStringLiteral("Fout bij het verwijderen van de oude EKT.") + QLatin1Char('\n') + fout.reden());
    };
    // A note whose buyer was taken off must not keep an EKT for the former one. The removal has
    // its own transaction, which ends before the stop is thrown; a stop inside it would bring the
    // old rows back.
    if (!HeeftKoper(eab)) {
        try {
            InEenTransactie(m_dm.sqlConn(), eab, verwijderOudeEKT);
        } catch (const platform::SqlFout &fout) {
            nietVerwijderd(fout);
        }
        platform::stopMetFout(QStringLiteral("EKT niet relevant (géén koper bij EAB)"));
    }

    const QString koperNummer = m_nota.veld("KOPER_NUMMER").trimmed();
    // A buyer that is not found does not stop the EKT. The rows are made with the note's buyer
    // number, but without an address and without clock, seat and plate numbers.
    const Koper koper = leesKoper(m_dm.sqlConn(), eab);
    // Tells the two causes apart, since the grower has to do something else for each: with several
    // candidates the number is ambiguous, otherwise no buyer could be read for it.
    if (!koper.gevonden && koper.kandidaten > 1)
        dlg.showMessage(QStringLiteral("Let op! Kopernummer onbepaald! De EAB is gekoppeld aan nummer %1, maar %2 kopers hebben "
                                       "dit administratienummer en de EAB zegt niet welke. Controleer de kopers-gegevens "
                                       "(gegevensbeheer).")
                            .arg(koperNummer)
                            .arg(koper.kandidaten));
    else if (!koper.gevonden)
        dlg.showMessage(QStringLiteral("Let op! Kopernummer onbepaald! De EAB is gekoppeld aan nummer ") + koperNummer
                                        + QStringLiteral(", maar er is geen koper ingevoerd met dit Floraholland Administratienummer."));

    // The buyer's own auction code goes before both others: with code 4 at the buyer the EKT gets
    // 4, also on a btConnect note. Without one a btConnect note gets 10 and any other note its
    // VEILING.
    int veilingcode = m_nota.soorten().GetBerichtType() == core::TBerichtType::btConnect ? 10 : m_nota.getal("VEILING");
    if (koper.veilingcode > 0)
        veilingcode = koper.veilingcode;
    const int karren = m_nota.getal("AANTALKARREN");
    const int platen = m_nota.getal("AANTALPLATEN");
    const int transport = m_nota.getal("TRANSPORTMIDDEL");
    // From one trolley to settle upwards, the settlement numbers take the place of the note's
    // totals on the last row.
    const bool verrekenen = m_nota.getal("TEVERREKENEN_KARREN") >= 1;
    const QDateTime aanvoer = m_nota.cdsEAB->fieldByName(QStringLiteral("AANVOERDATUM")).value().toDateTime();
    // Read before the transaction. The order fixes the row numbers of the EKT, with NUMMER as
    // tie-breaker for lots that share a VOLGNUMMER.
    const auto partijen = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select * from EAB_PARTIJEN where EAB = ? order by VOLGNUMMER, NUMMER"), {eab});
    // The commercial trolleys for the rows before the last: 0 when the note has at most one
    // trolley row, otherwise the note's total. Without lots the count is not asked, as the loop
    // that uses it does not run.
    const int karrenCommercieel = !partijen.empty() && platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from KARREN where EAB = ?"), {eab}).toInt() <= 1 ? 0 : karren;

    // Tells the catch below how far the transaction got: false means the old rows could not be
    // removed, true that a later step failed.
    bool verwijderd = false;
    try {
        InEenTransactie(m_dm.sqlConn(), eab, [&] {
            verwijderOudeEKT();
            verwijderd = true;
            // One EKT number serves the whole note; the lots become its rows 1, 2, 3 and so on.
            const int nummer = m_dm.NextNumber(QStringLiteral("EKT"));
            int volgnummer = 0;
            for (const QSqlRecord &p : partijen) {
                ++volgnummer;
                const bool laatste = volgnummer == int(partijen.size());
                // Drawn within the loop, so the lots do not share one transaction reference.
                const QString transactie = core::Get_UniekeReferentie(m_dm, nu);
                // Only the last row carries the plates. Three lots, 4 trolleys and 12 plates with
                // nothing to settle: rows 1 and 2 get 4 and null, row 3 gets 4 and 12. With 2
                // trolleys and 5 plates to settle, row 3 gets 2 and 5. With a single trolley, rows
                // 1 and 2 get 0 and row 3 gets 1.
                QVariant commercieel = karrenCommercieel;
                // A null with the type int, so the column is bound as null and not as 0.
                QVariant tableaus = QVariant(QMetaType(QMetaType::Int));
                if (laatste) {
                    commercieel = verrekenen ? m_nota.getal("TEVERREKENEN_KARREN") : karren;
                    tableaus = verrekenen ? m_nota.getal("TEVERREKENEN_PLATEN") : platen;
                }
                // The values follow the columns by position, with three literals among them: 231
                // for BERICHTTYPE, 'N' for SPOEDKOOP and 'QX' for MAIL_ID. The last must stay
                // equal to the one in eigenEKT, or these rows would no longer be found for the
                // message nor removed at the next run.
                platform::voerUit(
                    m_dm.sqlConn(), QStringLiteral(
                                        "insert into EKT (NUMMER, VOLGNUMMER, EAB, KOPERNUMMER, AFLEVERLOCATIE, VEILINGCODE, VESTIGING, BERICHTTYPE, "
                                        "TRANSACTIE_ID, TRANSACTIEDATUM, TRANSACTIETIJD, KWEKERNUMMER, BRIEF_BARCODE, BRIEF_BARCODE_VOLGLETTER, PRODUCTCODE, "
                                        "PRODUCTOMSCHRIJVING_AFWIJKEND, FUSTCODE, AANTAL_EENHEDEN, STUKS_PER_EENHEID, PRIJS_INKOOP, K01, K02, P01, P02, P03, "
                                        "SK1, SK2, SK3, SK4, S1_WAARDE, S2_WAARDE, S3_WAARDE, S4_WAARDE, KWALITEIT, PLANTENPASPOORT, ORDERNUMMER_KOPER, "
                                        "LAND_HERKOMST, TRANSPORTMIDDEL, LOGISTIEK_MIDDEL_TABLEAUS, AANTAL_KARREN_LOGISTIEK, TABLEAUS_LOGISTIEK, "
                                        "AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, SPOEDKOOP, MAIL_ID, EMAIL, KLOKNUMMER, ZETELNUMMER, PLAATNUMMER, "
                                        "EKT_CC) values (?, ?, ?, ?, ?, ?, ?, 231, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'QX', ?, ?, ?, ?, ?)"),
                    {nummer, volgnummer, eab, koperNummer.toInt(), platform::tekstOfNull(m_nota.veld("EAN_AFLEVERLOCATIE")), veilingcode,
                                     m_nota.getal("EINDVESTIGING"), transactie, aanvoer, aanvoer, m_nota.getal("KWEKERNUMMER"), platform::tekstOfNull(kolomTekst(p, "BARCODE_IN_GRID")),
                                     platform::tekstOfNull(kolomTekst(p, "VOLGLETTER")), kolomTekst(p, "PRODUCTCODE").trimmed().toInt(),
                                     platform::tekstOfNull(kolomTekst(p, "EIGEN_PRODUCTOMSCHRIJVING").left(35)), platform::tekstOfNull(kolomTekst(p, "FUST_CODE")),
                                     kolomGetal(p, "FUST_AANTAL"), kolomGetal(p, "FUST_INHOUD"), p.value(QStringLiteral("PRIJS")).toDouble(),
                                     platform::tekstOfNull(kolomTekst(p, "KK1")), platform::tekstOfNull(kolomTekst(p, "KK2")), platform::tekstOfNull(kolomTekst(p, "POS1")),
                                     platform::tekstOfNull(kolomTekst(p, "POS2")), platform::tekstOfNull(kolomTekst(p, "POS3")), platform::tekstOfNull(kolomTekst(p, "SK1")),
                                     platform::tekstOfNull(kolomTekst(p, "SK2")), platform::tekstOfNull(kolomTekst(p, "SK3")), platform::tekstOfNull(kolomTekst(p, "SK4")),
                                     platform::tekstOfNull(kolomTekst(p, "SK1_WAARDE")), platform::tekstOfNull(kolomTekst(p, "SK2_WAARDE")), platform::tekstOfNull(kolomTekst(p, "SK3_WAARDE")),
                                     platform::tekstOfNull(kolomTekst(p, "SK4_WAARDE")), platform::tekstOfNull(kolomTekst(p, "KWALITEIT")), platform::tekstOfNull(kolomTekst(p, "PLANTENPASPOORT")),
                                     platform::tekstOfNull(m_nota.veld("ORDERNUMMER")), platform::tekstOfNull(m_nota.veld("LOCATIE")), transport,
                                     core::Get_PlaatCodeVanTransportmiddel(core::CodeToTransportmiddel(transport)), karren, platen, commercieel, tableaus,
                                     platform::tekstOfNull(koper.email), platform::getalOfNull(alsGevuld(koper.gevonden, koper.kloknummer)),
                                     platform::getalOfNull(alsGevuld(koper.zetelnummer >= 1, koper.zetelnummer)), platform::getalOfNull(alsGevuld(koper.plaatnummer > 0, koper.plaatnummer)),
                                     platform::tekstOfNull(koper.cc)});

                // The pictures and sort codes hang on the lot's own number, not on its place in
                // the note.
                const int partij = kolomGetal(p, "NUMMER");
                int positie = 0;
                // Pictures are numbered again from 1 in the lot's order, so gaps in the lot's
                // numbering do not come along.
                for (const QSqlRecord &b : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = ? "
                                                                                        "order by VOLGNUMMER"),
                                                         {partij}))
                    platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EKT_BEELDEN (EKT, EKT_VOLGNR, TRANSACTIE, VOLGNR, BEELDID) values (?, ?, ?, ?, ?)"),
                                    {nummer, volgnummer, transactie, ++positie, b.value(0)});
                // The sort codes count from 1 again, separately from the pictures.
                positie = 0;
                // The lot's VOLGNUMMER goes along unchanged as SK_VOLGNUMMER, while the key uses
                // the counted position. Two codes with the same VOLGNUMMER therefore still get
                // different keys.
                for (const QSqlRecord &s : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN "
                                                                                        "where PARTIJ = ? order by VOLGNUMMER"),
                                                         {partij}))
                    platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EKT_SORTEERKODEN (EKT, VOLGNUMMER, TRANSACTIE, SORTEERKODE, SK_VOLGNUMMER, "
                                                                   "WAARDE) values (?, ?, ?, ?, ?, ?)"),
                                    {nummer, volgnummer, sorteerkodeTransactie(nummer, volgnummer, ++positie), s.value(1), s.value(0),
                                     s.value(2)});
            }
        });
    } catch (const platform::SqlFout &fout) {
        // Once the old rows were deleted the failure lies in the new ones, and the message about
        // removing the old EKT would be wrong; the error goes on to the caller as it is.
        if (verwijderd)
            throw;
        nietVerwijderd(fout);
    }
    // Runs after the transaction, because it reads the rows back and can show dialogs. The new
    // rows therefore stay when making the message stops.
    MaakEKTBericht(dlg, eab, nu);
    Log::exitMethod(LogChannel::DeliveryNoteData, QStringLiteral("MaakEKT"));
}

// Gathers rows, trolleys, sender and location in a ClocktInvoer, has MaakClockt turn it into text,
// and stores that text with the EKT. It reads everything about the lots from the stored rows, so
// MaakEKT must have written them first.
void EABEKT::MaakEKTBericht(platform::Dialogs &dlg, int eab, const QDateTime &nu)
{
    ClocktInvoer invoer;
    // The filter leaves out received transactions linked to the same note, which must not be sent
    // again as if this program made them.
    for (const QSqlRecord &r : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select * from EKT where EAB = ? and %1 order by VOLGNUMMER").arg(eigenEKT),
                                             {eab}))
        invoer.regels.push_back(leesEktRegel(m_dm.sqlConn(), r));
    // A note without lots has no rows: there is nothing to send.
    if (invoer.regels.empty())
        platform::abortSilently(QStringLiteral("EKT van EAB %1 heeft geen regels").arg(eab));
    // A trolley gets the barcode of its first letter. One without a letter stays in the list with
    // an empty barcode, so the number of trolleys remains right.
    for (const QSqlRecord &k : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select K.AANTALFUSTEN, K.AANTALPLATEN, (select first 1 B.BARCODE from "
                                                                            "EAB_KAR_BRIEF L join BRIEVEN B on B.NUMMER = L.BRIEF where L.KAR = K.NUMMER "
                                                                            "order by L.NUMMER) from KARREN K where K.EAB = ? order by K.VOLGNUMMER, K.NUMMER"),
                                             {eab}))
        invoer.karren.push_back({k.value(0).toInt(), k.value(1).toInt(), k.value(2).toString()});

    // The check above guarantees a first row. Its VESTIGING can speak for all, since MaakEKT
    // writes the note's EINDVESTIGING in each of them.
    const EktRegel &eerste = invoer.regels.front();
    const core::TVestiging vestiging = core::VeilingnummerToVestiging(eerste.VESTIGING);
    invoer.vestigingGLN = core::Get_VestigingGLN(vestiging);
    const core::Instellingen instellingen = m_dm.instellingen();
    invoer.afzenderGLN = instellingen.ektEanAfzender();
    invoer.instellingenGLN = instellingen.ean().trimmed();
    // Only this location gets the plant passport number. It comes from the current note's data, so
    // it is left out when `eab` is another note. An empty number is told, but the message is still
    // made.
    if (vestiging == core::TVestiging::vesRheinMaas && eab == m_nota.HuidigeEAB()) {
        invoer.plantenpaspoort = m_nota.naw().GetPlantenpaspoortnummer();
        if (invoer.plantenpaspoort.isEmpty())
            dlg.showMessage(PlantenpaspoortOntbreekt);
    }
    invoer.programmaID = core::TDMAlg::Get_ProgrammaID();
    invoer.nu = nu;
    // A reference of its own for the interchange, drawn apart from the references the rows got in
    // MaakEKT.
    invoer.referentie = core::Get_UniekeReferentie(m_dm, nu);
    // Passed as a function, so a counter is drawn only when MaakClockt asks for one. It uses this
    // object and may not be called after it is gone.
    invoer.volgendeTeller = [this] { return m_dm.Get_VolgendeTeller(); };

    const ClocktUitkomst uit = MaakClockt(invoer);
    // The warnings are told before the result is looked at, so the grower also sees them when the
    // message fails.
    for (const QString &waarschuwing : uit.waarschuwingen)
        dlg.warning(waarschuwing);
    // Stops before the update, so a failed message stores no text.
    if (!uit.gelukt) {
        Log::error(LogChannel::DeliveryNoteData, uit.fout);
        platform::stopMetFout(uit.fout);
    }
    // The text is stored once, on a single row of the EKT: normally row 1, or the first row there
    // is when number 1 does not exist.
    int volgnummer = 1;
    if (platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EKT where EAB = ? and VOLGNUMMER = 1 and ") + eigenEKT, {eab}).toInt() == 0) {
        dlg.showMessage(QStringLiteral("Let op : Volgnummer1 niet gevonden ?1"));
        volgnummer = eerste.VOLGNUMMER;
    }
    // eigenEKT is repeated here because a received transaction of the same note can also have this
    // VOLGNUMMER; without it that row would be overwritten with this message.
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EKT set BERICHT = ? where EAB = ? and VOLGNUMMER = ? and ") + eigenEKT,
                    {uit.tekst, eab, volgnummer});
}

} // namespace deliverynotes
