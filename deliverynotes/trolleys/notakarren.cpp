/*
 * Holds the trolleys of one open note as columns, next to the counts and totals from which those
 * columns are computed. Nieuw computes the columns from fresh counts, while Laden takes them from
 * stored records without dividing again. Edits change a count, a total or a single cell; Berekenen
 * then divides containers, plates and settlement anew and ends with the barcodes. Bewaren brings
 * totals and barcodes up to date before it writes the header, and after that the trolleys and
 * letters. A changed flag is set along the way and cleared by loading and saving.
 */
#include "deliverynotes/trolleys/notakarren.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "core/helpers/utype.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/trolleys/karrenbewaren.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

namespace {

// The code a trolley's letter gets; a stand-in is told with its reason.
QString getoond(const core::Briefcode &code, platform::Dialogs &dlg)
{
    if (code.reden)
        platform::toon(*code.reden, dlg);
    return code.code;
}

} // namespace

using core::TVeiling;
using platform::Dataset;

QString KarRijLabel(KarRij rij)
{
    switch (rij) {
    case KarRij::Barcode: return QStringLiteral("1e Barcode");
    case KarRij::Fusten: return QStringLiteral("Aantal fusten op kar");
    case KarRij::Platen: return QStringLiteral("Aantal legborden op kar");
    case KarRij::Karnummer: return QStringLiteral("Karnummers");
    case KarRij::TeVerrekenen: return QStringLiteral("Te verrekenen");
    case KarRij::TeVerrekenenPlaten: return QStringLiteral("Te verrekenen platen");
    case KarRij::RFID: return QStringLiteral("VRM RFID/Wagennr/ID");
    }
    return {};
}

// The three references are kept and not owned, so the data module, the dialogs and the note must
// outlive this object.
NotaKarren::NotaKarren(core::TDM &dm, platform::Dialogs &dlg, Aanvoerbrief &brief)
    : m_dm(dm)
    , m_dlg(dlg)
    , m_brief(brief)
{
}

// The value is trimmed so that a padded "J" or "N" still matches in the comparisons of the
// callers.
QString NotaKarren::notaVeld(const char *naam) const
{
    return m_brief.module().cdsEAB->fieldByName(QString::fromLatin1(naam)).asString().trimmed();
}

bool NotaKarren::iedereKarEenBrief() const
{
    // Anything but "N" means yes, an empty field included.
    return notaVeld("IEDERE_KAR_EEN_BRIEF") != QStringLiteral("N");
}

int NotaKarren::partijregels() const
{
    return m_brief.module().cdsPartijen->viewRowCount();
}

QString NotaKarren::Kop(int kolom) const
{
    // With 2 sample trolleys, columns 0 and 1 become M1 and M2, and column 2 becomes 2 - 2 + 1 =
    // 1.
    return kolom < telling.monsterkarren ? QStringLiteral("M%1").arg(kolom + 1) : QString::number(kolom - telling.monsterkarren + 1);
}

// Fits columns and tags to the header counts. Columns that remain keep their cells, new ones start
// with defaults, and those beyond the count are dropped. The kind of each column is overwritten
// from its tag, so KarTags has to deliver at least one tag per column.
void NotaKarren::kolommenZetten(bool uitAantallen)
{
    TDM_EAB &eab = m_brief.module();
    // A negative count is raised to 0 first, because the cast to size_t would turn it into a huge
    // size.
    m_kolommen.resize(std::size_t(std::max(telling.kolommen(), 0)));
    EABSoorten &soort = eab.soorten();
    m_tags = KarTags(telling, {soort.IsGrotePartij(), partijregels(), soort.IsBDO(), soort.IsBDOEenBrief(), uitAantallen});
    for (std::size_t i = 0; i < m_kolommen.size(); ++i)
        m_kolommen[i].soort = KarSoortVanTag(m_tags[i]);
}

void NotaKarren::Nieuw()
{
    TDM_EAB &eab = m_brief.module();
    telling = {};
    telling.karren = 1;
    telling.monsterkarren = eab.soorten().IsMonsterkarVoorKlok() ? 1 : 0;
    // Resizing alone would keep the trolley number and RFID of an earlier first column, and
    // Berekenen does not reset those.
    m_kolommen.clear();
    kolommenZetten(true);
    Berekenen(Wijziging::Overig);
}

