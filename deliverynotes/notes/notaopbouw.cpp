/*
 * Builds a note in separate steps: delivery time and auction day, product kind, header row, then
 * trolleys and letters. NieuweNotaVoorbereiden has to run before VoegNieuweNotaToe, which stores
 * the auction day it found. SoortBepalen either settles the product kind or leaves a question in
 * the lot, which SoortBeantwoorden then closes. TNotaStand carries what is known of the note from
 * one lot to the next. VervangKarrenEnBrieven deletes and inserts in many statements and opens no
 * transaction itself, so it depends on the caller's.
 */
#include "deliverynotes/notes/notaopbouw.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "core/auctions/veildagen.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TVeiling;

namespace {

// Trimmed so that a padded value such as "J " still equals the flags below.
QString instelling(core::TDM &dm, const char *kolom)
{
    return dm.instellingen().tekstVan(kolom).trimmed();
}

const QString nee = QStringLiteral("N");
const QString ja = QStringLiteral("J");

} // namespace

QTime Aflevertijd(platform::Dialogs &dlg, core::TDM &dm, TVeiling veiling)
{
    const char *kolom = nullptr;
    switch (veiling) {
    case TVeiling::Aalsmeer:
        kolom = "LEVERTIJD_VBA";
        break;
    case TVeiling::FloraHolland:
        kolom = "LEVERTIJD_FH";
        break;
    case TVeiling::Plantion:
        kolom = "LEVERTIJD_PLA";
        break;
    default:
        dlg.showMessage(QStringLiteral("VEILING ONBEPAALD BIJ BEPALING AFLEVERTIJD"));
        return QTime(0, 0);
    }
    const QString tekst = instelling(dm, kolom);
    // The form with seconds is tried first. "1:30" fails it, matches "H:mm" and gives 01:30.
    for (const char *vorm : {"H:mm:ss", "H:mm"}) {
        const QTime tijd = QTime::fromString(tekst, QString::fromLatin1(vorm));
        if (tijd.isValid())
            return tijd;
    }
    return QTime(0, 0);
}

namespace {

// Clock kinds (up to atPlantenKlokGP) other than the clock service and the
// Connect kinds.
bool isKloksoort(const TNieuweNota &nota)
{
    // The comparison rests on the order of the enumerators: a kind placed before atPlantenKlokGP
    // counts as a clock kind, and so does atOnbepaald.
    return nota.berichtType != core::TBerichtType::btKlokservice && nota.aanvoerType != TAanvoerType::atConnect_DIS
           && nota.aanvoerType != TAanvoerType::atConnect_BDO && int(nota.aanvoerType) <= int(TAanvoerType::atPlantenKlokGP);
}

} // namespace

void NieuweNotaVoorbereiden(platform::Dialogs &dlg, core::TDM &dm, TNieuweNota &nota)
{
    // The warning does not stop the note; the auction day is still filled in below.
    if (nota.uitOrder && isKloksoort(nota))
        dlg.warning(QStringLiteral("Aanvoertype komt niet overeen met EOS. Controleer de gegevens"));
    // The search starts from today, not from the note's delivery date.
    nota.veildag = core::Get_VolgendeVeildag(dm.sqlConn(), &dlg, QDate::currentDate());
}

void TNotaStand::partijVoorbereid(const TVoorbereidePartij &partij)
{
    // A lot that joins an existing note brings no buyer, so the one already known stays.
    if (partij.nieuweNota)
        eanKoper = partij.nieuweNota->eanKoper;
    // From here nieuw() is false, which keeps the next lot from making a second note. The list of
    // orders is not extended here.
    gepland = true;
    snijbloemen = partij.snijbloemen;
}

TNotaStand NotaStandLezen(const QSqlDatabase &db, int eab)
{
    // When the row is not found, the number is still kept: nieuw() is false and the buyer and kind
    // are empty.
    TNotaStand stand;
    stand.eab = eab;
    const auto rij = platform::leesRijen(db, QStringLiteral("select EAN_KOPER, SNYBLOEMEN from EAB where NUMMER = ?"), {eab});
    if (!rij.empty()) {
        stand.eanKoper = platform::kolomTekst(rij.front(), "EAN_KOPER");
        stand.snijbloemen = platform::kolomTekst(rij.front(), "SNYBLOEMEN");
    }
    return stand;
}

