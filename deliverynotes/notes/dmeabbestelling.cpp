// A note made from order lines (one lot per line), and its trolleys and
// letters computed from the lots' loading densities.
#include "deliverynotes/notes/dmeabbestelling.h"

#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/trolleys/karverdelingbelading.h"
#include "deliverynotes/notes/notaopbouw.h"
#include "deliverynotes/notes/transactie.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/actions/wijzigingen.h"
#include "platform/system/logging.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <cmath>
#include <tuple>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

// The party code of a line: the party's own text when it is a GLN (13
// digits), else the first contact's GLN.
QString partijGLN(const QSqlDatabase &db, int order, int item, const QString &soort)
{
    // The lowest VOLGNUMMER of this party type decides. VOLGNUMMER is fetched along with the text
    // because the contact rows further down are tied to the party through it.
    const auto partijen = platform::leesRijen(db, QStringLiteral("select first 1 VOLGNUMMER, OMSCHRIJVING from ORDERITEM_NAD where ORDERNUMMER = ? "
                                                           "and ORDERITEM = ? and NAD_TYPE = ? order by VOLGNUMMER"),
                                        {order, item, soort});
    // No party row gives an empty code. BestellingVoorbereiden then leaves the buyer of a new note
    // open, and takes the grower's own GLN for a seller.
    if (partijen.empty())
        return {};
    const QString code = partijen.front().value(1).toString();
    // The whole text has to be 13 digits; a name, or digits with other text around them, falls
    // through to the contact.
    static const QRegularExpression gln(QStringLiteral("^\\d{13}$"));
    if (gln.match(code).hasMatch())
        return code;
    // The contact's code is only trimmed, not held against the 13-digit pattern, so a caller can
    // get something else than a GLN here, or an empty text when the party has no contact.
    return platform::leesWaarde(db, QStringLiteral("select first 1 CONTACT_EAN from ORDERITEM_NAD_CONTACT where ORDERNUMMER = ? and ITEM = ? "
                                           "and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
                        {order, item, partijen.front().value(0)})
        .toString()
        .trimmed();
}

// The grower number for the seller of an order line. The participant list
// often does not know the grower himself, so a seller GLN that is the
// grower's own (from the settings or a grower row) takes the grower's own
// number, the one for the note's auction first.
// The code lists are asked without a word: only when the grower rows do not
// know the GLN either is the grower told that no number was found.
int verkoperKwekernummer(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg, const QString &gln, core::TVeiling veiling)
{
    // Without a GLN there is nothing to look up and nothing to tell, so 0 comes back without a
    // message.
    if (gln.isEmpty())
        return 0;
    // A number from the code lists wins; the grower rows are read only when the lists give none.
    if (const int nummer = vbn.relaties().GetKwekernummerBijGLN(gln); nummer > 0)
        return nummer;
    // Bound below as 1 or 0 into "? = 1": for the grower's own GLN the EAN test no longer matters
    // and any row with a KWEKER qualifies, for another GLN the row's EAN must match.
    const bool eigenGLN = dm.instellingen().ean().trimmed() == gln;
    // The iif sorts rows of the note's auction (0) before the others (1), and NUMMER settles ties.
    // A grower known only at another auction therefore still gets that number. No row at all reads
    // as 0.
    const int nummer = platform::leesWaarde(dm.sqlConn(), QStringLiteral("select first 1 KWEKER from NAW where KWEKER is not null and (trim(EAN) = ? or ? = 1) "
                                                                         "order by iif(VEILINGCODE = ?, 0, 1), NUMMER"),
                                            {gln, eigenGLN ? 1 : 0, core::VeilingToNAWVeilingcode(veiling).waarde})
                           .toInt();
    // The message does not stop anything: the 0 is returned and the new note carries it as its
    // grower number.
    if (nummer == 0)
        dlg.showMessage(masterdata::VBNRelaties::KwekernummerOnbepaald(gln));
    return nummer;
}

// Gives the order line's reference of one type; BestellingSchrijven asks for "ON" and "IL". With
// several parties the lowest NAD_VOLGNUMMER wins, and no row gives an empty text.
QString referentie(const QSqlDatabase &db, int order, int item, const QString &soort)
{
    return platform::leesWaarde(db, QStringLiteral("select first 1 REFERENTIE from ORDERITEM_ORDERNUMMERS where ORDERNUMMER = ? and ITEM = ? "
                                           "and REFERENTIE_TYPE = ? order by NAD_VOLGNUMMER"),
                        {order, item, soort})
        .toString();
}

// Gives the order line's article number of one type, the lowest VOLGNR first, cut to 13
// characters. The stored type is trimmed before comparing, so padded codes match as well; no row
// gives an empty text.
QString artikelnummer(const QSqlDatabase &db, int order, int item, const QString &soort)
{
    return platform::leesWaarde(db, QStringLiteral("select first 1 ARTIKELNUMMER from ORDERITEM_ARTIKELNUMMERS where ORDERNUMMER = ? and ITEM = ? "
                                           "and trim(ARTIKELNR_TYPE) = ? order by VOLGNR"),
                        {order, item, soort})
        .toString()
        .left(13);
}

// The trolleys the lots need, and how their containers are grouped.
struct Karbehoefte {
    int karren = 0;
    // Geen stays in place when no loading could be tied to the lots; `groepen` is then empty and
    // only `karren` says something.
    TBeladingen beladingen = TBeladingen::Geen;
    std::vector<TBeladingGroep> groepen;
    // The containers of all lots, also of lots without a loading, so this can be more than the
    // groups add up to.
    int fusten = 0;
};

// Works out the trolleys in three ways, depending on `aantalBeladingen`, which must be
// AantalBeladingen of the same note: one loading adds up the lots' trolley shares, none assumes
// one trolley, several round up per container density. It writes nothing; doubts are told through
// `dlg`, which may be a collector that tells them later.
Karbehoefte bepaalKarbehoefte(const QSqlDatabase &db, platform::Dialogs &dlg, int eab, int aantalBeladingen)
{
    Karbehoefte b;
    b.fusten = platform::leesWaarde(db, QStringLiteral("select coalesce(sum(FUST_AANTAL), 0) from EAB_PARTIJEN where EAB = ?"), {eab}).toInt();
    const auto melding = [&dlg](const QString &tekst) { dlg.warning(tekst); };
    if (aantalBeladingen == 1) {
        // Several loading numbers can count as one when they hold the same plates and containers
        // per trolley. The first lot with a loading can therefore speak for all of them.
        const auto rij = platform::leesRijen(db, QStringLiteral("select first 1 B.AANTAL_FUSTEN_OP_KAR from EAB_PARTIJEN P join BELADINGSDICHTHEID B "
                                                          "on B.NUMMER = P.BELADING where P.EAB = ? and P.BELADING > 0 order by P.VOLGNUMMER"),
                                       {eab});
        // The shares of all lots are added before rounding, so lots share trolleys: 0.4 + 0.35 +
        // 0.5 = 1.25 gives 2. A sum of 0 would give no trolley, hence the minimum of 1.
        const double kardelen = platform::leesWaarde(db, QStringLiteral("select coalesce(sum(KARDEEL), 0) from EAB_PARTIJEN where EAB = ?"), {eab}).toDouble();
        // A share sum that is whole up to rounding noise needs no extra trolley.
        b.karren = std::max(1, int(std::ceil(kardelen - 1e-9)));
        // The join finds nothing when the lots' loading number is not in BELADINGSDICHTHEID. The
        // trolley count then stands, but without a group to divide by.
        if (!rij.empty()) {
            b.beladingen = TBeladingen::Een;
            // One group holds all containers of the note, those of lots without a loading
            // included, and is marked as known because its density row was just read.
            b.groepen = {{b.fusten, rij.front().value(0).toInt(), true}};
        }
        return b;
    }
    // Also reached when the lots do name several loading numbers but none of them is in
    // BELADINGSDICHTHEID, as AantalBeladingen then counts no rows. One trolley is assumed and no
    // groups are given.
    if (aantalBeladingen == 0) {
        melding(QStringLiteral("Belading onbepaald. Controleer de (belading) gegevens"));
        b.karren = 1;
        return b;
    }
    b.beladingen = TBeladingen::Meerdere;
    // One row per container density. The left join keeps lots whose loading number has no density
    // row; they come together in a group with a null density instead of dropping out unnoticed.
    for (const QSqlRecord &g : platform::leesRijen(db, QStringLiteral("select B.FUSTDICHTHEID, sum(P.FUST_AANTAL) from EAB_PARTIJEN P left join "
                                                                "BELADINGSDICHTHEID B on B.NUMMER = P.BELADING where P.EAB = ? and P.BELADING > 0 "
                                                                "group by B.FUSTDICHTHEID order by 1"),
                                             {eab})) {
        TBeladingGroep groep;
        groep.fusten = g.value(1).toInt();
        // A null density is not looked up, as "= null" matches no row in SQL. For a real density
        // the row with the lowest NUMMER gives the containers per trolley.
        const auto rij = g.value(0).isNull()
            ? std::vector<QSqlRecord>{}
            : platform::leesRijen(db, QStringLiteral("select first 1 AANTAL_FUSTEN_OP_KAR from BELADINGSDICHTHEID where FUSTDICHTHEID = ? "
                                               "order by NUMMER"),
                            {g.value(0)});
        groep.bekend = !rij.empty();
        // An unknown group adds no trolleys to the count, but it is still passed on in `groepen`
        // with bekend false, so the division over the trolleys knows about its containers.
        if (!groep.bekend) {
            melding(QStringLiteral("Onbekende beladingsdichtheid. Controleer de (belading) gegevens"));
        } else {
            groep.fustenOpKar = rij.front().value(0).toInt();
            // Rounds up per group, so two densities never share a trolley in this count: 25
            // containers at 10 a trolley give (25 + 9) / 10 = 3, and 30 give 39 / 10 = 3. A
            // density of 0 containers per trolley counts as one trolley, which also keeps the
            // division from running on zero.
            if (groep.fusten > 0)
                b.karren += groep.fustenOpKar > 0 ? (groep.fusten + groep.fustenOpKar - 1) / groep.fustenOpKar : 1;
        }
        b.groepen.push_back(groep);
    }
    return b;
}

} // namespace