void NotaKarren::EersteBarcodeAanvullen()
{
    if (m_brief.AlleenInzien() || m_brief.Opties().correctie || m_kolommen.empty() || !m_kolommen.front().barcode.trimmed().isEmpty())
        return;
    // Both branches end in new barcodes, because Berekenen calls BarcodesBepalen as its last step.
    // The other branch leaves containers and plates as they were stored.
    if (m_brief.module().soorten().IsGrotePartij())
        Berekenen(Wijziging::AantalKarren);
    else
        BarcodesBepalen();
    // BarcodesBepalen does not set the flag itself.
    MarkeerGewijzigd();
}

// Rebuilds the header counts from the kinds of the stored trolley records, then the totals, and
// finally the tags. Berekenen is not called, so the stored division stays as it is, even where the
// rules would divide differently.
void NotaKarren::Laden()
{
    TDM_EAB &eab = m_brief.module();
    telling = {};
    telling.monsterkarren = eab.karren().AantalMonsterkarren();
    telling.karren = eab.karren().AantalKarrenZonderMonsterkar();
    Dataset *karren = eab.cdsKarren;
    const int records = karren->viewRowCount();
    const int aantalKarren = m_brief.module().cdsEAB->fieldByName(QStringLiteral("AANTALKARREN")).asInteger();
    if (records != aantalKarren) {
        m_dlg.warning(QStringLiteral("Aantal karren is niet eenduidig bepaald. Controleer de gegevens!"));
        // The larger count wins: a stored trolley is never left out of the
        // note. A note only viewed is not changed.
        if (records > aantalKarren && !m_brief.AlleenInzien())
            m_brief.ZetVeld(QStringLiteral("AANTALKARREN"), records);
    }
    const auto waarde = [karren](int rij, const char *naam) { return karren->valueAt(rij, karren->fieldByName(QString::fromLatin1(naam)).index()); };
    m_kolommen.assign(std::size_t(records), {});
    bool eersteV = true;
    for (int rij = 0; rij < records; ++rij) {
        KarKolom &k = m_kolommen[std::size_t(rij)];
        const QString soort = waarde(rij, "SOORT").toString().trimmed();
        // An empty kind becomes a null QChar; the end of this method gives such a column tag 0.
        k.soort = soort.isEmpty() ? QChar() : soort.at(0);
        k.barcode = eab.karren().GetKarBarcode(waarde(rij, "NUMMER").toInt());
        k.fusten = waarde(rij, "AANTALFUSTEN").toInt();
        k.platen = waarde(rij, "AANTALPLATEN").toInt();
        // Null leaves the trolley number unset, which differs from a stored number 0.
        if (!waarde(rij, "KARNUMMER").isNull())
            k.karnummer = waarde(rij, "KARNUMMER").toInt();
        k.teVerrekenen = waarde(rij, "TEVERREKENEN").toString().trimmed() == QStringLiteral("J");
        // Here 0 and null both leave the cell unset.
        if (waarde(rij, "TEVERREKENEN_PLATEN").toInt() > 0)
            k.teVerrekenenPlaten = waarde(rij, "TEVERREKENEN_PLATEN").toInt();
        k.rfid = waarde(rij, "RFID").toString();
        // The sequence number of the first record is kept because Bewaren hands it on as the
        // starting number.
        if (rij == 0)
            eersteKarvolgnummer = waarde(rij, "VOLGNUMMER").toInt();
        // The numbers per trolley come from a first trolley. Once a record of the follow-lot kind
        // has set them, further ones of that kind are passed over until a GP first trolley has
        // come by, so a later follow lot does not replace them.
        if (k.soort == core::KARSOORT_GP_EERSTEKAR || (k.soort == core::KARSOORT_VOLGPARTIJ_EERSTEKAR && eersteV)) {
            telling.fustenPerKar = k.fusten;
            telling.legbordenPerKar = k.platen;
            eersteV = k.soort != core::KARSOORT_VOLGPARTIJ_EERSTEKAR;
        } else if (k.soort == core::KARSOORT_MONSTERPARTIJ_EERSTEKAR) {
            telling.monsterFustenPerKar = k.fusten;
            telling.monsterLegbordenPerKar = k.platen;
            verzamelbrief = eab.karren().GetVerzamelbriefBarcode(-1);
        } else if (k.soort == core::KARSOORT_GP_RESTKAR) {
            telling.restEenheden = k.fusten;
            telling.restLegborden = k.platen;
        }
    }
    // With sample trolleys a last follow trolley that differs is the rest trolley.
    if (telling.monsterkarren > 0 && records > telling.monsterkarren + 1) {
        // The bound above leaves at least two trolleys after the samples, so the last is not also
        // the first. Example: 1 sample trolley and then 40, 40 and 15 containers with 40 per
        // trolley gives a rest of 15.
        const KarKolom &laatste = m_kolommen.back();
        if (laatste.fusten != telling.fustenPerKar || laatste.platen != telling.legbordenPerKar) {
            telling.restEenheden = laatste.fusten;
            telling.restLegborden = laatste.platen;
        }
    }
    // A single trolley has no rest trolley beside it, so a rest found above is cleared.
    if (telling.karren <= 1)
        telling.restEenheden = telling.restLegborden = 0;
    // Sample trolleys are left out: plates of 2 on one sample trolley and 4 and 4 on the others
    // give a total of 8.
    totaalLegborden = 0;
    for (int i = telling.monsterkarren; i < records; ++i)
        totaalLegborden += m_kolommen[std::size_t(i)].platen;
    fustentotaal = m_brief.module().cdsEAB->fieldByName(QStringLiteral("FUSTENTOTAAL")).asInteger();
    aantalPlaten = m_brief.module().cdsEAB->fieldByName(QStringLiteral("AANTALPLATEN")).asInteger();
    // The copy is needed because kolommenZetten resizes the columns and replaces their kinds by
    // those of the computed tags. The loop below puts the stored cells and kinds back, as far as
    // both lists reach.
    const std::vector<KarKolom> geladen = m_kolommen;
    kolommenZetten(false);
    // A record's own kind stays; one without kind has none.
    for (std::size_t i = 0; i < geladen.size() && i < m_kolommen.size(); ++i) {
        const QChar soort = geladen[i].soort;
        m_kolommen[i] = geladen[i];
        m_kolommen[i].soort = soort;
        if (soort.isNull())
            m_tags[i] = 0;
    }
    m_gewijzigd = false;
}

