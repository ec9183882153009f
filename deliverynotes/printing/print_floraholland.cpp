// What the FloraHolland letter shows.
#include "deliverynotes/printing/print_floraholland.h"

#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/printing/briefvelden.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TTransportmiddel;
using platform::Dataset;
using platform::Report;

namespace {

QString alsTekst(int getal)
{
    return QString::number(getal);
}

// A sample trolley can have its own means of transport, so that is used for its letters; other
// letters take the note's.
TTransportmiddel transportVanBrief(TDM_EAB &m)
{
    return m.karren().IsMonsterkar(-1) ? m.soorten().GetTransportmiddelMonsterkar() : m.soorten().GetTransportmiddel();
}

int aantalPartijen(const TDM_EAB &m)
{
    return m.cdsPartijen->recordCount();
}

// Relies on the sample trolleys standing first in cdsKarren: with two of them row 3 is the first
// ordinary trolley, with none it is row 1.
bool isEersteKarNaMonsters(TDM_EAB &m)
{
    return m.cdsKarren->recNo() == m.karren().AantalMonsterkarren() + 1;
}

} // namespace

// Nine fixed decimals guarantee a point to split at. The three digits after it are cut off, not
// rounded: 1.2345 gives "1" and "234", 0.5 gives "0" and "500".
PrijsDelen SplitsPrijs(double prijs)
{
    const QString tekst = QString::number(prijs, 'f', 9);
    const qsizetype punt = tekst.indexOf(QLatin1Char('.'));
    return {tekst.left(punt), tekst.mid(punt + 1, 3)};
}

QString TfrmPrint_FloraHolland::OverloopTekst() const
{
    return QStringLiteral("Regel op Brief > 5 !? ");
}

QString TfrmPrint_FloraHolland::KarNietGevondenTekst() const
{
    return QStringLiteral("Kar van brief niet gevonden in Karren-tabel. Controleer de brieven.");
}

QString TfrmPrint_FloraHolland::LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const
{
    // The QR variant exists only for A4; the other form uses one template whatever metQR says.
    if (!opties.a4)
        return QStringLiteral("QXP_FH.rtm");
    return QStringLiteral("QXP_FHA4") + (metQR ? QStringLiteral("QR.rtm") : QStringLiteral(".rtm"));
}

// Goes by the row's place in the dataset, not by its VOLGNUMMER.
bool TfrmPrint_FloraHolland::IsEersteKar() const
{
    return m_eab.cdsKarren->recNo() == 1;
}

