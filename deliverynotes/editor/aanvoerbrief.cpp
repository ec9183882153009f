/*
 * Holds the editing session of one delivery note, between the window and the datasets of the data
 * modules. A session starts by making or opening a note; both paths meet in na_openen, which sets
 * up the lots and filters the shared product list. Lots are then filled from products, given
 * barcodes and totalled into the note. Saving, closing and the auction group question are split in
 * two calls, so that the window can ask the grower in between. Afsluiten must end the session,
 * because it gives back the product filter and the handler on the lots.
 */
#include "deliverynotes/editor/aanvoerbrief.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"


#include <algorithm>

namespace deliverynotes {

using core::TAanvoerType;
using core::TBerichtType;
using core::TVeiling;
using platform::Dataset;
using platform::Field;

namespace {

const QString NUMMER = QStringLiteral("NUMMER");

// Sets a field only when the value differs, and only when the source has one.
void vulAls(Dataset *ds, const char *naam, const QVariant &waarde)
{
    // A blank source leaves the present value standing, so a caller that wants the old value gone
    // has to clear the field first.
    if (waarde.isNull() || (waarde.typeId() == QMetaType::QString && waarde.toString().trimmed().isEmpty()))
        return;
    Field &f = ds->field(naam);
    if (f.value() != waarde)
        f.setValue(waarde);
}

NotaKolomKeuze kolomKeuzeVan(TDM_EAB &eab, int nummer)
{
    return {eab.soorten().GetVeiling(),
            eab.soorten().IsKlok(),
            eab.soorten().IsConnect(),
            eab.soorten().HeeftOrderPartijen(nummer),
            eab.soorten().GetBerichtType() == TBerichtType::btVVM_Commerciele,
            eab.soorten().IsGrotePartij()};
}

// The product with this code in the (filtered) product list, in any letter
// case as a grower types it; null when there is none.
QVariant produktVanKode(core::TDM &dm, const QString &kode)
{
    Dataset *lijst = dm.cdsproductlijst;
    const int kodeVeld = lijst->fieldByName(QStringLiteral("KODE")).index();
    const int nummerVeld = lijst->fieldByName(NUMMER).index();
    // Only rows that pass the list's filter are searched, and the first match wins. The stored
    // code is trimmed here but the typed one is not: callers trim it themselves.
    for (int rij = 0; rij < lijst->viewRowCount(); ++rij) {
        if (lijst->valueAt(rij, kodeVeld).toString().trimmed().compare(kode, Qt::CaseInsensitive) == 0)
            return lijst->valueAt(rij, nummerVeld);
    }
    return {};
}

} // namespace

Aanvoerbrief::Aanvoerbrief(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, platform::Dialogs &dlg)
    : m_dm(dm)
    , m_vbn(vbn)
    , m_eab(eab)
    , m_dlg(dlg)
    , m_bezoek(dm.verbinding())
{
}

// Marks the note as made by this editor, which is what later allows NietBewaren to delete it.
void Aanvoerbrief::Nieuw(const NieuweEABKeuze &keuze, const QDate &vandaag)
{
    m_nieuw = true;
    m_doorEditorGemaakt = true;
    m_opties = {};
    m_nummer = MaakNieuweEAB(m_dlg, m_dm, m_eab, keuze, vandaag);
    m_caac = keuze.vestiging == core::TVestiging::vesAalsmeer
             && m_dm.instellingen().caac();
    // Must come last: it reads the note that has just been made, and its new-lot handler uses
    // m_nummer.
    na_openen();
}

void Aanvoerbrief::Openen(int eab, const AanvoerbriefOpties &opties)
{
    m_opties = opties;
    // A note made just before the editor opened counts as the editor's own, so it too can be
    // thrown away when it is not kept.
    m_doorEditorGemaakt = opties.zojuistGemaakt;
    m_eabGemaakt = false;
    m_nummer = eab;
    m_bezoek.begin();
    m_eab.OpenEAB(eab);
    m_eigenBarcodes.clear();
    if (opties.alleenInzien || opties.hergebruikBarcodes) {
        // The list function returns the codes as one text separated by commas. They are split and
        // trimmed so that each can be compared as a code.
        const QString lijst = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select list(BARCODE) from BRIEVEN where EAB = ? "), {eab}).toString();
        m_eigenBarcodes = lijst.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString &code : m_eigenBarcodes)
            code = code.trimmed();
    }
    // Has to run before the codes are determined: it rereads the A4 setting and drops the stack of
    // an earlier session.
    na_openen();
    // The lots take the codes of the sheets the stack shows now (or the
    // codes the note reuses), whatever codes they were saved with.
    if (!AlleenInzien() && !CodeVast())
        BarcodesBepalen(false);
}

