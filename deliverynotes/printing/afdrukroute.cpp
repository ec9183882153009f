/*
 * Takes a note through printing: check and save, print the letters, then store the message or deal
 * with a failed print. Questions are returned to the caller as values, and the caller continues
 * with the next step. The usual order is Voorbereiden, Controleren, Opslaan and Afdrukken,
 * followed by AfdrukGoed, by Ophogen with OpgehoogdOpslaan, or by AfdrukFout. Between the steps
 * the object remembers whether the note had been sent, whether it was printed on A4, and which
 * letter codes it holds in reserve.
 */
#include "deliverynotes/printing/afdrukroute.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/printing/aanvoerbriefafdrukken.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/interchange/makeeabfile.h"
#include "deliverynotes/printing/print_vba.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"

#include <QDate>
#include <QSqlRecord>

#include <algorithm>

namespace deliverynotes {

using core::TVeiling;
using core::TVestiging;
using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

namespace {

// Gives the live field of the current note, so each call sees the value as it stands at that
// moment.
platform::Field &notaVeld(const TDM_EAB &eab, const char *kolom)
{
    return eab.cdsEAB->fieldByName(QString::fromLatin1(kolom));
}

// The letter codes the note's lots show.
QStringList partijCodes(const TDM_EAB &eab)
{
    const platform::Dataset *partijen = eab.cdsPartijen;
    QStringList codes;
    for (int rij = 0; rij < partijen->viewRowCount(); ++rij)
        codes << partijen->valueAt(rij, partijen->fieldByName(QStringLiteral("BARCODE_IN_GRID")).index()).toString();
    return codes;
}


// The 1-based position of a site in FH_A4_COPY for clock copies; the
// mediated position follows it.
int kopiePositie(TVestiging vestiging)
{
    // Each site has two adjacent positions, the odd one for clock and the next for mediated.
    // Rijnsburg therefore uses 7 and 8, and sites without a case of their own share 13 and 14.
    switch (vestiging) {
    case TVestiging::vesBleiswijk: return 1;
    case TVestiging::vesEelde: return 3;
    case TVestiging::vesNaaldwijk: return 5;
    case TVestiging::vesRijnsburg: return 7;
    case TVestiging::vesRheinMaas: return 11;
    default: return 13;
    }
}

} // namespace

A4KopieInstellingen A4KopieInstellingenUitAlginst(core::TDM &dm)
{
    const core::Instellingen i = dm.instellingen();
    // The values are filled in by position, so this order must stay equal to that of the fields in
    // A4KopieInstellingen.
    return {i.fhA4Kopieen(),       i.fhKopieKlok(),       i.fhKopieBemiddeld(),      i.vbaKopieKlok(),
            i.vbaKopieBemiddeld(), i.plantionKopieKlok(), i.plantionKopieBemiddeld()};
}

// Aalsmeer, Ede and Plantion take their number directly. The other sites first need a "J" at their
// place in FH_A4_COPY, and only then does the FloraHolland number count.
int A4KopieenVanInstelling(TVestiging vestiging, bool klok, const A4KopieInstellingen &k)
{
    switch (vestiging) {
    case TVestiging::vesAalsmeer: return klok ? k.vbaKlok : k.vbaBemiddeld;
    case TVestiging::vesEde:
    case TVestiging::vesPlantion: return klok ? k.plantionKlok : k.plantionBemiddeld;
    default: break;
    }
    // Positions count from 1 and the text from 0. A mediated note at Naaldwijk gives 5 + 1 = 6 and
    // reads index 5; a text shorter than the position means no copies.
    const int positie = kopiePositie(vestiging) + (klok ? 0 : 1);
    const bool aan = positie <= k.fhA4Copy.size() && k.fhA4Copy.at(positie - 1).toUpper() == u'J';
    return aan ? (klok ? k.fhKlok : k.fhBemiddeld) : 0;
}

// The switch of the print run outranks the setting: switched on with setting 0 still gives 1 copy,
// with setting 3 it gives 3, and switched off it gives 0.
int A4Kopieen(bool a4Kopie, int vanInstelling)
{
    return a4Kopie ? std::max(vanInstelling, 1) : 0;
}

// Options that an auction does not use keep the default of BriefAfdrukOpties, even when the user
// switched them on.
BriefAfdrukOpties AfdrukOptiesVan(TVeiling veiling, bool a4, const AfdrukInstellingen &i, bool voorbeeld, int kopieen)
{
    BriefAfdrukOpties o;
    o.a4 = a4;
    o.naw = i.naw;
    o.prijzen = i.prijs;
    o.voorbeeld = voorbeeld;
    o.karvolgnummer = i.karvolgnummerAfdrukken;
    o.kopieen = kopieen;
    switch (veiling) {
    case TVeiling::Aalsmeer:
    case TVeiling::Ai2:
        // Ai2 shares this branch but never gets blank paper; Aalsmeer gets it only in A4 mode.
        o.blanco = veiling == TVeiling::Aalsmeer && a4 && i.blancoA4;
        o.ordernummers = i.koperOrdernummer;
        o.aanvullendeInfo = i.aanvullendeInfo;
        break;
    case TVeiling::Plantion:
        // Plantion prints on blank paper whatever the A4 mode or the setting says.
        o.blanco = true;
        o.ordernummers = i.koperOrdernummer;
        break;
    default:
        o.eersteKarvolgnummer = i.eersteKarvolgnummer;
        o.vrijeTekst = i.fhBriefTekst;
        o.bloemistenklok = i.bloemistenklok;
        break;
    }
    return o;
}

// Judges only the values it is given and neither stops nor writes anything; controlesVoorAfdrukken
// acts on the result. The texts carry their own "\r", because they are later joined without a
// separator, in the order in which they are added here.
AfdrukControle ControleerVoorAfdrukken(const AfdrukControleWaarden &w, const Controlemeldingen &partijen)
{
    AfdrukControle uit;
    // A letter and a message of grower 0 reach no grower at the auction.
    if (w.kwekerOntbreekt)
        uit.fouten << QStringLiteral(" - Kwekernummer niet ingevuld\r");
    if (w.bemiddeld && w.kopernummer.trimmed().isEmpty())
        uit.fouten << QStringLiteral(" - Koper niet ingevuld\r");
    uit.fouten << partijen.fouten;
    uit.waarschuwingen << partijen.waarschuwingen;
    if (w.klok && w.veiling != TVeiling::Plantion && w.opstelblok.trimmed().isEmpty())
        uit.fouten << QStringLiteral(" - Opstelblok niet ingevuld\r");
    if (!w.iedereKarEenBrief && !w.bdo) {
        // With exactly one trolley, one letter for the note and one letter per trolley come to the
        // same thing, so the setting is corrected instead of refused. Any other number, zero
        // included, is an error.
        if (w.karren == 1)
            uit.iedereKarEenBriefZetten = true;
        else
            uit.fouten << QStringLiteral(" - Alleen bij vestiging ZON of bij BDO (Connect) mag worden volstaan met 1 brief.\r");
    }
    if (w.veiling == TVeiling::Aalsmeer && w.klok && w.kwaliteitOntbreekt)
        uit.fouten << QStringLiteral("- Kwaliteitscode is verplicht bij Aalsmeer\r");
    return uit;
}

// Sorting brings equal codes together, so comparing neighbours is enough: "B2", "a1", "b2" becomes
// "a1" followed by the two spellings of B2, which count as a duplicate. The sort and the
// comparison must both ignore case, or equal codes could end up apart. The list is taken by value
// because it is reordered.
std::optional<QString> DubbeleSorteerkode(QStringList codes)
{
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (int i = 1; i < codes.size(); ++i)
        if (codes.at(i).compare(codes.at(i - 1), Qt::CaseInsensitive) == 0)
            return codes.at(i);
    return std::nullopt;
}

QString DubbeleSorteerkodeMelding(const QString &code, int partij)
{
    return QStringLiteral("Dubbele sorteerkoden zijn niet toegestaan!\n\rSorteerkode ") + code + QStringLiteral(" op partij ")
           + QString::number(partij)
           + QStringLiteral("komt méér dan 1 keer voor. EAB zal worden afgekeurd. Pas de gegevens aan.");
}

Afdrukroute::Afdrukroute(core::TDM &dm, masterdata::TDM_VBN &vbn, Aanvoerbrief &brief)
    : m_dm(dm)
    , m_vbn(vbn)
    , m_brief(brief)
{
}

// A barcode is never on the paper of two notes, a letter never goes out
// with the counter's "0" (no A4 letter number left), and an Aalsmeer A4
// letter always carries its EAN-13: the auction would refuse the note or
// the trolley and the grower would not know why.
void Afdrukroute::codesControleren(const QStringList &codes) const
{
    TDM_EAB &eab = m_brief.module();
    // The EAN-13 check applies only to this combination; the other checks below hold for every
    // auction and paper.
    const bool vbaA4 = m_brief.A4() && eab.soorten().GetVeiling() == TVeiling::Aalsmeer;
    for (const QString &code : codes) {
        // A letter without its code would carry the grower number only.
        if (code.trimmed().isEmpty())
            platform::stopMetFout(QStringLiteral("Een brief van deze EAB heeft geen briefcode. Vul de eerstvolgende barcode van de veiling in "
                                                 "bij Algemene instellingen, Print-instellingen, \"Barkode\", en druk opnieuw af."));
        // An empty result means that no EAN-13 can be formed from this grower number and code.
        // BriefcodeFout is then asked for a specific reason, and the general text serves when it
        // has none.
        if (vbaA4 && !code.trimmed().isEmpty() && VBABriefEAN(notaVeld(eab, "KWEKERNUMMER").asInteger(), code.trimmed()).isEmpty()) {
            const QString fout = core::BriefcodeFout(code.trimmed(), TVeiling::Aalsmeer);
            platform::stopMetFout(fout.isEmpty() ? QStringLiteral("Geen EAN-13 voor briefcode %1 met kwekernummer %2.")
                                                       .arg(code.trimmed(), notaVeld(eab, "KWEKERNUMMER").asString())
                                                 : fout);
        }
        if (code.trimmed() == QStringLiteral("0"))
            platform::stopMetWaarschuwing(QStringLiteral("A4 briefnummers zijn op. Haal nieuwe nummers op, of zet de functie A4-printen "
                                                         "uit in de algemene instellingen. (Printinstellingen)"));
        if (BarcodeOpAndereEAB(m_dm.sqlConn(), code, m_brief.Nummer()))
            platform::stopMetFout(
                QStringLiteral("LET OP! Deze barcode is al gebruikt in een andere EAB ! Corrigeer de brief op een andere wijze !!"));
    }
}

// Gathers the values for ControleerVoorAfdrukken and acts on its verdict: errors stop the print
// with one combined message, warnings go back to the caller. The trolleys and qualities are
// counted in the database, so the note must have been saved before this runs.
QStringList Afdrukroute::controlesVoorAfdrukken()
{
    TDM_EAB &eab = m_brief.module();
    const int nota = m_brief.Nummer();
    AfdrukControleWaarden w;
    w.bemiddeld = eab.soorten().IsConnect();
    w.kopernummer = notaVeld(eab, "KOPER_NUMMER").asString();
    w.kwekerOntbreekt = notaVeld(eab, "KWEKERNUMMER").asInteger() <= 0;
    w.klok = eab.soorten().IsKlok();
    w.veiling = eab.soorten().GetVeiling();
    w.opstelblok = notaVeld(eab, "OPSTELBLOK").asString();
    // Only an explicit "N" means one letter for the whole note; an empty field counts as yes.
    w.iedereKarEenBrief = notaVeld(eab, "IEDERE_KAR_EEN_BRIEF").asString().trimmed() != QStringLiteral("N");
    w.bdo = eab.soorten().IsBDO();
    w.karren = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from KARREN where EAB = ?"), {nota}).toInt();
    // A note without trolley rows falls back on the number entered on the note itself.
    if (w.karren == 0)
        w.karren = notaVeld(eab, "AANTALKARREN").asInteger();
    // One lot is enough to set this. A missing quality and one of only spaces are counted alike.
    w.kwaliteitOntbreekt = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = ? and "
                                                                               "coalesce(trim(KWALITEIT), '') = ''"),
                                                {nota})
                               .toInt()
                           > 0;
    const AfdrukControle controle = ControleerVoorAfdrukken(w, m_brief.PartijregelsControleren());
    // Happens before the errors are reported, so the corrected setting stays stored even when
    // another error stops the print. A note that is only being looked at is left unchanged.
    if (controle.iedereKarEenBriefZetten && !m_brief.AlleenInzien()) {
        m_brief.ZetVeld(QStringLiteral("IEDERE_KAR_EEN_BRIEF"), QStringLiteral("J"));
        if (eab.cdsEAB->state() != platform::DatasetState::Browse)
            eab.cdsEAB->post();
    }
    if (!controle.fouten.isEmpty())
        platform::stopMetMelding(QStringLiteral("Controleer de volgende gegevens: \r") + controle.fouten.join(QString()));
    return controle.waarschuwingen;
}