// Divides everything again from the counts and totals. The order matters: the columns must first
// fit the counts, the settlement works on the plates just divided, and the barcodes come last.
// Containers, plates and settlement typed by hand are overwritten; trolley numbers and RFID stay
// with their column.
void NotaKarren::Berekenen(Wijziging wijziging)
{
    TDM_EAB &eab = m_brief.module();
    kolommenZetten(true);
    const std::vector<int> fusten = FustenVerdelen(telling, fustentotaal);
    const PlatenVerdeling platen = PlatenVerdelen(telling, totaalLegborden, aantalPlaten, wijziging, partijregels() <= 1);
    // The division may settle the totals too, depending on what changed, so its outcome replaces
    // both members.
    aantalPlaten = platen.aantalPlaten;
    totaalLegborden = platen.totaalLegborden;
    const Verrekening verrekening = VerrekeningVerdelen(platen.platen, telling.monsterkarren,
                                                        notaVeld("VERREKENING_RELEVANT") == QStringLiteral("J"),
                                                        eab.cdsEAB->fieldByName(QStringLiteral("TEVERREKENEN_KARREN")).asInteger(),
                                                        eab.cdsEAB->fieldByName(QStringLiteral("TEVERREKENEN_PLATEN")).asInteger());
    // With 24 plates placed and an excess of 6, the message names 24 + 6 = 30 plates to settle
    // against 24.
    if (verrekening.overschot > 0)
        m_dlg.warning(QStringLiteral("Let op : het aantal te verrekenen platen (%1) is groter dan het aantal daadwerkelijk "
                                                   "geleverde platen (%2). Het verschil zal op de eerste kar weggeschreven worden. ")
                                        .arg(verrekening.geplaatst + verrekening.overschot)
                                        .arg(verrekening.geplaatst));
    for (std::size_t i = 0; i < m_kolommen.size(); ++i) {
        KarKolom &k = m_kolommen[i];
        // The division may return fewer entries than there are columns; the remaining columns get
        // 0, or no settlement, and keep no old value.
        k.fusten = i < fusten.size() ? fusten[i] : 0;
        k.platen = i < platen.platen.size() ? platen.platen[i] : 0;
        k.teVerrekenen = i < verrekening.teVerrekenen.size() && verrekening.teVerrekenen[i];
        k.teVerrekenenPlaten = i < verrekening.platen.size() ? verrekening.platen[i] : std::nullopt;
    }
    BarcodesBepalen();
    m_gewijzigd = true;
}