void Aanvoerbrief::KolomKeuzeBijwerken()
{
    m_kolomKeuze = kolomKeuzeVan(m_eab, m_nummer);
}

void Aanvoerbrief::A4Herlezen()
{
    // The setting has three outcomes: yes, no and undetermined. The last gives a warning and
    // continues as no A4.
    const std::optional<bool> a4 = core::A4Printen(m_dm, m_eab.soorten().GetVeiling());
    if (!a4)
        m_dlg.warning(core::A4OnbepaaldMelding());
    m_a4 = a4.value_or(false);
}

void Aanvoerbrief::NieuweStapel(int rij, const QString &code)
{
    // The row and code are stored first, so that determining the codes again starts from the new
    // stack.
    m_stapelRij = rij;
    m_stapelCode = code;
    BarcodesBepalen(false);
}

// The shared last part of Nieuw and Openen. It resets what belongs to one session and leaves the
// product list filtered for this type of note.
void Aanvoerbrief::na_openen()
{
    A4Herlezen();
    // Row -1 means that no new stack has been started in this session.
    m_stapelRij = -1;
    m_stapelCode.clear();
    m_kolomKeuze = kolomKeuzeVan(m_eab, m_nummer);
    // The quality box is not stored with the note: its lots carry the choice.
    m_kwaliteit = m_eab.cdsPartijen->isEmpty() ? QString() : m_eab.cdsPartijen->field("KWALITEIT").asString().trimmed();
    // Lots in their order on the note: a new lot lands below the others.
    m_eab.cdsPartijen->setIndexFieldNames(QStringLiteral("VOLGNUMMER"));
    // Fills each appended lot before a product is put in it. The handler refers to this object, so
    // Afsluiten removes it before the datasets are closed.
    m_eab.cdsPartijen->onNewRecord = [this](Dataset &ds) {
        ds.field("NUMMER").setAsInteger(m_dm.NextNumber(QStringLiteral("EAB_PARTIJEN")));
        ds.field("EAB").setAsInteger(m_nummer);
        ds.field("VOLGNUMMER").setAsInteger(ds.viewRowCount());
        ds.field("NIEUWEBRIEF").setAsString(QStringLiteral("N"));
        ds.field("AANTAL_KARREN").setAsInteger(1);
    };
    Dataset *lijst = m_dm.cdsproductlijst;
    if (!lijst->active())
        m_dm.DatasetVerversen(lijst);
    // The product list is shared, so its filter is remembered here, before ProductlijstFilteren
    // replaces it, and put back by Afsluiten.
    m_vorigeProductFilter = lijst->filter();
    m_vorigFilterAan = lijst->filtered();
    ProductlijstFilteren(false);
}

bool Aanvoerbrief::CodeVast() const
{
    // Comes down to: viewing only, or a note that both has a message and reuses its barcodes.
    // Reuse without a message gives false.
    return (m_opties.alleenInzien || m_opties.heeftBericht) && (m_opties.alleenInzien || m_opties.hergebruikBarcodes);
}

QString Aanvoerbrief::Briefcode() const
{
    if (AlleenInzien())
        return {};
    // The code the first letter goes on paper with: once the lots have
    // their codes, the counter may already stand past them.
    Dataset *p = m_eab.cdsPartijen;
    // Row 0 is the first lot on the note because the lots are indexed on VOLGNUMMER.
    const QString eersteLot = p->active() && p->viewRowCount() > 0 ? p->valueAt(0, p->field("BARCODE_IN_GRID").index()).toString().trimmed() : QString();
    if (!eersteLot.isEmpty())
        return eersteLot;
    // Without a code on the first lot, a fixed note answers with its stored first barcode and
    // another note with the next one of the counter.
    return CodeVast() ? veld("EERSTE_BARCODE").trimmed() : m_eab.barcodes().EerstvolgendeBarkode(m_dlg, m_a4);
}

QString Aanvoerbrief::veld(const char *naam) const
{
    return m_eab.cdsEAB->fieldByName(QString::fromLatin1(naam)).asString();
}

// An empty result means no filter at all. A type that is neither flowers nor plants is limited to
// the visible products only.
QString Aanvoerbrief::ProductFilter(TAanvoerType type, bool volledigeLijst)
{
    if (volledigeLijst)
        return {};
    QString filter = QStringLiteral(" (ZICHTBAAR='J') ");
    if (IsBloemen(type))
        filter += QStringLiteral(" AND (SNIJBLOEME ='J') ");
    else if (IsPlanten(type))
        filter += QStringLiteral(" AND (SNIJBLOEME ='N') ");
    return filter;
}