void Afdrukroute::sorteerkodenControleren() const
{
    const int nota = m_brief.Nummer();
    // Feature codes with a value, of the lot row and of its extra sort codes.
    auto lots = platform::openQuery(m_dm.sqlConn(), QStringLiteral("select NUMMER, VOLGNUMMER, SK1, SK1_WAARDE, SK2, SK2_WAARDE, SK3, SK3_WAARDE, SK4, SK4_WAARDE "
                                                              "from EAB_PARTIJEN where EAB = ? order by VOLGNUMMER"),
                               {nota});
    // Asked once per lot: prepared once for the note.
    platform::SqlOpdracht extraCodes(m_dm.sqlConn(), QStringLiteral("select SORTEERKODE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? "
                                                                    "and coalesce(trim(WAARDE), '') <> ''"));
    while (lots.next()) {
        QStringList codes;
        // The query returns each code followed by its value, starting at column 2. For i = 2 the
        // value is column 7 (SK3_WAARDE) and the code column 6 (SK3). A code without a value does
        // not take part in the comparison.
        for (int i = 0; i < 4; ++i)
            if (!lots.value(3 + 2 * i).toString().trimmed().isEmpty())
                codes << lots.value(2 + 2 * i).toString().trimmed();
        // The same prepared statement is run again for each lot, so its rows must be read to the
        // end before the next round.
        auto &extra = extraCodes.open({lots.value(0)});
        while (extra.next())
            codes << extra.value(0).toString().trimmed();
        // The list starts empty for each lot: the same code on two different lots is allowed,
        // twice within one lot is not.
        if (const auto dubbel = DubbeleSorteerkode(codes))
            platform::stopMetFout(DubbeleSorteerkodeMelding(*dubbel, lots.value(1).toInt()));
    }
}