// Only references are kept, so the three objects must outlive this one. `nota` is shared with the
// editor: the methods here read its current note and open another one on it.
EABBestellingen::EABBestellingen(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota)
    : m_dm(dm)
    , m_vbn(vbn)
    , m_nota(nota)
{
}

// Counts loadings that really differ. Lots on loading numbers 12 and 15 that both put 5 plates and
// 40 containers on a trolley count as one, so their trolley shares may be added up instead of
// rounded per group.
int EABBestellingen::AantalBeladingen(int eab)
{
    // Lots with a null or zero BELADING do not count; a note with only such lots gives 0.
    const int beladingen = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(distinct BELADING) from EAB_PARTIJEN where EAB = ? and BELADING > 0"),
                                        {eab})
                               .toInt();
    // With no loading or a single number there is nothing to compare, and the number is not
    // checked against the density table.
    if (beladingen <= 1)
        return beladingen;
    // Loading numbers without a row in BELADINGSDICHTHEID fall out here, so the result can be
    // lower than the first count, down to 0.
    return int(platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select distinct AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR from BELADINGSDICHTHEID where "
                                                            "NUMMER in (select BELADING from EAB_PARTIJEN where EAB = ? and BELADING > 0)"),
                               {eab})
                   .size());
}

// Only computes: nothing is written, and warnings go straight to `dlg` because no transaction is
// open here.
int EABBestellingen::BerekenAantalKarren(platform::Dialogs &dlg, int eab)
{
    return bepaalKarbehoefte(m_dm.sqlConn(), dlg, eab, AantalBeladingen(eab)).karren;
}