void Aanvoerbrief::ProductlijstFilteren(bool volledigeLijst)
{
    Dataset *lijst = m_dm.cdsproductlijst;
    const QString filter = ProductFilter(m_eab.soorten().GetAanvoerType(), volledigeLijst);
    lijst->setFilter(filter);
    // Filtering is switched off for an empty text, so the full list also shows products that are
    // not ZICHTBAAR.
    lijst->setFiltered(!filter.isEmpty());
}

// Each item is a label, a tab and the code that belongs to it. The label is only for display; the
// number after the tab carries the choice.
QStringList Aanvoerbrief::BerichttypeItems(TVeiling veiling, bool klok)
{
    if (klok)
        return veiling == TVeiling::Plantion ? QStringList{QStringLiteral("KLOK\t102")}
                                             : QStringList{QStringLiteral("KLOK\t102"), QStringLiteral("Klokservice\t108")};
    if (veiling == TVeiling::Plantion)
        return {QStringLiteral("BB\t103"), QStringLiteral("Ingeleverde brief\t106")};
    return {QStringLiteral("Connect (MVA / BB)\t103"), QStringLiteral("Monsterveilen/CC-Veilen \t102"),
            QStringLiteral("Ingeleverde brief\t106"), QStringLiteral("Klokservice\t108"),
            QStringLiteral("Standaard verkoop connect\t111")};
}

// Same form as the message types. The numbers are those of the delivery type and so agree with the
// positions in the table in Titel: 5 is LOG in both.
QStringList Aanvoerbrief::AanvoertypeItems(TVeiling veiling, bool klok)
{
    if (veiling == TVeiling::Plantion) {
        if (!klok)
            return {QStringLiteral("BB DIS\t5"), QStringLiteral("BDO\t6")};
        return {QStringLiteral("bloemen kleine partij klok\t1"), QStringLiteral("bloemen grote partij klok\t2"),
                QStringLiteral("planten kleine partij klok\t3"), QStringLiteral("planten grote partij klok\t4")};
    }
    return {QStringLiteral("bloemen kleine partij klok\t1"),
            QStringLiteral("bloemen grote partij klok\t2"),
            QStringLiteral("planten kleine partij klok\t3"),
            QStringLiteral("planten grote partij klok\t4"),
            QStringLiteral("Bemiddelde partij LOG (via Floraholland Logistiek)\t5"),
            QStringLiteral("Bemiddelde partij BLO (Buiten FloraHOlland Logistiek Om)\t6"),
            QStringLiteral("Bemiddelde partij LOG+ (via logistiek van de veiling)\t7"),
            QStringLiteral("Bemiddelde Monsterpartij (FHCM) via FloraHolland Logistiek\t10"),
            QStringLiteral("GP+ bloemen\t8"),
            QStringLiteral("GP+ planten\t9"),
            QStringLiteral("BLO Bemiddelde Monsterpartij (FHCM) buiten Floraholland Logistiek OM\t11")};
}

QString Aanvoerbrief::Titel() const
{
    // Indexed directly with the number of the delivery type, 0 to 11. A new type needs its text at
    // the same position, or the title reads past the end of the table.
    static const char *const soorten[] = {
        "AANVOERTYPE ONBEPAALD ", "Kleine Partij Bloemen KLOK ", "Grote Partij Bloem KLOK ", "Kleine Partij Planten Klok  ",
        "Grote Partij Planten Klok ", "Distributie (LOG) ", "Buiten Distributie Om (BDO) ",
        "LOG+ (afgeleverd door FH Aalsmeer op locatie buiten veilingterrein) ", "Grote Partij (+) Bloemen ",
        "Grote Partije (+) Planten", "BB Monsterpartij (FHCM LOG via FH Logistiek) ",
        "BB Monsterpartij (FHCM BDO buiten FH Logistiek om) "};
    static const char *const berichttypen[] = {" (BERICHTTYPE ONBEPAALD) - ", "(Klok)", "(Connect)",
                                               "(Versveilen  ***VERVALLEN***)", "(IngeleverdeBrief)",
                                               "(AdministratiefGeveild)", "(Klokservice)", "(StandaardVerkoop)"};
    QString titel = m_nieuw ? QStringLiteral("NIEUWE EAB - ") : QStringLiteral("EAB %1 - ").arg(veld("EERSTE_BARCODE"));
    if (m_eab.soorten().GetBerichtType() == TBerichtType::btVVM_Commerciele)
        titel = QStringLiteral("= VANDAAG VOOR MORGEN = ") + titel;
    const int soort = int(m_eab.soorten().GetAanvoerType());
    QString tekst = QString::fromLatin1(soorten[soort]);
    // These types say nothing about lot size in their own text, unlike types 1 to 4, so a large
    // lot is added separately.
    if (m_eab.soorten().IsGrotePartij() && (soort == 5 || soort == 6 || soort == 7 || soort == 10 || soort == 11))
        tekst += QStringLiteral(" (Grote Partij) ");
    if (m_eab.soorten().IsKlokservice())
        tekst = QStringLiteral(" | Klokservice (KS) | ") + tekst;
    titel += tekst;
    const int type = int(m_eab.soorten().GetBerichtType());
    // For this kind of auction the text takes the place of the message type.
    if (m_eab.soorten().IsDenenveilen())
        titel += QStringLiteral(" =Naaldwijk Denen Veilen= ");
    else if (type >= 0 && type <= 7)
        titel += QString::fromLatin1(berichttypen[type]);
    titel += QStringLiteral(" | Vestiging ") + core::VestigingToString(m_eab.soorten().GetEindvestiging());
    titel += QStringLiteral(" | Transportmiddel ") + core::TransportmiddelToString(m_eab.soorten().GetTransportmiddel());
    titel += QStringLiteral(" | KWEKER [%1] ").arg(veld("KWEKERNUMMER").toInt());
    if (m_a4)
        titel += QStringLiteral(" | A4-printen");
    // With more than one image bank the grower sees which account the
    // note's photo codes are checked and sent with.
    if (core::MeerdereBeeldbanken())
        titel += QStringLiteral(" (beeldbank account %1)").arg(m_eab.beeldbank().Get_BeeldbankAccountOmschrijving(m_eab.naw().GetBeeldbankAccount()));
    return titel;
}