// Collects the choices for the note and leaves the numbering to KarBarcodesBepalen. When it
// returns early, the barcodes and the collective letter stay as they are.
void NotaKarren::BarcodesBepalen()
{
    if (m_brief.AlleenInzien() || m_brief.CodeVast() || telling.kolommen() == 0)
        return;
    TDM_EAB &eab = m_brief.module();
    const TVeiling veiling = eab.soorten().GetVeiling();
    Dataset *p = eab.cdsPartijen;
    KarBarcodeKeuze keuze;
    // The numbering starts from the code of the first lot; a note without lots asks for the next
    // available code instead.
    keuze.eersteCode = p->viewRowCount() > 0 ? p->valueAt(0, p->fieldByName(QStringLiteral("BARCODE_IN_GRID")).index()).toString()
                                             : eab.barcodes().EerstvolgendeBarkode(m_dlg, m_brief.A4());
    keuze.vbaMonsterkar = eab.soorten().IsVBAMonsterkarVoorKlok();
    keuze.iedereKarEenBrief = iedereKarEenBrief();
    keuze.bdoVbaOfPlantion = eab.soorten().IsBDO() && (veiling == TVeiling::Aalsmeer || veiling == TVeiling::Plantion);
    keuze.a4 = m_brief.A4();
    keuze.verzamelbrief = verzamelbrief;
    const int nota = m_brief.Nummer();
    const bool a4 = m_brief.A4();
    // The first callback derives the code that follows a given one and shows the reason if there
    // is one; the second draws a number from the counter of the data module.
    const KarBarcodes codes = KarBarcodesBepalen(
        telling, keuze, [&](const QString &code, int brief) { return getoond(core::Get_VolgendeBarcode(m_dm.sqlConn(), m_dlg, nota, veiling, code, a4, true, brief), m_dlg); },
        [this] { return m_dm.Get_VolgendeTeller(); });
    // The numbering can hand back another collective letter than it was given; it is kept for the
    // next run and for saving.
    verzamelbrief = codes.verzamelbrief;
    // A column for which no code came back keeps its barcode.
    for (std::size_t i = 0; i < m_kolommen.size() && i < std::size_t(codes.codes.size()); ++i)
        m_kolommen[i].barcode = codes.codes.at(qsizetype(i));
}

NotaKarren::VerrekeningKop NotaKarren::VerrekeningVanNota() const
{
    const platform::Dataset *eab = m_brief.module().cdsEAB;
    // Without an open note the defaults apply: not relevant, 0 trolleys and 0 plates.
    if (!eab->active())
        return {};
    return {notaVeld("VERREKENING_RELEVANT") == QStringLiteral("J"), eab->fieldByName(QStringLiteral("TEVERREKENEN_KARREN")).asInteger(),
            eab->fieldByName(QStringLiteral("TEVERREKENEN_PLATEN")).asInteger()};
}

bool NotaKarren::MetVerrekening() const
{
    // The open dataset is tested first, so the kind of note is not asked for while no note is
    // open.
    return m_brief.module().cdsEAB->active() && m_brief.module().soorten().IsBDO();
}

bool NotaKarren::MetVerzamelbrief() const
{
    return m_brief.module().cdsEAB->active() && m_brief.module().soorten().IsVBAMonsterkarVoorKlok();
}

void NotaKarren::VerrekeningZetten(const VerrekeningKop &v)
{
    m_brief.ZetVeld(QStringLiteral("VERREKENING_RELEVANT"), v.relevant ? QStringLiteral("J") : QStringLiteral("N"));
    m_brief.ZetVeld(QStringLiteral("TEVERREKENEN_KARREN"), v.karren);
    m_brief.ZetVeld(QStringLiteral("TEVERREKENEN_PLATEN"), v.platen);
    platform::Dataset *eab = m_brief.module().cdsEAB;
    if (eab->active() && eab->state() != platform::DatasetState::Browse)
        eab->post();
    // Berekenen reads the three settlement fields back from the note, so they must be written
    // before this call.
    Berekenen(Wijziging::BDOVerrekening);
}

void NotaKarren::VerzamelbriefZetten(const QString &code)
{
    verzamelbrief = code.trimmed();
    BarcodesBepalen();
    m_gewijzigd = true;
}

// Changes the count and, with at most one lot row, the container total. The columns are not
// divided here; they follow at the next Berekenen.
void NotaKarren::FustenPerKarGewijzigd(int fusten)
{
    telling.fustenPerKar = fusten;
    Dataset *p = m_brief.module().cdsPartijen;
    // With several rows it is unknown which row the number belongs to, so the rows and the total
    // stay as they are, although the count per trolley has already been taken over.
    if (p->viewRowCount() > 1) {
        m_dlg.showMessage(QStringLiteral("Wijzig het aantal fusten per partij-regel."));
        return;
    }
    if (p->viewRowCount() == 1) {
        p->gotoViewRow(0);
        p->edit();
        p->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(fusten);
        p->post();
    }
    fustentotaal = FustentotaalVanKarren(telling);
}

