// A mediated-sale note made from received clock transactions, one lot per
// transaction, with a trolley and a letter per commercial trolley.
#include "deliverynotes/notes/dmeabekt.h"

#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/notaopbouw.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/actions/wijzigingen.h"
#include "platform/system/logging.h"

#include <QSqlRecord>

namespace deliverynotes {

// Collects everything that may need a question, so that EKTTransactieToevoegen can later write the
// lot without opening a dialog. It reads the transaction, fills nieuweNota only when `nota` is
// still new, and last has SoortBepalen settle the product kind. A failed lookup comes back as a
// value in the variant, so the caller must test which of the two it holds before it uses the lot.
std::variant<TEKTPartij, platform::ActieGestopt> EABEKT::EKTTransactieVoorbereiden(platform::Dialogs &dlg, const TNotaStand &nota, int ekt, core::TVeiling veiling,
                                                           core::TVestiging vestiging, core::TAanvoerType aanvoerType,
                                                           core::TBerichtType berichtType, core::TTransportmiddel transport)
{
    // The table can hold several rows under one NUMMER; the one with the lowest VOLGNUMMER speaks
    // for the transaction.
    const auto rijen = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select first 1 * from EKT where NUMMER = ? order by VOLGNUMMER"), {ekt});
    // Checked before the first call that gets `dlg`, so an unknown number costs the grower no
    // answers.
    if (rijen.empty())
        return platform::ActieGestopt(platform::ActieGestopt::Soort::Melding, QStringLiteral("Afwijkend EKT nummer"));
    TEKTPartij partij;
    partij.ekt = ekt;
    partij.transactie = rijen.front();
    // A reference into `partij`, not a copy; it holds as long as partij.transactie is not
    // replaced.
    const QSqlRecord &t = partij.transactie;
    const int productcode = t.value(QStringLiteral("PRODUCTCODE")).toInt();
    // For an existing note this block is skipped and the veiling, vestiging and transport
    // arguments are not copied anywhere, as that note has its own.
    if (nota.nieuw()) {
        TNieuweNota nieuw;
        // The parties change places: the buyer at the clock now supplies,
        // and the transaction's grower becomes the note's buyer.
        nieuw.veiling = veiling;
        nieuw.vestiging = vestiging;
        nieuw.aanvoerType = aanvoerType;
        nieuw.berichtType = berichtType;
        nieuw.transport = transport;
        // Today's date with the time Aflevertijd gives for this auction. That call takes `dlg`, so
        // it belongs in the preparation and not in the writing step.
        nieuw.aanvoerdatum = QDateTime(QDate::currentDate(), Aflevertijd(dlg, m_dm, veiling));
        // With KOPERNUMMER 111 and KWEKERNUMMER 222 the note gets kwekernummer 111 and koperNummer
        // "222".
        nieuw.kwekernummer = t.value(QStringLiteral("KOPERNUMMER")).toInt();
        nieuw.ekt = ekt;
        const int kweker = t.value(QStringLiteral("KWEKERNUMMER")).toInt();
        // Looked up for the name only: a grower who is not in EKT_KWEKERS still becomes the buyer
        // by number, with koperNaam left as it was.
        const auto kwekers = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select first 1 FH_NUMMER, NAAM from EKT_KWEKERS where FH_NUMMER = ?"), {kweker});
        nieuw.koperNummer = QString::number(kweker);
        if (!kwekers.empty())
            nieuw.koperNaam = kwekers.front().value(1).toString().trimmed().left(30);
        // A Plantion note numbers its buyer as Plantion does, as a buyer
        // chosen in the editor would be: the transaction's (FloraHolland)
        // number could be another buyer's Plantion number, and the EKT
        // would go to that buyer.
        if (veiling == core::TVeiling::Plantion) {
            // Null and 0 both count as having no Plantion number. When several KOPERS rows share
            // the FloraHolland number, the lowest NUMMER with a Plantion number is taken.
            const int plantion = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select first 1 PLANTION_ADM_NR from KOPERS where FH_ADM_NR = ? "
                                                                                     "and coalesce(PLANTION_ADM_NR, 0) > 0 order by NUMMER"),
                                                      {kweker})
                                     .toInt();
            if (plantion > 0)
                nieuw.koperNummer = QString::number(plantion);
        }
        // Needs the fields above filled in. The copy into `partij` comes after it, so that
        // whatever this call changes in `nieuw` goes along.
        NieuweNotaVoorbereiden(dlg, m_dm, nieuw);
        partij.nieuweNota = nieuw;
    }
    // Runs for new and existing notes alike and gets no `dlg`, so it cannot ask.
    // EKTTransactieToevoegen compares the kind found with the one before.
    SoortBepalen(partij, m_dm, m_vbn, productcode, veiling, nota.snijbloemen);
    return partij;
}