// Keeps talking and writing apart: first the letters' choice, then the transaction with its
// warnings held back, then the warnings, and last the note is opened again.
void EABBestellingen::BerekenKarrenEnBrieven(platform::Dialogs &dlg, int eab, int brieven)
{
    Log::enterMethod(LogChannel::DeliveryNoteData, QStringLiteral("BerekenKarrenEnBrieven"));
    // Done before the transaction starts, because it gets `dlg` and may wait for the grower; a
    // question inside would keep the rows locked meanwhile.
    const bool a4 = m_nota.barcodes().BrievenVoorbereiden(dlg, m_nota.soorten().GetVeiling()).a4;
    platform::UitgesteldeMeldingen meldingen(dlg);
    InEenTransactie(m_dm.sqlConn(), eab, [&] { KarrenEnBrievenSchrijven(meldingen, eab, brieven, a4); });
    // Reached only when the transaction has ended well; an exception from it skips both the
    // telling here and the reopening of the note.
    meldingen.vertel();
    // The trolleys and letters were written straight to the database, so the note is read again to
    // show them.
    m_nota.OpenEAB(eab);
    Log::exitMethod(LogChannel::DeliveryNoteData, QStringLiteral("BerekenKarrenEnBrieven"));
}

// Goes from lots to need, from need to containers per trolley, and hands that list to
// VervangKarrenEnBrieven, which writes it. Everything worth telling goes to `meldingen`, so no
// dialog opens within the caller's transaction.
void EABBestellingen::KarrenEnBrievenSchrijven(platform::UitgesteldeMeldingen &meldingen, int eab, int brieven, bool a4)
{
    // The lots are read for `eab`, but IEDERE_KAR_EEN_BRIEF comes from the note that is open, so
    // the two should be the same note. A difference is reported and does not stop the work.
    if (eab != m_nota.HuidigeEAB())
        meldingen.warning(QStringLiteral("LET OP : EAB Tabellen staan niet goed !!"));
    const Karbehoefte behoefte = bepaalKarbehoefte(m_dm.sqlConn(), meldingen, eab, AantalBeladingen(eab));
    const TKarverdeling verdeling = VerdeelFustenOverKarren(behoefte.karren, behoefte.beladingen, behoefte.groepen);
    for (const QString &waarschuwing : verdeling.waarschuwingen)
        meldingen.warning(waarschuwing);
    // Zero trolleys is possible with several loadings when all groups are unknown or hold no
    // containers. The grower is warned and the empty list still goes on to VervangKarrenEnBrieven.
    if (verdeling.fusten.empty())
        meldingen.warning(QStringLiteral("AANTAL KARREN IS 0 ! Controleer de beladingsgegevens"));
    // Without an open note dataset the flag counts as off.
    const bool briefPerKar = m_nota.cdsEAB->active()
                             && m_nota.cdsEAB->fieldByName(QStringLiteral("IEDERE_KAR_EEN_BRIEF")).asString().trimmed() == QStringLiteral("J");
    // behoefte.fusten is the total over all lots, so it also covers containers that no group
    // accounts for.
    VervangKarrenEnBrieven(meldingen, m_dm, m_nota, eab, a4, verdeling.fusten, brieven, briefPerKar, 0, behoefte.fusten);
}