// The note itself is left out of the count, so printing it again does not trip over its own
// letters. A blank code matches nothing.
bool BarcodeOpAndereEAB(const QSqlDatabase &db, const QString &code, int nota)
{
    if (code.trimmed().isEmpty())
        return false;
    // Only a printed letter holds its code: a note saved but not made takes
    // the sheets the stack shows when it is printed, and the one it was
    // saved with may go to another note first.
    return platform::leesWaarde(db, QStringLiteral("select count(*) from BRIEVEN where BARCODE = ? and EAB <> ? and AFGEDRUKT = 'J'"),
                        {code.trimmed(), nota})
               .toInt()
           > 0;
}

std::optional<AfdrukVraag> Afdrukroute::Voorbereiden()
{
    // Remembered now, because EABMaken empties VERZONDEN and AfdrukGoed still needs to know
    // afterwards.
    m_wasVerzonden = !notaVeld(m_brief.module(), "VERZONDEN").isNull();
    if (!m_wasVerzonden)
        return std::nullopt;
    return AfdrukVraag{QStringLiteral("LET OP! Deze Brief/EAB is al een keer verzonden. Controleer de barcoden, en vergeet niet "
                                      "de EAB nogmaals te verzenden bij wijzigingen."),
                       Buttons::OkCancel, DialogIcon::Warning, Answer::Ok, Answer::Ok};
}