// Changes a note field only if the value really differs, so an unchanged note is not put into
// edit. It does not post: the caller decides when the change is written.
void Aanvoerbrief::ZetVeld(const QString &naam, const QVariant &waarde)
{
    Dataset *eab = m_eab.cdsEAB;
    if (!eab->active()) {
        platform::Log::warning(platform::LogChannel::DeliveryNote, QStringLiteral("Datatset NIET active !"));
        return;
    }
    // An empty text is stored as null. A field that is already null then counts as unchanged.
    const bool leeg = waarde.isNull() || (waarde.typeId() == QMetaType::QString && waarde.toString().isEmpty());
    Field &f = eab->fieldByName(naam);
    if (leeg ? f.isNull() : f.value() == waarde)
        return;
    if (eab->state() == platform::DatasetState::Browse)
        eab->edit();
    f.setValue(leeg ? QVariant() : waarde);
}

int Aanvoerbrief::AantalPartijen() const
{
    return m_eab.cdsPartijen->viewRowCount();
}

int Aanvoerbrief::HuidigePartij() const
{
    return m_eab.cdsPartijen->currentViewRow();
}

void Aanvoerbrief::NaarPartij(int rij)
{
    m_eab.cdsPartijen->gotoViewRow(rij);
}

EditorPartij Aanvoerbrief::PartijOp(int rij) const
{
    // A row outside the list gives a default EditorPartij, so callers can ask for a row without
    // checking the count first.
    if (rij < 0 || rij >= AantalPartijen())
        return {};
    return {waardeOp(rij, NUMMER).toInt(),
            waardeOp(rij, QStringLiteral("PRODUCTCODE")).toInt(),
            waardeOp(rij, QStringLiteral("INTERN_ORDERNUMMER")).toInt(),
            waardeOp(rij, QStringLiteral("ITEM")).toInt(),
            waardeOp(rij, QStringLiteral("VOLGLETTER")).toString().trimmed(),
            waardeOp(rij, QStringLiteral("OMSCHRIJVING")).toString().trimmed()};
}

QStringList Aanvoerbrief::Productcodes() const
{
    QStringList codes;
    const Dataset *lijst = m_dm.cdsproductlijst;
    const int kode = lijst->fieldByName(QStringLiteral("KODE")).index();
    // Follows the filter on the product list, so these are the same codes that PartijToevoegen can
    // find.
    for (int r = 0; r < lijst->viewRowCount(); ++r)
        codes << lijst->valueAt(r, kode).toString();
    return codes;
}

void Aanvoerbrief::VolledigeProductlijst(bool aan)
{
    // Refreshes before filtering, so that products added since the last read can appear in either
    // list.
    m_dm.DatasetVerversen(m_dm.cdsproductlijst);
    ProductlijstFilteren(aan);
}