// Compares the total of the lot rows with the one last used. An equal total leaves the columns
// alone, so moving containers between rows does not by itself wipe cells typed by hand.
bool NotaKarren::PartijenGewijzigd()
{
    if (m_brief.AlleenInzien())
        return false;
    Dataset *p = m_brief.module().cdsPartijen;
    std::vector<int> fusten;
    const int fustVeld = p->fieldByName(QStringLiteral("FUST_AANTAL")).index();
    for (int rij = 0; rij < p->viewRowCount(); ++rij)
        fusten.push_back(p->valueAt(rij, fustVeld).toInt());
    const int totaal = FustentotaalVanPartijen(m_brief.module().soorten().IsGrotePartij(), telling, fusten);
    if (totaal == fustentotaal)
        return false;
    // The new total must be in place first, because Berekenen divides this member and does not
    // count the rows itself.
    fustentotaal = totaal;
    Berekenen(Wijziging::Aantallen);
    return true;
}

// Takes over the trolley count and derives the container total from it. As with the containers per
// trolley, the columns follow at the next Berekenen.
void NotaKarren::AantalKarrenGewijzigd(int karren)
{
    TDM_EAB &eab = m_brief.module();
    Dataset *p = eab.cdsPartijen;
    if (eab.soorten().GetVeiling() == TVeiling::FloraHolland && eab.soorten().IsConnect() && p->viewRowCount() == 1
        && telling.fustenPerKar == 0) {
        // This has to precede the total below, which is computed from the counts. Once the row has
        // given a number other than 0, the condition no longer holds and the message does not come
        // back.
        telling.fustenPerKar = p->valueAt(0, p->fieldByName(QStringLiteral("FUST_AANTAL")).index()).toInt();
        m_dlg.showMessage(QStringLiteral("Let op: het aantal fusten op de partijregel is aantal PER KAR."));
    }
    telling.karren = karren;
    fustentotaal = FustentotaalVanKarren(telling);
}

// Stores one typed cell in its column without dividing again. The cell lasts until a later
// Berekenen or BarcodesBepalen writes that row. An index outside the columns is ignored.
void NotaKarren::CelGewijzigd(int kolom, KarRij rij, const QString &tekst)
{
    if (kolom < 0 || kolom >= int(m_kolommen.size()))
        return;
    KarKolom &k = m_kolommen[std::size_t(kolom)];
    const QString t = tekst.trimmed();
    // Text that is not a whole number becomes 0 for containers and plates, but an unset cell for
    // the trolley number and the plates to settle.
    bool getal = false;
    const int n = t.toInt(&getal);
    switch (rij) {
    case KarRij::Barcode: k.barcode = t; break;
    case KarRij::Fusten: k.fusten = getal ? n : 0; break;
    case KarRij::Platen: k.platen = getal ? n : 0; break;
    case KarRij::Karnummer: k.karnummer = getal ? std::optional<int>(n) : std::nullopt; break;
    case KarRij::TeVerrekenen: k.teVerrekenen = t.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0; break;
    case KarRij::TeVerrekenenPlaten: k.teVerrekenenPlaten = getal ? std::optional<int>(n) : std::nullopt; break;
    case KarRij::RFID: k.rfid = t; break;
    }
    m_gewijzigd = true;
    if (rij == KarRij::TeVerrekenen || rij == KarRij::TeVerrekenenPlaten) {
        // The totals are counted over all columns, not adjusted by the difference, so they match
        // the grid whatever the cell held before.
        std::vector<bool> rij5;
        std::vector<std::optional<int>> rij6;
        for (const KarKolom &c : m_kolommen) {
            rij5.push_back(c.teVerrekenen);
            rij6.push_back(c.teVerrekenenPlaten);
        }
        const VerrekeningTotalen totalen = VerrekeningTellen(rij5, rij6);
        if (totalen.karren > 0 || totalen.platen > 0) {
            m_brief.ZetVeld(QStringLiteral("TEVERREKENEN_KARREN"), totalen.karren);
            m_brief.ZetVeld(QStringLiteral("TEVERREKENEN_PLATEN"), totalen.platen);
            m_brief.ZetVeld(QStringLiteral("VERREKENING_RELEVANT"), QStringLiteral("J"));
            m_brief.module().cdsEAB->post();
        }
    }
}