std::optional<Invoervraag> Afdrukroute::EersteBarcode()
{
    return m_brief.EersteBarcodeVraag();
}

// The answer is passed on as it is, so a question left unanswered reaches EersteBarkodeZetten as
// well.
void Afdrukroute::EersteBarcodeZetten(const std::optional<QString> &antwoord)
{
    TDM_EAB &eab = m_brief.module();
    eab.barcodes().EersteBarkodeZetten(eab.soorten().GetVeiling(), antwoord);
}

void Afdrukroute::codesTrekken(platform::Dialogs &dlg)
{
    // Drawn again by the same print: what it held goes back first.
    CodesTeruggeven();
    // The callback assigns codes to the lots and returns the codes they then show, so that what is
    // reserved is what the note really uses.
    m_reservering = m_brief.module().barcodes().TrekkenEnReserveren(dlg, m_brief.A4(), [this] {
        m_brief.BarcodesBepalen(false);
        return partijCodes(m_brief.module());
    });
}

// Can be called repeatedly, because the reservation is forgotten once it is handed back. After
// AfdrukGoed there is nothing left to return and the used codes stay taken.
void Afdrukroute::CodesTeruggeven()
{
    if (m_reservering)
        m_brief.module().barcodes().Teruggeven(*m_reservering);
    m_reservering.reset();
}