int VoegNieuweNotaToe(core::TDM &dm, const TNieuweNota &nota)
{
    QString iedereKarEenBrief = nee;
    QString bdo = nee;
    // The order of the tests counts: a clock-service message takes the first branch whatever its
    // kind, so BDO stays 'N'. A clock kind made from an order matches no branch and keeps both
    // flags 'N'.
    if (nota.berichtType == core::TBerichtType::btKlokservice || nota.aanvoerType == TAanvoerType::atConnect_DIS)
        iedereKarEenBrief = ja;
    else if (nota.aanvoerType == TAanvoerType::atConnect_BDO)
        bdo = ja;
    else if (isKloksoort(nota) && !nota.uitOrder)
        iedereKarEenBrief = ja;
    QString email, onderwerp;
    qint32 kleur = 0;
    // Fills the last three arguments; only the address is used for the new row.
    dm.veilingadressen().Get_VeilingEmail(nota.vestiging, true, true, email, onderwerp, kleur);
    const QDateTime nu = QDateTime::currentDateTime();
    const int nummer = dm.NextNumber(QStringLiteral("EAB"));
    // Values are bound by position while fixed values sit between the placeholders, so a new
    // column needs its place in the column list, the values and the bindings alike. VEILDATUM is
    // stored as midnight of the auction day, and an `ekt` of 0 becomes a null.
    platform::voerUit(dm.sqlConn(), QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM, BERICHTTYPE, VEILDATUM, AANGEMAAKT, AFGEDRUKT, HANDGESCHREVEN, "
                                                 "TEST, BDO, INGELEVERDEBRIEF, ZELFBESTELD, VERREKENING_RELEVANT, APERAK_STATUS, BRIEVEN_OP_KAR, "
                                                 "TRANSPORTMIDDEL, AANVOERTYPE, SOORT, ZELFKEUR, IEDERE_KAR_EEN_BRIEF, VEILING, EINDVESTIGING, "
                                                 "KWEKERNUMMER, KOPER_NUMMER, KOPER_NAAM, EAN_KOPER, EMAILADRES, EKT) values (?, ?, ?, ?, ?, 'N', 'N', "
                                                 "'N', ?, 'N', 'N', 'N', -1, 1, ?, ?, '9', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nummer, nota.aanvoerdatum, core::BerichtTypeToCode(nota.berichtType).waarde,
                     QDateTime(nota.veildag, QTime(0, 0)), nu, bdo,
                     core::TransportmiddelToCode(nota.transport), core::AanvoerTypeToCode(nota.aanvoerType),
                     platform::tekstOfNull(dm.instellingen().zelfkeur().trimmed()), iedereKarEenBrief,
                     core::Get_EABVeilingnummer(nota.vestiging, nota.aanvoerType, nota.berichtType),
                     core::VestigingToVeilingnummer(nota.vestiging), nota.kwekernummer, platform::tekstOfNull(nota.koperNummer),
                     platform::tekstOfNull(nota.koperNaam), platform::tekstOfNull(nota.eanKoper), platform::tekstOfNull(email),
                     nota.ekt > 0 ? QVariant(nota.ekt) : QVariant(QMetaType(QMetaType::Int))});
    return nummer;
}