// False has two meanings: a blank code or a note only being viewed leaves onbekendeKode untouched,
// while an unknown product puts the trimmed code in it.
bool Aanvoerbrief::PartijToevoegen(const QString &kode, QString *onbekendeKode)
{
    const QString code = kode.trimmed();
    if (code.isEmpty() || m_opties.alleenInzien)
        return false;
    // The limit is checked before the product is looked up, so a second lot is refused whatever
    // code was typed.
    if ((m_eab.soorten().IsGrotePartij() || m_eab.soorten().IsMonsterkarVoorKlok()) && AantalPartijen() >= 1) {
        platform::stopMetMelding(m_eab.soorten().IsGrotePartij() ? QStringLiteral("Grote partij: Slechts één partijregel toegestaan.")
                                                                 : QStringLiteral("Monsterveilen: Slechts één partijregel toegestaan."));
    }
    const QVariant produkt = produktVanKode(m_dm, code);
    if (produkt.isNull()) {
        // The product is made through "Partijregel opslaan" and its form;
        // the window asks and runs that road with the typed code.
        if (onbekendeKode)
            *onbekendeKode = code;
        return false;
    }
    return partijVanProduct(produkt.toInt());
}

// Adds one lot in a fixed order: fill and post the row, copy the extra sort codes, determine the
// barcodes, then attach the pictures. The pictures need the lot's barcode and letter, so they
// cannot come earlier.
bool Aanvoerbrief::partijVanProduct(int produkt)
{
    Dataset *partijen = m_eab.cdsPartijen;
    // The append calls the handler from na_openen, which gives the lot its NUMMER; the steps after
    // the post use that number.
    partijen->append();
    try {
        ProductNaarPartij(produkt);
        partijen->post();
    } catch (...) {
        // A failure while filling or posting would leave a half-filled row in the grid. It is
        // cancelled, and the error goes on to the caller.
        if (partijen->state() != platform::DatasetState::Browse)
            partijen->cancel();
        throw;
    }
    const int partij = partijen->field("NUMMER").asInteger();
    ExtraSorteerkodenVanProduct(partij, produkt);
    BarcodesBepalen(false);
    m_eab.PartijBeeldenVanProduct(produkt, partij, CaacFotocode(),
                                  partijen->field("BARCODE_IN_GRID").asString() + partijen->field("VOLGLETTER").asString());
    // The lot before is finished now: its missing mandatory values are filled in.
    if (AantalPartijen() > 1)
        PartijregelsControleren(AantalPartijen() - 1, true);
    return true;
}

void Aanvoerbrief::ExtraSorteerkodenVanProduct(int partij, int produkt)
{
    // The product's sort codes beyond the letter's four travel with the lot.
    InEenTransactie(m_dm.sqlConn(), m_eab.HuidigeEAB(), [&] {
        // Clearing first makes the copy repeatable: running it again for the same lot does not add
        // the codes twice.
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ?"), {partij});
        // BRIEFPOS becomes VOLGNUMMER, so a code at position 5 stays number 5. Positions 1 to 4
        // are left out because ProductNaarPartij puts them in the lot row itself. The cast gives
        // the lot parameter a type, which Firebird needs for a parameter in a select list.
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE, REGULATION_TYPE_ID) "
                                                         "select cast(? as integer), BRIEFPOS, SORTEERKOD, WAARDE, REGULATION_TYPE_ID from EAB_PRODUKT_SORTEERKODE "
                                                         "where PRODUKT = ? and BRIEFPOS > 4"),
                          {partij, produkt});
    });
    // The rows were written with SQL outside the dataset, which shows them only after a refresh.
    m_eab.cdsPartij_Sorteerkoden->refresh();
}

// Puts another product in the current lot and leaves the lot in edit, without posting. An unknown
// code changes nothing and gives false.
bool Aanvoerbrief::ProductcodeIngevoerd(const QString &kode)
{
    const QVariant produkt = produktVanKode(m_dm, kode.trimmed());
    if (produkt.isNull())
        return false;
    ProductNaarPartij(produkt.toInt());
    return true;
}