// First half of saving: the result comes from OpslaanVoorbereiden, and Opslaan completes it with
// the user's decision. When a check stops the route, the drawn codes stay reserved until
// CodesTeruggeven or a new draw.
std::optional<QString> Afdrukroute::Controleren(platform::Dialogs &dlg)
{
    // The letters go on the sheets the stack shows now: the counter's code
    // as it stands at this moment (another note may have been made since the
    // editor opened), or the codes the note reuses. Saving writes them to
    // the letters.
    if (!m_brief.AlleenInzien() && !m_brief.CodeVast())
        codesTrekken(dlg);
    // The lots' codes are checked before anything is saved: a correction
    // whose code is on another note is refused and the note stays as it was.
    codesControleren(partijCodes(m_brief.module()));
    // A note only looked at is previewed as it is stored: nothing is written.
    if (m_brief.AlleenInzien())
        return std::nullopt;
    return m_brief.OpslaanVoorbereiden();
}

// Saves first and checks afterwards, because the checks read the stored lots and trolleys. A note
// refused here has therefore already been saved.
std::optional<AfdrukVraag> Afdrukroute::Opslaan(bool doorgaan)
{
    if (!m_brief.AlleenInzien())
        m_brief.OpslaanAfronden(doorgaan);
    const QStringList waarschuwingen = controlesVoorAfdrukken();
    if (waarschuwingen.isEmpty())
        return std::nullopt;
    return AfdrukVraag{QStringLiteral("Let op ! \r") + waarschuwingen.join(QString()) + QStringLiteral("\rWeet u zeker dat dit correct is?"),
                       Buttons::YesCancel, DialogIcon::Warning, Answer::Cancel, Answer::Yes};
}