// Fills everything above the lot rows. The cursors of cdsKarren and cdsBrieven must stand on this
// letter and its trolley, as the helpers read the current rows too. The position counts the
// letters of one trolley from 1 up to BRIEVEN_OP_KAR, which decides where amounts per trolley are
// printed.
void TfrmPrint_FloraHolland::VulKop(platform::Dialogs &dlg, Report &r, const QString &barcode, int positie)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    const bool a4 = opties().a4;
    const int brievenOpKar = e->integer("BRIEVEN_OP_KAR");

    for (const char *naam : {"lbBarCodeA4_boven", "lbBarCodeA4_beneden", "lbBarkodeData_Onder"}) {
        r.setTekst(QString::fromLatin1(naam), barcode);
        r.setZichtbaar(QString::fromLatin1(naam), a4);
    }
    r.setTekst(QStringLiteral("lbBarkode"), a4 ? QString() : barcode);
    r.setZichtbaar(QStringLiteral("lbBarkode"), !a4 || metQR());
    r.setZichtbaar(QStringLiteral("imQR"), false);

    // Connect notes have no use for the auction date here and show the delivery date.
    const char *datumVeld = m.soorten().IsConnect() ? "AANVOERDATUM" : "VEILDATUM";
    r.setTekst(QStringLiteral("lbVeilDatum"), e->fieldByName(QString::fromLatin1(datumVeld)).asDateTime().toString(QStringLiteral("ddMMyy")));
    if (opties().naw)
        vulNAW(r);
    // A letter number is printed only when a trolley carries several letters.
    if (brievenOpKar > 1)
        r.setTekst(QStringLiteral("lbBriefVolgnr"), alsTekst(positie));
    if (kar->integer("KARNUMMER") > 0)
        r.setTekst(QStringLiteral("lbStapelwagennr"), kar->text("KARNUMMER"));

    // Loose shelves must not be counted twice. A BDO note without a letter per trolley puts the
    // note's total on letter 1 and blanks the others; otherwise the trolley's own number goes on
    // its first letter only, or on its single letter.
    if (transportVanBrief(m) == TTransportmiddel::tmSTW) {
        if (m.soorten().IsBDO() && neeVan(e, "IEDERE_KAR_EEN_BRIEF"))
            r.setTekst(QStringLiteral("lbLosLegbord"), positie == 1 ? e->text("AANTALPLATEN") : QString());
        else if (brievenOpKar < 2 || positie == 1)
            r.setTekst(QStringLiteral("lbLosLegbord"), kar->text("AANTALPLATEN"));
    }

    vulMonsterEnGrotePartij(r);
    if (e->isYes("ZELFKEUR"))
        r.setTekst(QStringLiteral("lbZelfkeur"), QStringLiteral("Z"));
    if (transportVanBrief(m) == TTransportmiddel::tmDC)
        vulDeenseContainer(r, positie);

    if (m.soorten().IsConnect()) {
        r.setTekst(QStringLiteral("pplbKopernaam"), e->text("KOPER_NAAM"));
        r.setTekst(QStringLiteral("pplbKopernummer"), e->text("KOPER_NUMMER"));
        r.setTekst(QStringLiteral("lbAfleverlocatie"), e->text("TEKST_AFLEVERLOCATIE"));
    }
    r.setTekst(QStringLiteral("lbTransport"), m_vbn.relaties().GetBedrijfsnaamVolledig(e->text("EAN_TRANSPORTEUR")));
    r.setTekst(QStringLiteral("lbVervolgtransport"), m_vbn.relaties().GetBedrijfsnaamVolledig(e->text("EAN_VERVOLGTRANSPORTEUR")));
    // No value means that the type is unknown, which is reported while printing goes on with a
    // blank label. An empty text is a valid answer and gives no message.
    const std::optional<QString> wijze = aanvoerwijze();
    if (!wijze)
        dlg.showMessage(QStringLiteral("Aanvoertype text op brief onbepaald."));
    r.setTekst(QStringLiteral("lbAanvoerwijze"), wijze.value_or(QString()));
    r.setTekst(QStringLiteral("lbEindvestiging"), opties().vrijeTekst.isEmpty()
                                                      ? core::VeilingnummerToAfkorting(e->integer("EINDVESTIGING"))
                                                      : opties().vrijeTekst);
    // Only clock notes have a set-up block to print; the others show a fixed code for BDO or for
    // the remaining types.
    if (m.soorten().IsKlok())
        r.setTekst(QStringLiteral("lbopstelblok"), e->text("OPSTELBLOK"));
    else
        r.setTekst(QStringLiteral("lbopstelblok"), m.soorten().IsBDO() ? QStringLiteral("BLO") : QStringLiteral("LOG"));

    // This asks the note's own means of transport, not that of a sample trolley as
    // transportVanBrief would.
    const bool geenTransport = m.soorten().GetTransportmiddel() == TTransportmiddel::tmGeen;
    const int karVolgnummer = kar->integer("VOLGNUMMER");
    const core::TVestiging ves = m.soorten().GetEindvestiging();
    const bool grotePartijOpVolgnummer1 = m.soorten().IsGrotePartij() && karVolgnummer == 1
                                          && (ves == core::TVestiging::vesNaaldwijk || ves == core::TVestiging::vesBleiswijk);
    // A large lot for Naaldwijk or Bleiswijk gets the number on its trolley 1 even when the option
    // is off. Without a means of transport it is left out in both cases.
    if (!geenTransport && (opties().karvolgnummer || grotePartijOpVolgnummer1))
        r.setTekst(QStringLiteral("lbKarVolgnr"), alsTekst(karVolgnummer));

    switch (m.soorten().GetAanvoerType()) {
    case TAanvoerType::atBloemKlok:
    case TAanvoerType::atPlantenKlok:
        // The note's total appears on the last letter of the trolley only: with three letters per
        // trolley, at position 3.
        if (positie == brievenOpKar)
            r.setTekst(QStringLiteral("pplbTotaalTotaal"), e->text("FUSTENTOTAAL"));
        break;
    case TAanvoerType::atBloemKlokGP:
    case TAanvoerType::atPlantenKlokGP:
    case TAanvoerType::atGP_Plus_Bloemen:
    case TAanvoerType::atGP_Plus_Planten:
        // For these types the total is that of the current trolley, on each of its letters.
        r.setTekst(QStringLiteral("pplbTotaalTotaal"), kar->text("AANTALFUSTEN"));
        break;
    default:
        // The remaining types count just the containers on this letter.
        r.setTekst(QStringLiteral("pplbTotaalTotaal"), alsTekst(m.karren().GetAantalFustenVanBrief(m.cdsBrieven->integer("NUMMER"))));
        break;
    }

    bool hoortBijZichtbaar = false;
    // Sample letter and lot letter refer to each other: a sample trolley names the barcode of the
    // lot that follows, and the first trolley after the samples names the sample letter. Other
    // trolleys keep the label hidden.
    if (m.soorten().IsDenenveilen()) {
        if (m.karren().IsMonsterkar(-1)) {
            r.setTekst(QStringLiteral("pplbDCVeilenTekst"), QStringLiteral("Hoort bij ") + m.karren().GetVolgpartijBarcode(-1));
            hoortBijZichtbaar = true;
        } else if (isEersteKarNaMonsters(m)) {
            r.setTekst(QStringLiteral("pplbDCVeilenTekst"), QStringLiteral("Hoort bij ") + m.karren().GetMonsterbriefBarcode(-1));
            hoortBijZichtbaar = true;
        }
    }
    r.setZichtbaar(QStringLiteral("pplbDCVeilenTekst"), hoortBijZichtbaar);
    r.setTekst(QStringLiteral("lbBLoemistenklok"), QStringLiteral("B"));
    r.setZichtbaar(QStringLiteral("lbBLoemistenklok"), opties().bloemistenklok);
}