// Copies the product's values to the current lot, and some to the note. Most fields go through
// vulAls and keep their value when the product has none; counts, sort codes and prices are always
// replaced. The lot is not posted here.
void Aanvoerbrief::ProductNaarPartij(int produkt)
{
    core::TDM &dm = m_dm;
    Dataset *p = m_eab.cdsPartijen;
    // A proposal left from an earlier product must not be asked about this one.
    m_opstelblokVoorstel.reset();
    // A lot that is being appended is already in a writable state; only one that is merely shown
    // needs edit.
    if (p->state() == platform::DatasetState::Browse)
        p->edit();
    dm.producten().ProduktLaden(produkt);
    Dataset *pr = dm.cdsProdukt;
    if (pr->isEmpty()) {
        m_dlg.showMessage(QStringLiteral("Produkt niet gevonden in lijst..."));
        return;
    }
    auto bron = [pr](const char *naam) { return pr->field(naam).value(); };
    const TVeiling veiling = m_eab.soorten().GetVeiling();
    p->field("PRODUCTNUMMER").setAsInteger(produkt);
    // Aalsmeer has its own crate code on the product; the other auctions share FHFUSTKODE.
    vulAls(p, "FUST_CODE", bron(veiling == TVeiling::Aalsmeer ? "FUSTKODE" : "FHFUSTKODE").toString());
    // A product without a count or content gives 0 and not null, so the previous product's numbers
    // do not remain.
    p->field("FUST_AANTAL").setValue(bron("AANTALFUST").isNull() ? QVariant(0) : bron("AANTALFUST"));
    p->field("FUST_INHOUD").setValue(bron("INHOUDFUST").isNull() ? QVariant(0) : bron("INHOUDFUST"));
    vulAls(p, "PRODUCTCODE", bron("PRODUKTKOD"));
    vulAls(p, "OMSCHRIJVING", bron("PRODUKTNAA"));
    vulAls(p, "OMSCHRIJVING2", bron("PRODUKTN_2").toString().left(140));
    vulAls(p, "EIGEN_PRODUCTOMSCHRIJVING", bron("EIGEN_PRODUCTOMSCHRIJVING"));
    // All four pairs are cleared first because vulAls skips blanks: a product with two codes would
    // otherwise keep codes three and four of the one before.
    for (int i = 0; i < 4; ++i) {
        p->field(SK[i]).clear();
        p->field(SKW[i]).clear();
    }
    dm.producten().FilterProduktSorteerkoden(produkt);
    Dataset *sk = dm.cdsEABProdukt_Sorteerkode;
    for (sk->first(); !sk->eof(); sk->next()) {
        const int positie = sk->field("BRIEFPOS").asInteger();
        // Position 1 goes to index 0 and position 4 to index 3. Higher positions have no column in
        // the lot row.
        if (positie >= 1 && positie <= 4) {
            vulAls(p, SK[positie - 1], sk->field("SORTEERKOD").value());
            vulAls(p, SKW[positie - 1], sk->field("WAARDE").value());
        }
    }
    const int fustverrekening = m_eab.naw().GetFustVerrekenenOpNummer();
    // Zero means there is no separate number to settle crates on, and the field is left alone.
    if (fustverrekening != 0)
        p->field("FUSTVERREKENING_VERKOPERNUMMER").setAsInteger(fustverrekening);
    vulAls(p, "PLANTENPASPOORT", bron("PP"));
    vulAls(p, "KK1", bron("KK1"));
    vulAls(p, "KK2", bron("KK2"));
    if (m_eab.soorten().IsFloraHollandKlok())
        vulAls(p, "INFOCODE", bron("INFOKODE"));
    vulAls(p, "POS1", bron("PK_A"));
    vulAls(p, "POS2", bron("PK_B"));
    vulAls(p, "POS3", bron("PK_C"));
    vulAls(p, "SERVICECODE", bron("SERVICEKOD").toString());
    vulAls(p, "KWALITEIT", bron("KWALITEIT"));
    kwaliteitVanProduct(pr->field("KWALITEIT").asString());
    const bool bemiddeld = m_eab.soorten().IsConnect();
    if (bemiddeld) {
        // For Connect the price is taken from the product's remark, read as an amount in cents. A
        // remark that is not an amount clears the price.
        const auto prijs = OpmerkingAlsCenten(bron("OPMERKING").toString());
        p->field("PRIJS").setValue(prijs ? CentenNaarEuro(*prijs) : QVariant());
    }
    // The clock prices are the counterpart: copied from the product outside Connect and emptied
    // within it, so that a lot does not carry both sorts.
    for (const char *klokprijs : {"PRIJS_KLOK_DOORDRAAI", "PRIJS_KLOK_RETOUR", "PRIJS_KLOK_VOORVERKOOP"})
        p->field(klokprijs).setValue(bemiddeld ? QVariant() : bron(klokprijs));

    const QString snij = bron("SNIJBLOEME").toString().trimmed();
    // The note follows the product's flower or plant mark, but is written only when the mark is
    // filled and different.
    if (!snij.isEmpty() && veld("SNYBLOEMEN").trimmed() != snij)
        dm.SetFieldValue(m_eab.cdsEAB->field("SNYBLOEMEN"), snij, true);
    if (m_eab.soorten().IsKlok()) {
        const std::optional<int> opstelblok = dm.producten().Get_OpstelblokVanProduct(m_eab.soorten().GetEindvestiging());
        if (!opstelblok)
            m_dlg.showMessage(core::Producten::VestigingOnbepaaldMelding());
        // An undetermined location becomes 0, which the test below treats as no group.
        const int blok = opstelblok.value_or(0);
        // The note's auction group is text: FloraHolland's groups may hold letters ("A12").
        const QString huidig = m_eab.cdsEAB->field("OPSTELBLOK").asString().trimmed();
        // An empty group is filled at once; a different one is only proposed. With 12 from the
        // product, a note at "12" stays as it is, while one at "A12" leads to the question.
        if (blok > 0 && QString::number(blok) != huidig) {
            if (m_eab.cdsEAB->field("OPSTELBLOK").isNull())
                dm.SetFieldValue(m_eab.cdsEAB->field("OPSTELBLOK"), blok, true);
            else
                m_opstelblokVoorstel = blok;
        }
    }
    const int legborden = bron("LEGBORDEN").toInt();
    // The window may leave this callback unset; the number of shelves is then not passed on.
    if (legborden > 0 && LegbordenVanProduct)
        LegbordenVanProduct(legborden);
}