namespace {

// The kind of a lot of `productcode` as what is known decides it; nothing
// when only the grower can tell.
std::optional<QString> snijbloemenUitGegevens(core::TDM &dm, masterdata::TDM_VBN &vbn, int productcode, TVeiling veiling, const QString &huidig)
{
    // Each source below returns as soon as it decides; any application other than 1, 2 or 3 leaves
    // it to the next source.
    const int applicatie = vbn.producten().GetApplicatie(productcode);
    if (applicatie == 1)
        return ja;
    if (applicatie == 2 || applicatie == 3)
        return nee;
    // The same code can occur on several products. 'J' sorts before 'N', so with one of each the
    // minimum is 'J'. No product gives an empty text, which decides nothing.
    const QString eigen = platform::leesWaarde(dm.sqlConn(), QStringLiteral("select min(SNIJBLOEME) from PRODUKT where PRODUKTKOD = ?"),
                                       {QString::number(productcode)})
                              .toString()
                              .trimmed();
    if (eigen == ja || eigen == nee)
        return eigen;
    if (!huidig.trimmed().isEmpty())
        return huidig;
    // Decides only when one setting is 'J' and the other 'N'; any other pair gives an empty text.
    // `uitAJa` is the kind when the first is 'J', and the opposite applies when the second is. For
    // Plantion, PLANTION_01 'J' with PLANTION_02 'N' gives 'J', and the reverse gives 'N'.
    const auto regel = [&dm](const char *a, const char *b, const QString &uitAJa) -> QString {
        const QString va = instelling(dm, a), vb = instelling(dm, b);
        if (va == ja && vb == nee)
            return uitAJa;
        if (va == nee && vb == ja)
            return uitAJa == ja ? nee : ja;
        return {};
    };
    // Other auctions, FloraHolland among them, have no rule here, so an undecided product ends as
    // a question.
    QString uitInstellingen;
    if (veiling == TVeiling::Aalsmeer)
        uitInstellingen = regel("VBA_04", "VBA_03", nee);
    else if (veiling == TVeiling::Plantion)
        uitInstellingen = regel("PLANTION_01", "PLANTION_02", ja);
    if (!uitInstellingen.isEmpty())
        return uitInstellingen;
    return std::nullopt;
}

} // namespace

void SoortBepalen(TVoorbereidePartij &partij, core::TDM &dm, masterdata::TDM_VBN &vbn, int productcode, TVeiling veiling, const QString &huidig)
{
    partij.snijbloemenVoor = huidig;
    if (const std::optional<QString> bekend = snijbloemenUitGegevens(dm, vbn, productcode, veiling, huidig)) {
        partij.snijbloemen = *bekend;
        return;
    }
    // `snijbloemen` is not set on this path; it gets its value when the question is answered.
    partij.vraagProduct = productcode;
    // 'N' sorts after 'J', so the maximum is 'J' only when no visible product is marked 'N'. A
    // single 'N', or no visible product at all, makes the fallback 'N'.
    partij.zonderAntwoord =
        platform::leesWaarde(dm.sqlConn(), QStringLiteral("select max(SNIJBLOEME) from PRODUKT where ZICHTBAAR = 'J'")).toString().trimmed() == ja
            ? ja
            : nee;
}

QString SnijbloemVraag(int productcode)
{
    return QStringLiteral("Let op! Productcode onbekend: \"%1\" Importeer nieuwe VBN-data.").arg(productcode) + QLatin1Char('\n')
           + QStringLiteral("Is dit een snijbloem ? ");
}

void TVoorbereidePartij::SoortBeantwoorden(platform::Dialogs &dlg, platform::Answer antwoord)
{
    if (!vraagProduct)
        return;
    // The code is copied before the question is cleared, because the messages below still show it.
    // Once cleared, a second call returns at once and cannot change the kind.
    const QString code = QString::number(*vraagProduct);
    vraagProduct.reset();
    if (antwoord == platform::Answer::Yes) {
        snijbloemen = ja;
    } else if (antwoord == platform::Answer::No) {
        snijbloemen = nee;
    } else if (zonderAntwoord == ja) {
        snijbloemen = ja;
        dlg.showMessage(QStringLiteral("Soort product onbepaald (") + code + QStringLiteral("): \"Snijbloem\" wordt gebruikt."));
    } else {
        snijbloemen = nee;
        dlg.showMessage(QStringLiteral("Soort product onbepaald(") + code + QStringLiteral("): \"Plant\" wordt gebruikt "));
    }
}