Afdrukroute::Uitkomst Afdrukroute::Afdrukken(platform::Dialogs &dlg, AfdrukModus modus, const AfdrukInstellingen &instellingen,
                                             const BriefBestemming &bestemming)
{
    // Reads the stored lots, so this belongs after Opslaan.
    sorteerkodenControleren();
    // The letters (one per trolley too) as they were stored.
    QStringList codes;
    for (const QSqlRecord &brief : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select BARCODE from BRIEVEN where EAB = ? order by NUMMER"), {m_brief.Nummer()}))
        codes << brief.value(0).toString();
    // Controleren looked at the codes in the lots; this looks at those of the stored letters,
    // which are what will be printed.
    codesControleren(codes);

    // Set before the return for handwritten letters, since AfdrukGoed and Ophogen need the paper
    // type in that case too.
    m_a4 = m_brief.A4();
    if (modus == AfdrukModus::Handgeschreven)
        return Uitkomst::Handgeschreven;
    TDM_EAB &eab = m_brief.module();
    EABSoorten &soort = eab.soorten();
    const int kopieen = A4Kopieen(instellingen.a4Kopie,
                                  A4KopieenVanInstelling(soort.GetEindvestiging(), soort.IsKlok(), A4KopieInstellingenUitAlginst(m_dm)));
    // The returned form is not kept, so its pages are gone after this statement; what has to
    // remain must have reached the destination by then.
    DrukAanvoerbrievenAf(dlg, m_dm, m_vbn, eab,
                         AfdrukOptiesVan(soort.GetVeiling(), m_a4, instellingen, modus == AfdrukModus::Voorbeeld, kopieen), bestemming);
    return modus == AfdrukModus::Voorbeeld ? Uitkomst::Voorbeeld : Uitkomst::Afgedrukt;
}

// Reads the field itself instead of m_wasVerzonden, so the answer does not depend on an earlier
// call to Voorbereiden.
std::optional<AfdrukVraag> Afdrukroute::VoorMaken() const
{
    if (notaVeld(m_brief.module(), "VERZONDEN").isNull())
        return std::nullopt;
    return AfdrukVraag{QStringLiteral("De eerder verzonden EAB zal worden vervangen door de nu aangemaakte EAB."), Buttons::OkCancel,
                       DialogIcon::Information, Answer::Ok, Answer::Ok};
}

// To be called once the user has approved the letters: only here does the note get its message and
// do its letters count as printed.
Afdrukroute::Uitkomst Afdrukroute::AfdrukGoed(platform::Dialogs &dlg)
{
    EABMaken(dlg, m_a4);
    // Comes after EABMaken on purpose. If that fails, the reservation still exists and
    // CodesTeruggeven can release the codes.
    m_reservering.reset();
    if (m_brief.Opties().correctie) {
        // The stored field can no longer tell: EABMaken has just emptied it, so the value from
        // Voorbereiden is used.
        if (m_wasVerzonden)
            dlg.showMessage(QStringLiteral("Er is een nieuwe EAB gemaakt op basis van de (eventuele) correctie(s). "
                                           "Verstuur deze om de eerder gemaakte te vervangen..."));
        m_brief.EABGemaakt();
    }
    return Uitkomst::Gemaakt;
}

// For spoilt sheets: move the counter on, draw new codes and start saving again. The caller passes
// the user's decision to OpgehoogdOpslaan. The new codes are checked against other notes when
// Afdrukken runs again.
std::optional<QString> Afdrukroute::Ophogen(platform::Dialogs &dlg)
{
    // The spoilt sheets stay taken: the counter passed them already when they
    // were reserved, or passes them now.
    m_reservering.reset();
    BarcodeOphogen(dlg, m_a4);
    // The reservation has to be cleared before this call, because codesTrekken begins by handing
    // back whatever is still held, which would free the spoilt sheets.
    codesTrekken(dlg);
    return m_brief.OpslaanVoorbereiden();
}

void Afdrukroute::OpgehoogdOpslaan(bool doorgaan)
{
    m_brief.OpslaanAfronden(doorgaan);
}

// Empties the first and last barcode of the note, so it no longer claims a range that was not
// printed properly. The reservation is not touched; handing it back is the work of
// CodesTeruggeven.
Afdrukroute::Uitkomst Afdrukroute::AfdrukFout()
{
    TDM_EAB &eab = m_brief.module();
    m_brief.ZetVeld(QStringLiteral("EERSTE_BARCODE"), QVariant());
    m_brief.ZetVeld(QStringLiteral("LAATSTE_BARCODE"), QVariant());
    if (eab.cdsEAB->state() != platform::DatasetState::Browse)
        eab.cdsEAB->post();
    return Uitkomst::NietCorrect;
}

// Makes the message, stores everything that belongs to it in one go, and then moves the letter
// counter on. The message is composed before the write starts, and its remarks are shown as
// warnings without stopping anything.
void Afdrukroute::EABMaken(platform::Dialogs &dlg, bool a4)
{
    TDM_EAB &eab = m_brief.module();
    const int nota = m_brief.Nummer();
    const bool wasVerzonden = !notaVeld(eab, "VERZONDEN").isNull();
    const EabBericht bericht = MakeEabFile(m_dm, eab.beeldbank(), nota, a4, BESTANDSSOORT_EAB, eab.naw().GetBeeldbankAccount());
    for (const QString &melding : bericht.meldingen)
        dlg.warning(melding);

    // The stored message with its reference, date and barcodes, the letter
    // numbers it uses, the order lines and the letters' printed flag go in
    // together: after a failure the note has no new message, no new
    // reference, and the letter numbers and letters stay as they were.
    const QString eerste = notaVeld(eab, "EERSTE_BARCODE").asString();
    const QString laatste = notaVeld(eab, "LAATSTE_BARCODE").asString();
    try {
        eab.versie().NotaSchrijven([&] {
            // A note that was sent before gets an extra piece in this statement that empties
            // VERZONDEN, so the new message counts as not yet sent. For a first message the %1
            // disappears.
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set BERICHT = ?, DOCUMENT_ID = ?, AANGEMAAKT = ?, EERSTE_BARCODE = ?, "
                                                             "LAATSTE_BARCODE = ?%1 where NUMMER = ?")
                                                  .arg(wasVerzonden ? QStringLiteral(", VERZONDEN = NULL, SOORT = '9'") : QString()),
                              {bericht.tekst, bericht.documentId, QDate::currentDate().startOfDay(), eerste, laatste, nota});
            platform::SqlOpdracht gebruikt(m_dm.sqlConn(), QStringLiteral("update BRIEFNUMMERS set GEBRUIKT = 'J' where BRIEFNR = ?"));
            for (const QString &briefnr : bericht.briefnummers)
                gebruikt.voerUit({briefnr});
            bool bestellingen = false;
            auto items = platform::openQuery(m_dm.sqlConn(), QStringLiteral("select INTERN_ORDERNUMMER, ITEM from EAB_PARTIJEN where EAB = ?"), {nota});
            while (items.next()) {
                // A lot without an order line has no item number above zero and needs no link.
                if (items.value(1).toInt() <= 0)
                    continue;
                const QVariantList sleutel{items.value(0).toInt(), items.value(1).toInt()};
                bestellingen = true;
                // A line another workstation linked to a note of its own meanwhile stays that note's.
                if (platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set EAB = ? where ORDERNUMMER = ? and ITEM = ? "
                                                                     "and (EAB is null or EAB = 0 or EAB = ?)"),
                                      QVariantList{nota} + sleutel + QVariantList{nota})
                        == 0
                    && !platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select 1 from ORDERS_ITEMS where ORDERNUMMER = ? and ITEM = ?"), sleutel)
                            .isNull())
                    throw platform::SqlFout(QStringLiteral("orderregel %2 van order %1 is intussen op een andere werkplek aan een andere EAB gekoppeld.")
                                                .arg(sleutel.at(0).toInt())
                                                .arg(sleutel.at(1).toInt()));
                // Only a line without a status, or with status 0, moves to 5, so a status set
                // earlier is not overwritten.
                platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5 where (ORDERNUMMER = ? and ITEM = ?) "
                                                         "and (RESP_STATUS = 0 or RESP_STATUS is null)"),
                          sleutel);
            }
            // One notice covers all order lines of the note, and it is left out when no lot had
            // one.
            if (bestellingen)
                platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Orders);
            // From here on BarcodeOpAndereEAB finds these letters, so another note can no longer
            // use their codes.
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("update BRIEVEN set AFGEDRUKT = 'J', AFDRUKDATUM = ? where EAB = ?"), {QDateTime::currentDateTime(), nota});
        });
    } catch (const platform::SqlFout &fout) {
        // Brings the note on screen back to what the database holds before the message stops the
        // action. Errors of another type are not caught here and go on to the caller.
        eab.cdsEAB->refresh();
        platform::stopMetWaarschuwing(QStringLiteral("De EAB is niet opgeslagen: ") + fout.reden());
    }
    // The updates went straight to the database, past the datasets, which would otherwise keep
    // showing the old reference and status.
    eab.cdsEAB->refresh();
    if (eab.cdsBrieven->active())
        eab.cdsBrieven->refresh();

    // The counter moves only after the note has been stored. A note with fixed codes drew nothing
    // new, and one only looked at may not change the counter.
    if (!m_brief.AlleenInzien() && !m_brief.CodeVast())
        BarcodeOphogen(dlg, a4);
}