// Gives the question only while a proposal is waiting. The window asks it and reports the answer
// through OpstelblokOvernemen.
std::optional<QString> Aanvoerbrief::OpstelblokVraag() const
{
    if (!m_opstelblokVoorstel)
        return std::nullopt;
    return QStringLiteral("Opstelblok/Veilgroep %1 overnemen van product?").arg(*m_opstelblokVoorstel);
}

void Aanvoerbrief::OpstelblokOvernemen(bool overnemen)
{
    // The proposal is taken out whatever the answer is, so the same question does not return.
    const std::optional<int> blok = std::exchange(m_opstelblokVoorstel, std::nullopt);
    if (blok && overnemen)
        m_dm.SetFieldValue(m_eab.cdsEAB->field("OPSTELBLOK"), *blok, true);
}

// First half of saving. A returned text is a question for the grower, whose answer goes to
// OpslaanAfronden; no text means that saving can continue.
std::optional<QString> Aanvoerbrief::OpslaanVoorbereiden()
{
    Dataset *p = m_eab.cdsPartijen;
    // The lot still being typed is posted first, so that the counts below include its latest
    // values.
    if (p->state() != platform::DatasetState::Browse)
        p->post();
    kwaliteitToepassen();
    const int aantal = p->viewRowCount();
    const int fustVeld = p->field("FUST_AANTAL").index();
    int fusten = 0;
    for (int rij = 0; rij < aantal; ++rij)
        fusten += p->valueAt(rij, fustVeld).toInt();
    // Too many lots only gives a message and does not stop the saving.
    if (aantal > MaxPartijenPerBrief)
        m_dlg.error(QStringLiteral("Aantal mag niet groter zijn dan > %1  (%2). Pas de waarde aan om te voorkomen dat "
                                                 "de EAB afgekeurd wordt (maak meerdere EAB's aan) ")
                                      .arg(MaxPartijenPerBrief)
                                      .arg(aantal));
    // Exactly 9999 crates pass without a question; 10000 gives one.
    if (fusten > 9999)
        return QStringLiteral("Aantal fusten > 9999 (%1). EAB's mogen niet meer dan 9999 fusten bevatten. Pas "
                              "de waarde aan om te voorkomen dat de EAB afgekeurd wordt. Doorgaan?")
            .arg(fusten);
    return std::nullopt;
}

// Second half of saving. Refusing stops here, before the totals or the note are written.
void Aanvoerbrief::OpslaanAfronden(bool doorgaan)
{
    if (!doorgaan)
        platform::abortSilently(QStringLiteral("opslaan gestopt bij het aantal fusten"));
    // The totals are set before the post, so they are written together with the grower's other
    // changes to the note.
    TotalenBijwerken();
    if (m_eab.cdsEAB->state() != platform::DatasetState::Browse)
        m_eab.cdsEAB->post();
    if (NaOpslaan)
        NaOpslaan();
    // From now on the title shows the note's first barcode in place of the text for a new note.
    m_nieuw = false;
}

void Aanvoerbrief::TotalenBijwerken()
{
    Dataset *p = m_eab.cdsPartijen;
    Dataset *eab = m_eab.cdsEAB;
    if (!p->active() || !eab->active() || eab->isEmpty())
        return;
    const int aantal = p->viewRowCount();
    const int fustVeld = p->field("FUST_AANTAL").index();
    const int codeVeld = p->field("BARCODE_IN_GRID").index();
    int fusten = 0;
    for (int rij = 0; rij < aantal; ++rij)
        fusten += p->valueAt(rij, fustVeld).toInt();
    // If the note was already being edited, the totals join that edit and the caller posts it.
    // Otherwise the edit that ZetVeld starts is posted at the end.
    const bool wasBewerkt = eab->state() != platform::DatasetState::Browse;
    // Without lots there is no first or last code to read, and the stored barcodes remain as they
    // were.
    if (aantal > 0) {
        ZetVeld(QStringLiteral("EERSTE_BARCODE"), p->valueAt(0, codeVeld));
        ZetVeld(QStringLiteral("LAATSTE_BARCODE"), p->valueAt(aantal - 1, codeVeld));
    }
    ZetVeld(QStringLiteral("AANTAL_PARTIJEN"), aantal);
    ZetVeld(QStringLiteral("FUSTENTOTAAL"), fusten);
    if (!wasBewerkt && eab->state() != platform::DatasetState::Browse)
        eab->post();
}