void TfrmPrint_FloraHolland::vulNAW(Report &r)
{
    const core::TKwekerNAW naw = core::Get_KwekerNAW(m_dm, m_eab.cdsEAB->integer("KWEKERNUMMER"), QStringLiteral("03"), 0);
    r.setTekst(QStringLiteral("lbNaam"), naw.naam);
    // The empty third entry leaves a blank line between the address and the contact details;
    // contact fields without a value take no line.
    QStringList regels{naw.adres, (naw.postkode + QLatin1Char(' ') + naw.plaats).trimmed(), QString()};
    for (const QString &regel : {naw.telefoon, naw.email, naw.fax, naw.vrijeTekst})
        if (!regel.isEmpty())
            regels << regel;
    r.setTekst(QStringLiteral("memNAW"), regels.join(QLatin1Char('\n')));
    r.setTekst(QStringLiteral("lbKwekersnummer"), naw.kwekernummer);
}

void TfrmPrint_FloraHolland::vulMonsterEnGrotePartij(Report &r)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    // A sample trolley is described by itself: one trolley with its own containers and plates,
    // apart from the totals of the large lot.
    if (m.karren().IsMonsterkar(-1)) {
        r.setTekst(QStringLiteral("lbEersteBriefkode"), m.karren().GetMonsterbriefBarcode(-1));
        r.setTekst(QStringLiteral("lbGPKarren"), QStringLiteral("1"));
        r.setTekst(QStringLiteral("lbGPFusten"), kar->text("AANTALFUSTEN"));
        r.setTekst(QStringLiteral("lbGPLebborden_Platen"), kar->text("AANTALPLATEN"));
    } else if (m.soorten().IsGrotePartij() || (m.soorten().IsConnect() && aantalPartijen(m) == 1 && kar->integer("VOLGNUMMER") == 1)
               || (m.soorten().IsBDO() && neeVan(e, "IEDERE_KAR_EEN_BRIEF"))) {
        // The first letter code ties all trolleys of the lot together. With Denenveilen that is
        // the sample letter's code, otherwise the note's first barcode.
        r.setTekst(QStringLiteral("lbEersteBriefkode"),
                   m.soorten().IsDenenveilen() ? m.karren().GetMonsterbriefBarcode(-1) : e->text("EERSTE_BARCODE"));
        // Totals go only on the first trolley, or the first after the samples, and leave the
        // samples out: 120 containers in the note with 8 on sample trolleys prints 112.
        if (kar->integer("VOLGNUMMER") == 1 || isEersteKarNaMonsters(m)) {
            r.setTekst(QStringLiteral("lbGPKarren"), alsTekst(m.karren().AantalKarrenZonderMonsterkar()));
            r.setTekst(QStringLiteral("lbGPFusten"), alsTekst(e->integer("FUSTENTOTAAL") - m.karren().AantalFustenMonsterkarren()));
            // A note without plates leaves the label alone rather than printing a zero or negative
            // difference.
            if (e->integer("AANTALPLATEN") > 0)
                r.setTekst(QStringLiteral("lbGPLebborden_Platen"), alsTekst(e->integer("AANTALPLATEN") - m.karren().AantalPlatenMonsterkarren()));
        }
    }
    // Has to come last, because it clears the trolley count that either branch above may have set.
    if (m.soorten().GetTransportmiddel() == TTransportmiddel::tmGeen)
        r.setTekst(QStringLiteral("lbGPKarren"), QString());
}