// The checks run in a fixed order: buyer, existence, agreement, already added. Only then come the
// warnings and questions, so a refused line does not bother the grower with them. The header of a
// new note is built here as well, since BestellingSchrijven can no longer ask anything.
std::variant<TBestellingPartij, platform::ActieGestopt> EABBestellingen::BestellingVoorbereiden(platform::Dialogs &dlg, const TNotaStand &nota, int order, int item,
                                                                         core::TVeiling veiling, core::TVestiging vestiging,
                                                                         core::TAanvoerType aanvoerType, core::TBerichtType berichtType,
                                                                         core::TTransportmiddel transport, bool nieuweBrief, bool openToestaan)
{
    Log::info(LogChannel::DeliveryNoteData, QStringLiteral("Het ordernummer is ongewijzigd : %1 ").arg(order));
    const QString koperGLN = partijGLN(m_dm.sqlConn(), order, item, QStringLiteral("BY"));
    // A note that has no buyer GLN yet accepts any line. Once it has one the codes must be equal,
    // so a line that names no buyer is refused as well.
    if (!nota.nieuw() && !nota.eanKoper.isEmpty() && nota.eanKoper != koperGLN) {
        return platform::ActieGestopt(platform::ActieGestopt::Soort::Waarschuwing,
                                      QStringLiteral("Bestelling afkomstig van een andere koper. Samenvoegen in één EAB niet mogelijk."));
    }
    // The left join keeps the line when its order row is gone; ORDER_AFZENDER is then null and the
    // sender exception below does not apply.
    const auto regels = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select I.*, O.GLN_COMPANYCODE_SENDER as ORDER_AFZENDER from ORDERS_ITEMS I "
                                                                     "left join ORDERS O on O.NUMMER = I.ORDERNUMMER where I.ORDERNUMMER = ? and I.ITEM = ?"),
                                      {order, item});
    if (regels.empty()) {
        const QString tekst = QStringLiteral("Bestelling niet gevonden. Order=%1 Regel %2").arg(order).arg(item);
        Log::info(LogChannel::DeliveryNoteData, tekst);
        return platform::ActieGestopt(platform::ActieGestopt::Soort::Melding, tekst);
    }
    TBestellingPartij partij;
    partij.order = order;
    partij.item = item;
    // Kept as read: BestellingSchrijven compares the EAB and RESP_STATUS in this copy with the
    // stored row to see whether somebody changed the line in the meantime.
    partij.regel = regels.front();
    partij.nieuweBrief = nieuweBrief;
    const QSqlRecord &regel = partij.regel;
    // A line without an answer has a null status, which reads as 0 and so counts as not agreed.
    const int status = regel.value(QStringLiteral("RESP_STATUS")).toInt();
    // Lines from this sender may go on a note without being agreed. The sender field only has to
    // contain the code, so other text around it does no harm.
    const bool aanbodsbank = platform::kolomTekst(regel, "ORDER_AFZENDER").contains(QStringLiteral("8713783248188"));
    // 5 and 24 are the answers that count as agreed.
    if (status != 5 && status != 24 && !openToestaan && !aanbodsbank)
        platform::stopMetMelding(QStringLiteral("Bestelling nog niet akkoord. EAB nog niet mogelijk. Order=%1 Regel %2").arg(order).arg(item));
    // Looks in two places: the lines listed in the note's state, and the lots already stored. A
    // note with number 0 has no stored lots, so the query is left out for it.
    const bool alToegevoegd =
        nota.bestellingen.contains(qMakePair(order, item))
        || (nota.eab != 0
            && platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = ? and INTERN_ORDERNUMMER = ? and ITEM = ?"),
                                    {nota.eab, order, item})
                       .toInt()
                   > 0);
    if (alToegevoegd) {
        return platform::ActieGestopt(platform::ActieGestopt::Soort::Melding,
                                      QStringLiteral("Deze bestelling is reeds toegevoegd. Order=%1 Regel %2").arg(order).arg(item));
    }
    // Only a line that is going to be added warns: a skipped one tells why it was skipped, once.
    if (core::TransportmiddelToCode(transport) != regel.value(QStringLiteral("TRANSPORTMIDDEL")).toInt())
        dlg.warning(QStringLiteral("Let op: deze bestelling heeft een afwijkend transportmiddel. Controleer de beladingseenheden!"));

    const int productcode = regel.value(QStringLiteral("PRODUCTCODE")).toInt();
    // Only the line that starts a note fills its header; lines added to an existing note leave its
    // auction, buyer, seller and delivery time alone.
    if (nota.nieuw()) {
        TNieuweNota nieuw;
        const QDateTime leverdatum = regel.value(QStringLiteral("LEVERDATUM")).toDateTime();
        if (!leverdatum.isValid() || leverdatum < QDateTime::currentDateTime())
            dlg.warning(QStringLiteral("Let op: leverdatum/tijd van de order is reeds verstreken."));
        // The auction's delivery time stands in below when the order gives a date without a time.
        const QTime tijd = Aflevertijd(dlg, m_dm, veiling);
        nieuw.veiling = veiling;
        nieuw.vestiging = vestiging;
        nieuw.aanvoerType = aanvoerType;
        nieuw.berichtType = berichtType;
        nieuw.transport = transport;
        nieuw.uitOrder = true;
        // Three cases. No valid date gives today at `tijd`. A date at 00:00 counts as a date
        // without a time: Friday 00:00 with `tijd` 06:30 becomes Friday 06:30. An order with a
        // time of its own, say Friday 14:00, keeps it.
        if (!leverdatum.isValid())
            nieuw.aanvoerdatum = QDateTime(QDate::currentDate(), tijd);
        else if (leverdatum.time() == QTime(0, 0) && tijd > QTime(0, 0))
            nieuw.aanvoerdatum = QDateTime(leverdatum.date(), tijd);
        else
            nieuw.aanvoerdatum = leverdatum;
        // Buyers name the seller on one line only: a line without it is
        // the grower's own, as its order response says.
        QString verkoperGLN = partijGLN(m_dm.sqlConn(), order, item, QStringLiteral("SE"));
        if (verkoperGLN.isEmpty())
            verkoperGLN = m_dm.instellingen().ean().trimmed();
        // Can be 0 when neither the code lists nor the grower rows know the GLN; the grower has
        // then been told and the note is still prepared.
        nieuw.kwekernummer = verkoperKwekernummer(m_dm, m_vbn, dlg, verkoperGLN, veiling);
        nieuw.eanKoper = koperGLN;
        if (!koperGLN.isEmpty()) {
            int koper = 0;
            QString naam;
            // An unknown buyer leaves `koper` at 0. The note then gets the GLN, and a name if one
            // was found, but no buyer number.
            m_vbn.relaties().GetKoperBijEAN(koperGLN, koper, naam, dlg);
            if (koper > 0)
                nieuw.koperNummer = QString::number(koper);
            nieuw.koperNaam = naam.trimmed().left(30);
        }
        NieuweNotaVoorbereiden(dlg, m_dm, nieuw);
        // BestellingSchrijven dereferences nieuweNota when its note number is 0, so only a lot
        // prepared for a new note may be written that way.
        partij.nieuweNota = nieuw;
    }
    // Turns the ordered quantity and its unit into the trolley share, containers and pieces of the
    // lot. It takes `dlg`, so it belongs here and not in the writing step.
    partij.belading = m_dm.producten().BerekenBelading(dlg, regel.value(QStringLiteral("AANTAL_BESTELD")).toInt(),
                                                       core::IntegerToTransportEenheid(platform::kolomTekst(regel, "AANTAL_BESTELD_EENHEID").toInt()),
                                                       regel.value(QStringLiteral("BELADING")).toInt());
    SoortBepalen(partij, m_dm, m_vbn, productcode, veiling, nota.snijbloemen);
    return partij;
}