// Writes in a fixed order: the note if needed, the lot, its sort codes, the note's kind, and last
// the link on the transaction. That last update also checks for changes by others, so when it
// stops, the earlier rows are already written and only a rollback by the caller removes them. Its
// "is not distinct from" also matches null with null, which "=" would not, so a transaction that
// was read with an empty EAB can still be linked.
int EABEKT::EKTTransactieToevoegen(const TEKTPartij &partij, int eab)
{
    const int ekt = partij.ekt;
    const QSqlRecord &t = partij.transactie;
    const int productcode = t.value(QStringLiteral("PRODUCTCODE")).toInt();
    int nota = eab;
    // Dereferenced without a test: `eab` may be 0 only for a lot that was prepared for a new note.
    if (nota == 0)
        nota = VoegNieuweNotaToe(m_dm, *partij.nieuweNota);

    // Drawn before the insert because the sort-code rows below refer to the lot by this number.
    const int partijNummer = m_dm.NextNumber(QStringLiteral("EAB_PARTIJEN"));
    // A note with three lots gives the new one 4; the first lot of a new note gets 1.
    const int volgnummer = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = ?"), {nota}).toInt() + 1;
    // Only the starting value; an S98 sort code below replaces it.
    QString kwaliteit = platform::kolomTekst(t, "KWALITEIT");
    // Codes that the lot stores in columns of its own. SK1 to SK4 contribute the code they
    // contain, so with "S20" in SK1 an S20 row is not stored a second time; the K and P codes are
    // fixed names.
    const QStringList overgeslagen = {platform::kolomTekst(t, "SK1"), platform::kolomTekst(t, "SK2"), platform::kolomTekst(t, "SK3"), platform::kolomTekst(t, "SK4"),
                                      QStringLiteral("K01"), QStringLiteral("K02"), QStringLiteral("P01"),
                                      QStringLiteral("P02"), QStringLiteral("P03")};
    // The note's sort-code rows are numbered on across its lots.
    int sorteerVolgnummer = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJ_SORTEERKODEN where PARTIJ in "
                                                                        "(select NUMMER from EAB_PARTIJEN where EAB = ?)"),
                                         {nota})
                                .toInt();
    // Collected first and inserted after the lot: the loop may still change `kwaliteit`, which the
    // lot's insert needs.
    std::vector<std::pair<QString, QString>> sorteerkoden;
    for (const QSqlRecord &s : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select SORTEERKODE, WAARDE from EKT_SORTEERKODEN where TRANSACTIE = ? "
                                                                            "order by VOLGNUMMER"),
                                             {ekt})) {
        const QString code = s.value(0).toString().trimmed();
        const QString waarde = s.value(1).toString().trimmed();
        // Tested before the skip list, so S98 always ends up in `kwaliteit`, and the last one in
        // VOLGNUMMER order wins. Of the other codes only those IsVerplichtKenmerk accepts for this
        // product are kept.
        if (code == QStringLiteral("S98"))
            kwaliteit = waarde;
        else if (!code.isEmpty() && !overgeslagen.contains(code) && m_vbn.producten().IsVerplichtKenmerk(productcode, code))
            sorteerkoden.emplace_back(code, waarde);
    }
    // Values are bound by position. KARDEEL and NIEUWEBRIEF are literals in the statement, so 29
    // columns take 27 values; a new column needs its placeholder and its value at the same place.
    // ITEM keeps the transaction number, and FUST_AANTAL is what BerekenKarrenEnBrievenUitEKT adds
    // up later.
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJEN (NUMMER, ITEM, EAB, VOLGNUMMER, AANTAL_STUKS, FUST_AANTAL, STUKS_PER_BOS, "
                                                   "FUST_INHOUD, KARDEEL, FUST_CODE, NIEUWEBRIEF, PRODUCTCODE, OMSCHRIJVING, OMSCHRIJVING2, SK1, SK2, "
                                                   "SK3, SK4, SK1_WAARDE, SK2_WAARDE, SK3_WAARDE, SK4_WAARDE, KK1, KK2, POS1, POS2, POS3, KWALITEIT, "
                                                   "PRIJS) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                   "?, ?, ?)"),
                    {partijNummer, ekt, nota, volgnummer, t.value(QStringLiteral("AANTAL_EENHEDEN")),
                     t.value(QStringLiteral("AANTAL_EENHEDEN")), t.value(QStringLiteral("STELEN_PER_BOS")),
                     t.value(QStringLiteral("STUKS_PER_EENHEID")), platform::tekstOfNull(platform::kolomTekst(t, "FUSTCODE")),
                     QString::number(productcode),
                     platform::tekstOfNull(m_vbn.producten().GetProductnaam(productcode).left(50)),
                     platform::tekstOfNull(platform::kolomTekst(t, "PRODUCTOMSCHRIJVING_AFWIJKEND")), platform::tekstOfNull(platform::kolomTekst(t, "SK1")),
                     platform::tekstOfNull(platform::kolomTekst(t, "SK2")), platform::tekstOfNull(platform::kolomTekst(t, "SK3")), platform::tekstOfNull(platform::kolomTekst(t, "SK4")),
                     platform::tekstOfNull(platform::kolomTekst(t, "S1_WAARDE")), platform::tekstOfNull(platform::kolomTekst(t, "S2_WAARDE")),
                     platform::tekstOfNull(platform::kolomTekst(t, "S3_WAARDE")), platform::tekstOfNull(platform::kolomTekst(t, "S4_WAARDE")),
                     platform::tekstOfNull(platform::kolomTekst(t, "K01")), platform::tekstOfNull(platform::kolomTekst(t, "K02")), platform::tekstOfNull(platform::kolomTekst(t, "P01")),
                     platform::tekstOfNull(platform::kolomTekst(t, "P02")), platform::tekstOfNull(platform::kolomTekst(t, "P03")), platform::tekstOfNull(kwaliteit),
                     t.value(QStringLiteral("PRIJS_INKOOP"))});
    // These numbers start at 0, unlike the lots': with five rows already on the note, the next one
    // gets 5.
    for (const auto &[code, waarde] : sorteerkoden)
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (?, ?, ?, ?)"),
                        {partijNummer, sorteerVolgnummer++, code, platform::tekstOfNull(waarde)});

    // The kind belongs to the whole note, so it is written only when this lot changed it.
    if (partij.snijbloemen != partij.snijbloemenVoor)
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set SNYBLOEMEN = ? where NUMMER = ?"), {partij.snijbloemen, nota});
    // Every transaction of the note is linked and marked, so none of them
    // can be turned into a note or invoiced a second time. Only while it
    // is linked and marked as it was read: another workstation may have
    // put it on a note or an invoice since the grower was asked about it.
    if (platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EKT set EAB = ?, VERWERKT = 'E' where NUMMER = ? and EAB is not distinct from ? "
                                                         "and VERWERKT is not distinct from ?"),
                          {nota, ekt, t.value(QStringLiteral("EAB")), t.value(QStringLiteral("VERWERKT"))})
        == 0)
        platform::stopMetWaarschuwing(QStringLiteral("Transactie %1 is intussen door een ander gewijzigd; de transactie is niet toegevoegd. "
                                                     "Lees de transacties opnieuw in.")
                                          .arg(ekt));
    // Reached only when the link was made, as the stop above leaves the method.
    platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Transacties);
    return nota;
}