void TfrmPrint_FloraHolland::vulDeenseContainer(Report &r, int positie)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    if (m.soorten().IsBDO()) {
        // BDO amounts cover the whole note, so they appear once, on the first letter of the first
        // trolley.
        if (positie != 1 || m.cdsKarren->recNo() != 1)
            return;
        // When settlement matters, the amounts to be settled replace the note's plain totals.
        if (!e->isYes("VERREKENING_RELEVANT")) {
            r.setTekst(QStringLiteral("lbDC_platen"), e->text("AANTALPLATEN"));
            if (m.soorten().GetTransportmiddel() != TTransportmiddel::tmGeen)
                r.setTekst(QStringLiteral("lbDC_Stuks"), e->text("AANTALKARREN"));
        } else {
            r.setTekst(QStringLiteral("lbDC_platen"), e->text("TEVERREKENEN_PLATEN"));
            r.setTekst(QStringLiteral("lbDC_Stuks"), e->text("TEVERREKENEN_KARREN"));
        }
    } else if (positie == 1) {
        // Outside BDO each trolley accounts for itself: one container and its plates, on its first
        // letter.
        r.setTekst(QStringLiteral("lbDC_Stuks"), QStringLiteral("1"));
        r.setTekst(QStringLiteral("lbDC_platen"), alsTekst(m.cdsKarren->integer("AANTALPLATEN")));
    }
}

std::optional<QString> TfrmPrint_FloraHolland::aanvoerwijze() const
{
    TDM_EAB &m = m_eab;
    const TAanvoerType type = m.soorten().GetAanvoerType();
    // The plus sign lands in the middle of the code: "GP%1/M" becomes "GP+/M" for the plus types
    // and "GP/M" for the others.
    const QString plus = type == TAanvoerType::atGP_Plus_Bloemen || type == TAanvoerType::atGP_Plus_Planten ? QStringLiteral("+") : QString();
    const bool eersteKar = m.cdsKarren->recNo() == 1;
    if (m.soorten().IsDenenveilen()) {
        // Ordinary trolleys get the GPD codes, with M for the first after the samples and V for
        // the rest. Sample trolleys get GP codes, with M only for row 1.
        if (!m.karren().IsMonsterkar(-1))
            return (isEersteKarNaMonsters(m) ? QStringLiteral("GPD%1/M") : QStringLiteral("GPD%1/V")).arg(plus);
        return (eersteKar ? QStringLiteral("GP%1/M") : QStringLiteral("GP%1/V")).arg(plus);
    }
    // These message types decide the text before the delivery type is looked at; other message
    // types fall through to the switch below.
    switch (m.soorten().GetBerichtType()) {
    case core::TBerichtType::btIngeleverdeBrief: return QStringLiteral("IB");
    case core::TBerichtType::btKlokservice: return QStringLiteral("KS");
    case core::TBerichtType::btStandaardVerkoop: return QStringLiteral("FHC");
    default: break;
    }
    switch (type) {
    case TAanvoerType::atBloemKlok:
    case TAanvoerType::atPlantenKlok:
        // Empty on purpose: a clock letter carries no delivery text, which differs from the
        // unknown case at the end.
        return QString();
    case TAanvoerType::atConnect_DIS:
    case TAanvoerType::atConnect_BDO:
    case TAanvoerType::atMonster_LOG:
    case TAanvoerType::atMonster_BDO:
        // A handed-in letter takes precedence over the distinction between sample and ordinary
        // sales.
        if (m.soorten().IsIngeleverdeBrief())
            return QStringLiteral("IB");
        return type == TAanvoerType::atMonster_LOG || type == TAanvoerType::atMonster_BDO ? QStringLiteral("FHCM") : QStringLiteral("FHC");
    case TAanvoerType::atBloemKlokGP:
    case TAanvoerType::atPlantenKlokGP:
    case TAanvoerType::atGP_Plus_Bloemen:
    case TAanvoerType::atGP_Plus_Planten:
        return (eersteKar ? QStringLiteral("GP%1/M") : QStringLiteral("GP%1/V")).arg(plus);
    default:
        return std::nullopt;
    }
}