// The order of writing matters: the note comes first because the lot needs its number, the lot
// before its sort codes for the same reason, and the link on the order line last. When that link
// fails the exception must undo all earlier inserts, so this may only run inside a transaction.
int EABBestellingen::BestellingSchrijven(const TBestellingPartij &partij, int eab)
{
    const int order = partij.order;
    const int item = partij.item;
    const QSqlRecord &regel = partij.regel;
    const int productcode = regel.value(QStringLiteral("PRODUCTCODE")).toInt();
    const core::Producten::Belading &belading = partij.belading;
    int nota = eab;
    if (nota == 0)
        nota = VoegNieuweNotaToe(m_dm, *partij.nieuweNota);

    // Serves twice: always as OMSCHRIJVING2, and as OMSCHRIJVING when the order line has no
    // description of its own.
    const QString vbnNaam = m_vbn.producten().GetProductnaam(productcode);
    const QString omschrijving = platform::kolomTekst(regel, "OMSCHRIJVING");
    QString kenmerk[5]; // K01, K02, P01, P02, P03
    // The positions tie this list to `kenmerk`: indexes 0 and 1 end up in KK1 and KK2, 2 to 4 in
    // POS1 to POS3. Changing the order here moves values to other columns.
    const QStringList vasteKenmerken = {QStringLiteral("K01"), QStringLiteral("K02"), QStringLiteral("P01"), QStringLiteral("P02"),
                                        QStringLiteral("P03")};
    // These four codes have their own SK columns in the lot; the list also keeps them from being
    // stored a second time as extra sort codes.
    const QStringList sCodes = {platform::kolomTekst(regel, "S1"), platform::kolomTekst(regel, "S2"), platform::kolomTekst(regel, "S3"), platform::kolomTekst(regel, "S4")};
    QString kwaliteit;
    std::vector<std::tuple<int, QString, QString>> sorteerkoden;
    // Divides the characteristics over the lot. With S20 in S1, a K01 goes to kenmerk[0], S20 is
    // passed over, S98 becomes the quality, and an S05 goes to the extra sort codes only when it
    // is mandatory for the product.
    for (const QSqlRecord &k : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select KENMERK, WAARDE from ORDERITEM_KENMERKEN where ORDERNUMMER = ? "
                                                                            "and ITEM = ? order by KENMERK"),
                                             {order, item})) {
        const QString code = k.value(0).toString().trimmed();
        const QString waarde = k.value(1).toString().trimmed();
        const qsizetype vast = vasteKenmerken.indexOf(code);
        if (vast >= 0)
            kenmerk[vast] = waarde;
        if (code == QStringLiteral("S98"))
            kwaliteit = waarde;
        else if (vast < 0 && !sCodes.contains(code) && m_vbn.producten().IsVerplichtKenmerk(productcode, code))
            sorteerkoden.emplace_back(m_vbn.producten().GetPresentatievolgorde(productcode, code), code, waarde);
    }
    const int partijNummer = m_dm.NextNumber(QStringLiteral("EAB_PARTIJEN"));
    // A note with three lots gives the new one number 4; the first lot of a new note gets 1.
    const int volgnummer = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = ?"), {nota}).toInt() + 1;
    // The values follow the column list by position, with STUKS_PER_BOS as a literal 0 between
    // them, so a column added or moved must change both lists. KARDEEL takes the trolley share
    // from the preparation, which bepaalKarbehoefte later adds up.
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, INTERN_ORDERNUMMER, ITEM, KOPERORDERNUMMER, "
                                                   "BBORDERNUMMER, BELADING, KARDEEL, FUST_AANTAL, AANTAL_STUKS, STUKS_PER_BOS, FUST_INHOUD, FUST_CODE, "
                                                   "NIEUWEBRIEF, PRODUCTCODE, OMSCHRIJVING, OMSCHRIJVING2, ARTIKEL_EAN_BARCODE, ARTIKELNR_KOPER, "
                                                   "ARTIKELNR_VERKOPER, ARTIKELNR_EINDKLANT, SK1, SK2, SK3, SK4, SK1_WAARDE, SK2_WAARDE, SK3_WAARDE, "
                                                   "SK4_WAARDE, KK1, KK2, POS1, POS2, POS3, OPMERKING, PRIJS, KWALITEIT) values (?, ?, ?, ?, ?, ?, ?, "
                                                   "?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {partijNummer, nota, volgnummer, order, item, platform::tekstOfNull(referentie(m_dm.sqlConn(), order, item, QStringLiteral("ON")).left(26)),
                     platform::tekstOfNull(referentie(m_dm.sqlConn(), order, item, QStringLiteral("IL")).left(26)), regel.value(QStringLiteral("BELADING")),
                     belading.karren, belading.fusten, belading.stuks, regel.value(QStringLiteral("FUSTINHOUD")),
                     platform::tekstOfNull(platform::kolomTekst(regel, "FUSTCODE")), partij.nieuweBrief ? QStringLiteral("J") : QStringLiteral("N"),
                     QString::number(productcode), platform::tekstOfNull((omschrijving.isEmpty() ? vbnNaam : omschrijving).left(50)),
                     platform::tekstOfNull(vbnNaam.left(140)), platform::tekstOfNull(artikelnummer(m_dm.sqlConn(), order, item, QStringLiteral("CC"))),
                     platform::tekstOfNull(artikelnummer(m_dm.sqlConn(), order, item, QStringLiteral("IN"))),
                     platform::tekstOfNull(artikelnummer(m_dm.sqlConn(), order, item, QStringLiteral("SA"))),
                     platform::tekstOfNull(artikelnummer(m_dm.sqlConn(), order, item, QStringLiteral("UA"))), platform::tekstOfNull(sCodes[0]),
                     platform::tekstOfNull(sCodes[1]), platform::tekstOfNull(sCodes[2]), platform::tekstOfNull(sCodes[3]),
                     platform::tekstOfNull(platform::kolomTekst(regel, "S1_WAARDE")), platform::tekstOfNull(platform::kolomTekst(regel, "S2_WAARDE")),
                     platform::tekstOfNull(platform::kolomTekst(regel, "S3_WAARDE")), platform::tekstOfNull(platform::kolomTekst(regel, "S4_WAARDE")), platform::tekstOfNull(kenmerk[0]),
                     platform::tekstOfNull(kenmerk[1]), platform::tekstOfNull(kenmerk[2]), platform::tekstOfNull(kenmerk[3]), platform::tekstOfNull(kenmerk[4]),
                     platform::tekstOfNull(platform::kolomTekst(regel, "TEKST").left(50)), regel.value(QStringLiteral("PRIJS")), platform::tekstOfNull(kwaliteit)});
    // The presentation position becomes VOLGNUMMER, the order in which EABEKT::MaakEKT reads the
    // codes back.
    for (const auto &[positie, code, waarde] : sorteerkoden)
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (?, ?, ?, ?)"),
                        {partijNummer, positie, code, platform::tekstOfNull(waarde)});

    // The note's own kind is written only when this lot changes it from what it was before.
    if (partij.snijbloemen != partij.snijbloemenVoor)
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set SNYBLOEMEN = ? where NUMMER = ?"), {partij.snijbloemen, nota});
    // The line now belongs to this note; it is accepted only when the
    // note is made (its print confirmed).
    // Only while the line is linked and answered as it was read: another
    // workstation may have put it on a note of its own, or answered it
    // otherwise, since the grower was asked about it.
    if (platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set EAB = ? where ORDERNUMMER = ? and ITEM = ? and EAB is not distinct from ? "
                                                         "and RESP_STATUS is not distinct from ?"),
                          {nota, order, item, regel.value(QStringLiteral("EAB")), regel.value(QStringLiteral("RESP_STATUS"))})
        == 0)
        platform::stopMetWaarschuwing(QStringLiteral("Orderregel %1 van order %2 is intussen door een ander gewijzigd; "
                                                     "de bestelling is niet toegevoegd. Lees de orders opnieuw in.")
                                          .arg(item)
                                          .arg(order));
    // Comes after the check on the number of updated rows, so a line that was refused reports no
    // change.
    platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Orders);
    return nota;
}