// Saves in a fixed order: collect the lots, bring division and barcodes up to date, write the
// header, then write trolleys and letters. A note that is only viewed is left untouched.
void NotaKarren::Bewaren()
{
    if (m_brief.AlleenInzien())
        return;
    TDM_EAB &eab = m_brief.module();
    const int aantal = int(m_kolommen.size());
    // This only warns; saving goes on with the same number.
    if (aantal > 200)
        m_dlg.warning(QStringLiteral("Aantal karren > 200 (%1). EAB's mogen niet meer dan 200 karren bevatten. Pas de waarde "
                                                   "aan om te voorkomen dat de EAB afgekeurd wordt.")
                                        .arg(aantal));
    Dataset *p = eab.cdsPartijen;
    std::vector<PartijRegel> partijen;
    QStringList codes;
    const int nummerVeld = p->fieldByName(QStringLiteral("NUMMER")).index();
    const int codeVeld = p->fieldByName(QStringLiteral("BARCODE_IN_GRID")).index();
    const int nieuwVeld = p->fieldByName(QStringLiteral("NIEUWEBRIEF")).index();
    for (int rij = 0; rij < p->viewRowCount(); ++rij) {
        const QString code = p->valueAt(rij, codeVeld).toString().trimmed();
        codes << code;
        // The first lot always opens a letter, whatever its own mark says; later lots do so with
        // "J".
        partijen.push_back({p->valueAt(rij, nummerVeld).toInt(), code,
                            rij == 0 || p->valueAt(rij, nieuwVeld).toString().trimmed() == QStringLiteral("J")});
    }
    // When the total changed, PartijenGewijzigd has already renewed the barcodes through
    // Berekenen, so they are computed once here. The trolley codes must be collected after this
    // step, or the old ones would be used for the first and last barcode.
    if (!PartijenGewijzigd())
        BarcodesBepalen();
    QStringList karCodes;
    for (const KarKolom &k : m_kolommen)
        karCodes << k.barcode;
    const TVeiling veiling = eab.soorten().GetVeiling();
    const int nota = m_brief.Nummer();
    const bool a4 = m_brief.A4();
    const EersteLaatsteBarcode grenzen = EersteEnLaatsteBarcode(
        codes, karCodes, a4 && (veiling == TVeiling::Aalsmeer || veiling == TVeiling::Plantion), iedereKarEenBrief(),
        [&](const QString &code, int brief) { return getoond(core::Get_VolgendeBarcode(m_dm.sqlConn(), m_dlg, nota, veiling, code, a4, true, brief), m_dlg); });
    // Without lots the first and last barcode in the header keep their values.
    if (!codes.isEmpty()) {
        m_brief.ZetVeld(QStringLiteral("EERSTE_BARCODE"), grenzen.eerste);
        m_brief.ZetVeld(QStringLiteral("LAATSTE_BARCODE"), grenzen.laatste);
    }
    m_brief.ZetVeld(QStringLiteral("AANTALKARREN"), aantal);
    m_brief.ZetVeld(QStringLiteral("FUSTENTOTAAL"), fustentotaal);
    m_brief.ZetVeld(QStringLiteral("AANTALPLATEN"), aantalPlaten);
    // Posting a dataset that is not being edited is skipped; the header fields are posted before
    // the trolleys and letters are written.
    if (eab.cdsEAB->state() != platform::DatasetState::Browse)
        eab.cdsEAB->post();
    // The letters are written on every save: a lot added without containers,
    // a new-letter mark set in the lot details or a lot deleted changes the
    // letters without changing the trolleys, and every lot must be on its letter.
    BriefKeuze keuze;
    keuze.iedereKarEenBrief = iedereKarEenBrief();
    keuze.vba = veiling == TVeiling::Aalsmeer;
    keuze.vbaMonsterkar = eab.soorten().IsVBAMonsterkarVoorKlok();
    keuze.grotePartij = eab.soorten().IsGrotePartij();
    keuze.monsterkarren = telling.monsterkarren;
    keuze.eersteVolgnummer = eersteKarvolgnummer;
    keuze.verzamelbrief = verzamelbrief;
    KarrenEnBrievenBewaren(m_dlg, m_dm, eab, nota, m_kolommen, partijen, keuze);
    // The flag is cleared last, so if writing throws an exception the trolleys still count as
    // changed.
    m_gewijzigd = false;
}

} // namespace deliverynotes