void TfrmPrint_FloraHolland::VulRegel(Report &r, QChar slot, int)
{
    TDM_EAB &m = m_eab;
    Dataset *p = m.cdsPartijen;
    Dataset *e = m.cdsEAB;
    const auto naam = [slot](const char *patroon) { return QString::fromLatin1(patroon).arg(slot); };

    // Starts from the lot's own count and corrects it for what the letter covers. One lot of 90 on
    // trolleys of 40 and 50 prints 40 and 50 on their letters, but 90 for a BDO note without a
    // letter per trolley. With several lots the lot's count stands, unless this is a sample
    // trolley.
    int aantal = p->integer("FUST_AANTAL");
    if (m.karren().IsMonsterkar(-1))
        aantal = m.cdsKarren->integer("AANTALFUSTEN");
    else if (m.soorten().IsBDO() && neeVan(e, "IEDERE_KAR_EEN_BRIEF") && aantalPartijen(m) == 1)
        aantal = e->integer("FUSTENTOTAAL");
    else if (aantalPartijen(m) == 1)
        aantal = m.cdsKarren->integer("AANTALFUSTEN");

    r.setTekst(naam("lb_%1_Volgnr"), p->text("VOLGNUMMER"));
    r.setTekst(naam("lb_%1_Aantalfusten"), alsTekst(aantal));
    // Slot A spells its pieces-per-container label in lower case.
    r.setTekst(naam("lb_%1_inhoudFust"), p->text("FUST_INHOUD"));
    r.setTekst(naam("lb_%1_InhoudFust"), p->text("FUST_INHOUD"));
    r.setTekst(naam("lb_%1_Fustkode"), p->text("FUST_CODE"));
    // Uses the corrected count, so the pieces match the containers printed: 40 containers of 10
    // give 400.
    r.setTekst(naam("lbTotaalAantal_%1"), alsTekst(aantal * p->integer("FUST_INHOUD")));
    r.setTekst(naam("lb_%1_Produktomschrijving"), p->text("OMSCHRIJVING"));
    VulKodeVelden(r, slot, p);
    r.setTekst(naam("lb_%1_Infokode"), core::NormaliseerGetal(p->text("INFOCODE")));
    // The buyer's order number goes first; BBORDERNUMMER fills in only when it is blank.
    const QString koperOrder = p->trimmedText("KOPERORDERNUMMER");
    r.setTekst(naam("lb_%1_Ordernummer"), koperOrder.isEmpty() ? p->trimmedText("BBORDERNUMMER") : koperOrder);

    const double prijs = p->fieldByName(QStringLiteral("PRIJS")).asFloat();
    // A price of zero counts as no price and leaves both parts of the label unset.
    if (opties().prijzen && m.soorten().IsConnect() && prijs != 0.0) {
        const PrijsDelen delen = SplitsPrijs(prijs);
        r.setTekst(naam("pplbPrijs_%1"), delen.euros);
        r.setTekst(naam("pplbPrijs_%1_dec"), delen.duizendsten);
    }
}

void TfrmPrint_FloraHolland::ZetKopieMarkering(Report &r, int kopie)
{
    // Outside A4 a copy gets no mark of its own. The label is written even when the text is empty,
    // which clears an earlier mark on the same report.
    const bool a4 = opties().a4;
    QString markering;
    if (opties().voorbeeld)
        markering = kopie > 0 && a4 ? QStringLiteral("KOPIE VOORBEELD") : QStringLiteral("VOORBEELD");
    else if (kopie > 0 && a4)
        markering = QStringLiteral("KOPIE");
    r.setTekst(QStringLiteral("lbKopie"), markering);
    r.setVet(QStringLiteral("lbKopie"), true);
}

void TfrmPrint_FloraHolland::VoorUitvoer(platform::Dialogs &dlg, Report &r)
{
    // The correction is made in the settings field itself, not just for this letter: 9 becomes 7.
    // Values of 7 and below, negative ones included, pass unchanged.
    platform::Field &yOffset = m_dm.cdsAlginst->fieldByName(QStringLiteral("YOFFSET"));
    if (yOffset.asInteger() > 7) {
        dlg.warning(QStringLiteral("Print-marges vallen buiten het bereik. De verticale marge is gecorrigeerd naar +7."));
        m_dm.SetFieldValue(yOffset, 7, true);
    }
    r.setVet(QStringLiteral("lbNaam"), true);
    // The form's background image is for the preview only; on the printer it stays hidden. A4
    // letters are left as their template has them.
    if (!opties().a4)
        r.setZichtbaar(QStringLiteral("ppImage1"), opties().voorbeeld);
}

} // namespace deliverynotes