// Wraps BestellingSchrijven in one transaction and then shows the result. If the writing throws,
// the reopening at the end is skipped and the editor stays on the note it had.
void EABBestellingen::BestellingToevoegen(const TBestellingPartij &partij, int eab)
{
    Log::enterMethod(LogChannel::DeliveryNoteData, QStringLiteral("BestellingToevoegen"));
    int nota = eab;
    // Passes `eab` and not `nota`: 0 must reach BestellingSchrijven, as that is what makes it
    // create the note.
    const auto schrijven = [&] { return BestellingSchrijven(partij, eab); };
    // On the note open in the editor the line is added only over the note
    // as this copy read it, like every other write of the editor.
    if (eab != 0 && eab == m_nota.HuidigeEAB())
        m_nota.versie().NotaSchrijven([&] { nota = NotaInEenTransactie(m_dm.sqlConn(), schrijven); });
    else
        nota = NotaInEenTransactie(m_dm.sqlConn(), schrijven);
    // `nota` now holds the number that was used, also for a note just made. Opening it after the
    // transaction makes the new lot visible in the editor.
    m_nota.OpenEAB(nota);
    Log::exitMethod(LogChannel::DeliveryNoteData, QStringLiteral("BestellingToevoegen"));
}

} // namespace deliverynotes