// Works from the totals of all transactions linked to the note, so it must run after
// EKTTransactieToevoegen has set EKT.EAB for each of them.
void EABEKT::BerekenKarrenEnBrievenUitEKT(platform::UitgesteldeMeldingen &meldingen, int eab, bool a4)
{
    // Only a warning, and a deferred one: the work goes on for `eab`.
    if (eab != m_nota.HuidigeEAB())
        meldingen.warning(QStringLiteral("LET OP : EAB Tabellen staan niet goed !!"));
    // Transactions with 2 and 1 commercial trolleys give 3; coalesce turns the null sum of a note
    // without transactions into 0.
    int karren = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select coalesce(sum(AANTAL_KARREN_COMMERCIEEL), 0) from EKT where EAB = ?"), {eab}).toInt();
    // Without this a note whose transactions name no trolleys would get none, and no letter
    // either.
    if (karren == 0)
        karren = 1;
    // Plates come from the transactions, but crates from the lots, so a lot added to the note in
    // another way counts in the crates too.
    const int platen = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select coalesce(sum(TABLEAUS_COMMERCIEEL), 0) from EKT where EAB = ?"), {eab}).toInt();
    const int fusten = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select coalesce(sum(FUST_AANTAL), 0) from EAB_PARTIJEN where EAB = ?"), {eab}).toInt();
    // The vector holds one zero per trolley, {0, 0, 0} for three; the plates and crates are passed
    // as totals for the note.
    VervangKarrenEnBrieven(meldingen, m_dm, m_nota, eab, a4, std::vector<int>(karren, 0), karren, true, platen, fusten);
}

} // namespace deliverynotes