bool Aanvoerbrief::PartijVerwijderbaar() const
{
    return !m_opties.alleenInzien && m_eab.cdsPartijen->viewRowCount() > 0;
}

QString Aanvoerbrief::HuidigePartijNaam() const
{
    Dataset *p = m_eab.cdsPartijen;
    const QString code = p->field("BARCODE_IN_GRID").asString().trimmed() + p->field("VOLGLETTER").asString().trimmed();
    // A lot without a code is named by its place, counted from 1: row 0 becomes "partijregel 1".
    return code.isEmpty() ? QStringLiteral("partijregel %1").arg(p->currentViewRow() + 1) : code;
}

bool Aanvoerbrief::PartijVerwijderen()
{
    Dataset *p = m_eab.cdsPartijen;
    // The order line is read before the delete, since afterwards the dataset no longer stands on
    // this lot.
    const int order = p->field("INTERN_ORDERNUMMER").asInteger();
    const int item = p->field("ITEM").asInteger();
    // The unlink and the delete are written only over the note as this copy read it.
    m_eab.versie().NotaSchrijven([&] {
        if (order != 0)
            // Only this note's link goes: another note may hold the line by now.
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("Update orders_items set EAB=NULL where ordernummer = ? and item =? and EAB = ?"), {order, item, m_nummer});
        // The data module removes the lot's sort codes, photos and letter links with it.
        p->del();
    });
    // A delete the database refused has been told: the lot stays on screen
    // as it stays on file, and is not offered to the database again.
    if (p->changeCount() > 0) {
        p->cancelUpdates();
        return false;
    }
    // These two datasets can still show rows of the deleted lot until they are read again.
    m_eab.cdsPartij_Sorteerkoden->refresh();
    m_eab.cdsPartij_Beelden->refresh();
    BarcodesBepalen(true);
    return true;
}

bool Aanvoerbrief::HeeftBewaardePartijen() const
{
    // Counts the rows in the database and not those in the grid, so a lot that was never written
    // does not count.
    return m_dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = ?"), {m_nummer}) > 0;
}

// Tells the window what closing involves: simply close, ask whether to keep the note, or drop it
// because it has no lots. It deletes nothing itself.
Aanvoerbrief::Sluitkeuze Aanvoerbrief::SluitenVoorbereiden()
{
    // A note only looked at has nothing to keep or to throw away.
    if (m_opties.alleenInzien)
        return Sluitkeuze::Sluiten;
    Dataset *p = m_eab.cdsPartijen;
    // An unfinished lot is posted first, so that it counts as a lot in the choice below.
    if (p->active() && p->state() != platform::DatasetState::Browse)
        p->post();
    // A note that already has a message is closed without a question, as is one that is no longer
    // open.
    if (!m_eab.cdsEAB->active() || m_eab.cdsEAB->isEmpty() || !m_eab.cdsEAB->field("BERICHT").isNull())
        return Sluitkeuze::Sluiten;
    return AantalPartijen() > 0 ? Sluitkeuze::BewarenVragen : Sluitkeuze::NietBewaren;
}

void Aanvoerbrief::NietBewaren()
{
    // Only a note made for this editor goes; an existing note is never
    // deleted by closing its editor. What it was made from is free again:
    // its order lines can go on another note, its transactions on another
    // note or an invoice.
    if (!m_doorEditorGemaakt)
        return;
    // Closed before the delete, so that no dataset still holds rows of a note that is gone.
    m_eab.SluitDatasets();
    VerwijderEABMetKoppelingen(m_dm.sqlConn(), m_nummer, true);
    platform::Log::info(platform::LogChannel::DeliveryNote, QStringLiteral("Nieuwe EAB niet bewaard: ") + QString::number(m_nummer));
}

// Ends the session by undoing what na_openen set on the shared datasets. Saving or dropping the
// note has to be settled before this.
void Aanvoerbrief::Afsluiten()
{
    m_eab.cdsPartijen->onNewRecord = nullptr;
    m_eab.SluitDatasets();
    Dataset *lijst = m_dm.cdsproductlijst;
    // The text and the switch are restored separately, because a filter can be set without being
    // active.
    lijst->setFilter(m_vorigeProductFilter);
    lijst->setFiltered(m_vorigFilterAan);
}

bool Aanvoerbrief::CorrectieZonderEAB() const
{
    return m_opties.correctie && !m_eabGemaakt;
}

} // namespace deliverynotes