bool StartNieuweBrief(int positie, core::TVeiling veiling)
{
    // Every auction other than Aalsmeer gets 5 lots to a letter.
    const int perBrief = veiling == core::TVeiling::Aalsmeer ? 4 : 5;
    // With 5 per letter, positions 6, 11 and 16 start a new one; with 4, positions 5, 9 and 13.
    // Position 1 has remainder 1 too, so it is excluded explicitly: the first lot goes on the
    // letter that is already there.
    return positie >= 2 && positie % perBrief == 1;
}

void VervangKarrenEnBrieven(platform::UitgesteldeMeldingen &meldingen, core::TDM &dm, TDM_EAB &module, int eab, bool a4, const std::vector<int> &fustenPerKar, int brieven,
                            bool briefPerKar, int platen, int fustenTotaal)
{
    // The link rows are found through the note's trolleys and letters, so they must be deleted
    // while those rows still exist. Deleting KARREN or BRIEVEN first would leave these selections
    // empty and the links behind.
    const QString karrenVanNota = QStringLiteral("(select NUMMER from KARREN where EAB = ?)");
    const QString brievenVanNota = QStringLiteral("(select NUMMER from BRIEVEN where EAB = ?)");
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from EAB_KAR_BRIEF where KAR in ") + karrenVanNota, {eab});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from EAB_KAR_BRIEF where BRIEF in ") + brievenVanNota, {eab});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_BRIEF where BRIEF in ") + brievenVanNota, {eab});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from BRIEVEN where EAB = ?"), {eab});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from KARREN where EAB = ?"), {eab});

    // Comes from the module's current note, not from `eab`, so both have to be the same note.
    const TVeiling veiling = module.soorten().GetVeiling();
    const bool stock = a4 && veiling == TVeiling::FloraHolland;
    // The first letter takes this code unless the numbers come from the stock, where it is
    // replaced before each insert.
    QString code = module.barcodes().EerstvolgendeBarkode(meldingen, a4);

    std::vector<int> karren;
    for (int i = 0; i < int(fustenPerKar.size()); ++i) {
        const int kar = dm.NextNumber(QStringLiteral("KARREN"));
        platform::voerUit(dm.sqlConn(), QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN) "
                                                     "values (?, ?, ?, 'N', 0, ?)"),
                        {kar, eab, i + 1, fustenPerKar[i]});
        karren.push_back(kar);
    }
    // `brieven` is ignored when each trolley gets its own letter.
    const int aantalBrieven = briefPerKar ? int(karren.size()) : brieven;
    // A stand-in code is told with its reason once the transaction has ended.
    const auto neem = [&](const core::Briefcode &volgende) {
        if (volgende.reden)
            platform::toon(*volgende.reden, meldingen);
        code = volgende.code;
    };
    // Without trolleys no letter is written, as each one is coupled to a trolley. With 3 trolleys
    // and `brieven` 2, both letters go on the first trolley; with `briefPerKar`, 3 letters go on
    // one trolley each.
    for (int i = 0; i < aantalBrieven && !karren.empty(); ++i) {
        // The stock is asked before the insert, by the letter's index.
        if (stock)
            neem(core::Get_VolgendeFHBarcode(dm.sqlConn(), eab, {}, true, true, i));
        const int brief = dm.NextNumber(QStringLiteral("BRIEVEN"));
        platform::voerUit(dm.sqlConn(), QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (?, ?, ?, 'N')"), {brief, eab, code});
        module.karren().KoppelKarBrief(karren[briefPerKar ? i : 0], brief);
        // The following code is derived from the one just stored, so this comes after the insert;
        // the code fetched after the last letter is not stored on a letter here.
        if (!stock)
            neem(core::Get_VolgendeBarcode(dm.sqlConn(), meldingen, eab, veiling, code, a4, true, 0));
    }
    // The trolley count comes from the rows just made, but the other two totals are stored as
    // passed and are not checked against `fustenPerKar`.
    platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set AANTALKARREN = ?, AANTALPLATEN = ?, FUSTENTOTAAL = ? where NUMMER = ?"),
                    {int(karren.size()), platen, fustenTotaal, eab});
}

} // namespace deliverynotes