// Takes the used codes out of circulation, in a way that depends on auction and paper. Both
// EABMaken and Ophogen call it.
void Afdrukroute::BarcodeOphogen(platform::Dialogs &dlg, bool a4)
{
    TDM_EAB &eab = m_brief.module();
    const TVeiling veiling = eab.soorten().GetVeiling();
    if (veiling == TVeiling::Onbepaald) {
        // Shows a message and returns instead of stopping, because EABMaken has already stored the
        // note by this point.
        dlg.showMessage(QStringLiteral("Veiling onbepaald/ongeldig. Procedure EerstvolgendeBarcode_Bijwerken "));
        return;
    }
    // These letters take their numbers from a stock in BRIEFNUMMERS and not from a counter. Moving
    // on means removing the numbers marked as used, including those that other notes have marked.
    if (veiling == TVeiling::FloraHolland && a4) {
        m_dm.ExecSQL(QStringLiteral("delete from Briefnummers where gebruikt='J' "));
        if (m_dm.cdsBriefnummers->active())
            m_dm.cdsBriefnummers->refresh();
        return;
    }
    // Only a counter that still stands on one of the note's codes moves: one
    // that another workstation moved on past them never goes back.
    eab.barcodes().BarcodesInnemen(dlg, m_brief.Nummer(), a4);
}

} // namespace deliverynotes
