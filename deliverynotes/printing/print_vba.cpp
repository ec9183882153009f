// What the Aalsmeer letter shows.
#include "deliverynotes/printing/print_vba.h"

#include "core/settings/datafolders.h"
#include "core/helpers/gs1.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/printing/briefvelden.h"
#include "deliverynotes/notes/dmeab.h"

#include <QFile>

namespace deliverynotes {

using core::TAanvoerType;
using core::TSoortKar;
using core::TTransportmiddel;
using core::TVBASoortBrief;
using platform::Dataset;
using platform::Report;

// Grower 12345 with barcode 67890 gives "2" + "012345" + "67890" = "201234567890". The weighted
// sum is 27 + 3 x 20 = 87, so the check digit is 3 and the result "2012345678903".
QString VBABriefEAN(int kwekernummer, const QString &barcode)
{
    const QString code = QStringLiteral("2") + core::IntToStrNullen(kwekernummer, 6) + core::StrNullenLeegBlijft(barcode, 5, true);
    // The test is on the joined text, so a part that comes out too short, too long or with a
    // letter in it yields an empty result before a check digit is computed. VulKop writes that
    // empty text into both bar codes.
    if (code.size() != 12 || !core::IsNumeriek(code))
        return {};
    return code + core::EAN_Controlecijfer(code);
}

QString TfrmPrint_VBA::LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const
{
    // The pre-printed letter has a single layout, so this choice comes before both the QR and the
    // blank paper options, which then have no effect.
    if (!opties.a4)
        return QStringLiteral("QXP_VBA.rtm");
    const QString achtervoegsel = metQR ? QStringLiteral("QR.rtm") : QStringLiteral(".rtm");
    const QString blanco = QStringLiteral("QXP_VBAA4_Blanco") + achtervoegsel;
    // The blank variant is used only if its file exists in one of the two folders, under the exact
    // name including the QR suffix. With QR wanted and only "QXP_VBAA4_Blanco.rtm" present, the
    // choice falls back to "QXP_VBAA4QR.rtm", not to the blank layout without QR.
    if (opties.blanco && (QFile::exists(core::ProgrammaMap + blanco) || QFile::exists(IngebouwdeLayoutMap() + blanco)))
        return blanco;
    return QStringLiteral("QXP_VBAA4") + achtervoegsel;
}

void TfrmPrint_VBA::VulKop(platform::Dialogs &, Report &r, const QString &barcode, int positie)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    for (const char *naam : {"lbBarkode", "lbBarkode2", "lbBarkode3"})
        r.setTekst(QString::fromLatin1(naam), barcode);
    const QString ean = VBABriefEAN(e->integer("KWEKERNUMMER"), barcode);
    // Both bar codes carry the same EAN and are filled regardless of paper, but they are visible
    // on A4 only.
    for (const char *naam : {"Barkode1", "Barkode2"}) {
        r.setTekst(QString::fromLatin1(naam), ean);
        r.setZichtbaar(QString::fromLatin1(naam), opties().a4);
    }
    if (opties().naw)
        VulNAW(r, QStringLiteral("01"));

    r.setTekst(QStringLiteral("ppLabel2"), QStringLiteral("+"));
    VulDatum(r, QStringLiteral("lbVeilDatum"), true);
    VulDatum(r, QStringLiteral("lbVeilDatum2"), true);
    r.setTekst(QStringLiteral("lbSoortProdukt"), ProductSoort());
    r.setTekst(QStringLiteral("lbLeverinswijze"), leveringswijze());
    r.setTekst(QStringLiteral("lbEersteBriefkode"), EersteBriefkode(QStringLiteral("GP:")));
    r.setTekst(QStringLiteral("lbPartijSoort_EersteBrief"), partijSoort());
    r.setTekst(QStringLiteral("lbopstelblok"), e->text("OPSTELBLOK"));
    r.setTekst(QStringLiteral("lbOpstelblok2"), e->text("OPSTELBLOK"));
    // Quality is taken from the first lot, or left empty for a note without lots. This moves the
    // shared lot cursor, so the lot for VulRegel has to be selected after the heading is filled.
    m.cdsPartijen->first();
    r.setTekst(QStringLiteral("lbKwaliteitskode"), m.cdsPartijen->isEmpty() ? QString() : m.cdsPartijen->text("KWALITEIT"));
    // Without a means of transport there are no trolleys to count, and the field is not touched.
    if (m.soorten().GetTransportmiddel() != TTransportmiddel::tmGeen)
        r.setTekst(QStringLiteral("lbAantalSTW"), AantalKarren(positie));
    r.setTekst(QStringLiteral("lbMonsterveilen"), monsterveilen());
    r.setTekst(QStringLiteral("lbDC_Stuks"), dcStuks(positie));
    r.setTekst(QStringLiteral("lbDC_platen"), AantalPlaten(positie));
    // The settlement details go only on the first letter of a trolley, the same one on which
    // dcStuks gives a count. TransportVanBrief is used here because a sample letter can have a
    // different transport from the rest of the note.
    if (TransportVanBrief() == TTransportmiddel::tmDC && positie == 1) {
        r.setTekst(QStringLiteral("lbDCAfrekennummer"), e->text("DC_AFREKENNUMMER"));
        r.setTekst(QStringLiteral("lbDCAfrekenNaam"), e->text("DC_AFREKENNAAM"));
    }
    if (m.soorten().IsConnect()) {
        // These figures belong to the whole large lot and so appear on its first trolley only. The
        // crate count comes from the trolley row, with the crates of the remainder trolley given
        // separately if there is one.
        if (m.soorten().IsGrotePartij() && kar->integer("VOLGNUMMER") == 1) {
            r.setTekst(QStringLiteral("lbGP_MVA_Karren"), QString::number(m.karren().AantalKarrenMetZelfdeFusten()));
            r.setTekst(QStringLiteral("lbGP_MVA_Fusten"), kar->text("AANTALFUSTEN"));
            if (m.soorten().HeeftRestkar())
                r.setTekst(QStringLiteral("lbGP_MVA_Rest"), QString::number(m.karren().FustenRestkar()));
        }
        r.setTekst(QStringLiteral("pplbKopernaam"), e->text("KOPER_NAAM"));
        r.setTekst(QStringLiteral("pplbKopernummer"), e->text("KOPER_NUMMER"));
        const QDateTime aanvoer = e->fieldByName(QStringLiteral("AANVOERDATUM")).asDateTime();
        // Midnight stands for a date without a time, so a delivery at exactly 00:00 prints no
        // delivery time. Any other valid time fills both fields as hours and minutes.
        if (aanvoer.isValid() && aanvoer.time() != QTime(0, 0)) {
            r.setTekst(QStringLiteral("lbAflevertijd1"), aanvoer.toString(QStringLiteral("hh:mm")));
            r.setTekst(QStringLiteral("lbAflevertijd2"), aanvoer.toString(QStringLiteral("hh:mm")));
        }
        const QString plaats = LocatieNaam(e->integer("AFLEVERLOCATIE_NUMMER"));
        if (!plaats.isEmpty()) {
            r.setTekst(QStringLiteral("lb_MVA_Afleverplaats"), plaats);
            r.setPunt(QStringLiteral("lb_MVA_Afleverplaats"), 10);
        } else {
            // Without a named location a short code takes its place, in 18 points where a full
            // name gets 10. The two plus types are tested before BDO, so they give "LOG+" in any
            // case.
            const TAanvoerType type = m.soorten().GetAanvoerType();
            const bool plus = type == TAanvoerType::atGP_Plus_Bloemen || type == TAanvoerType::atGP_Plus_Planten;
            r.setTekst(QStringLiteral("lb_MVA_Afleverplaats"),
                       plus ? QStringLiteral("LOG+") : (m.soorten().IsBDO() ? QStringLiteral("BLO") : QStringLiteral("LOG")));
            r.setPunt(QStringLiteral("lb_MVA_Afleverplaats"), 18);
        }
    }
    r.setTekst(QStringLiteral("pplbEAB"), QStringLiteral("EAB"));
}

// The tests run from specific to general and the first match decides; changing their order changes
// what is printed. Notes that are neither clock nor Connect, and not caught by the earlier tests,
// get an empty text.
QString TfrmPrint_VBA::leveringswijze() const
{
    TDM_EAB &m = m_eab;
    if (m.soorten().IsVBADCKlok())
        return QStringLiteral("CC");
    // This looks at the letter and has to come before the switch below, which knows only the kind
    // of trolley and has no outcome "VV".
    if (SoortBrief() == TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar)
        return QStringLiteral("VV");
    if (m.soorten().IsMonsterkarVoorKlok()) {
        switch (SoortKar()) {
        case TSoortKar::skKARSOORT_MONSTERPARTIJ_EERSTEKAR:
        case TSoortKar::skKARSOORT_MONSTERPARTIJ_VOLGKAR:
            return m.soorten().IsMonsterkarGP() ? QStringLiteral("MV(GP)") : QStringLiteral("MV");
        case TSoortKar::skKARSOORT_VOLGPARTIJ_EERSTEKAR:
        case TSoortKar::skKARSOORT_VOLGPARTIJ_VOLGKAR:
            return QStringLiteral("LV");
        default:
            return {};
        }
    }
    if (m.soorten().IsKlok())
        return m.soorten().IsGrotePartij() ? QStringLiteral("GP") : QString();
    if (!m.soorten().IsConnect())
        return {};
    // The supply type gives the base text and a large lot puts "GP/" in front: a large lot of type
    // atConnect_BDO prints "GP/BLO", an ordinary one "BLO".
    QString basis;
    switch (m.soorten().GetAanvoerType()) {
    case TAanvoerType::atConnect_DIS:
    case TAanvoerType::atVBA_LOG_PLUS: basis = QStringLiteral("FHC"); break;
    case TAanvoerType::atConnect_BDO:
    case TAanvoerType::atMonster_BDO: basis = QStringLiteral("BLO"); break;
    case TAanvoerType::atMonster_LOG: basis = QStringLiteral("LOG"); break;
    case TAanvoerType::atGP_Plus_Bloemen:
    case TAanvoerType::atGP_Plus_Planten: basis = QStringLiteral("LOG+"); break;
    default: break;
    }
    return m.soorten().IsGrotePartij() ? QStringLiteral("GP/") + basis : basis;
}

// A first or single trolley describes itself, as in "SNY,GP"; a follow-up trolley names the letter
// it belongs to, as in "GP nr:" with the first barcode. The product prefix is "SNY" for cut
// flowers and "PL" for everything else.
QString TfrmPrint_VBA::partijSoort() const
{
    TDM_EAB &m = m_eab;
    const QString k = ProductSoort();
    const QString eerste = m.cdsEAB->text("EERSTE_BARCODE");
    const TSoortKar kar = SoortKar();
    if (m.soorten().IsVBADCKlok())
        return QStringLiteral("CC nr:") + eerste;
    if (m.soorten().IsMonsterkarVoorKlok()) {
        // The letter decides first, and the kind of trolley only within a sample letter. The first
        // sample trolley of cut flowers gives "SNY,MV", or "SNY,MV (GP)" for a large lot, and its
        // follow-up trolleys refer to the first barcode.
        switch (SoortBrief()) {
        case TVBASoortBrief::bsVBA_MonsterkarBrief:
            if (kar == TSoortKar::skKARSOORT_MONSTERPARTIJ_EERSTEKAR)
                return k + (m.soorten().IsMonsterkarGP() ? QStringLiteral(",MV (GP)") : QStringLiteral(",MV"));
            if (kar == TSoortKar::skKARSOORT_MONSTERPARTIJ_VOLGKAR)
                return QStringLiteral("GP nr:") + eerste;
            return {};
        case TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar: return k + QStringLiteral(",VV");
        case TVBASoortBrief::bsVBA_LV: return QStringLiteral("VV nr:") + m.karren().GetVerzamelbriefBarcode(-1);
        default: return {};
        }
    }
    // The place is added only for Connect notes: a single trolley of plants prints "PL" on the
    // clock and "PL,LOG" or "PL,BLO" through Connect. The first trolley of a large lot there
    // prints "PL,GP/LOG" or "PL,GP/BLO".
    const QString plaats = m.soorten().IsBDO() ? QStringLiteral("BLO") : QStringLiteral("LOG");
    switch (kar) {
    case TSoortKar::skKARSOORT_ENKELE_KAR:
    case TSoortKar::skKARSOORT_DEELKAR:
        return m.soorten().IsConnect() ? k + QLatin1Char(',') + plaats : k;
    case TSoortKar::skKARSOORT_GP_EERSTEKAR:
        return m.soorten().IsConnect() ? k + QStringLiteral(",GP/") + plaats : k + QStringLiteral(",GP");
    case TSoortKar::skKARSOORT_GP_VOLGKAR:
    case TSoortKar::skKARSOORT_GP_RESTKAR:
        return QStringLiteral("GP nr:") + eerste;
    default:
        return {};
    }
}

QString TfrmPrint_VBA::monsterveilen() const
{
    TDM_EAB &m = m_eab;
    if (m.soorten().IsVBADCKlok())
        return {};
    // Depends on the letter and not on the trolley, unlike leveringswijze. "GP" appears on the
    // first trolley of a large clock lot only, since IsVolgkar rules out the later ones.
    switch (SoortBrief()) {
    case TVBASoortBrief::bsVBA_MonsterkarBrief: return m.soorten().IsMonsterkarGP() ? QStringLiteral("MV(GP)") : QStringLiteral("MV");
    case TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar: return QStringLiteral("VV");
    case TVBASoortBrief::bsVBA_klok: return m.soorten().IsGrotePartij() && !IsVolgkar() ? QStringLiteral("GP") : QString();
    default: return {};
    }
}

QString TfrmPrint_VBA::dcStuks(int positie) const
{
    TDM_EAB &m = m_eab;
    // Counts are printed only for DC transport and only on the first letter of a trolley, so that
    // further letters on it do not repeat them.
    if (TransportVanBrief() != TTransportmiddel::tmDC || positie != 1)
        return {};
    // A follow-up trolley counts just itself; the switch below, with the totals, is reached only
    // for other trolleys.
    if (IsVolgkar())
        return QStringLiteral("1");
    // A sample letter counts the sample trolleys and the collective letter the others, so the two
    // do not count a trolley twice. Kinds not listed take the trolley total of the note.
    switch (SoortBrief()) {
    case TVBASoortBrief::bsVBA_MonsterkarBrief: return QString::number(m.karren().AantalMonsterkarren());
    case TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar: return QString::number(m.karren().AantalKarrenZonderMonsterkar());
    case TVBASoortBrief::bsVBA_LV: return QStringLiteral("1");
    case TVBASoortBrief::bsVBAOnbepaald: return {};
    default: return m.cdsEAB->text("AANTALKARREN");
    }
}

// Fills one slot from the current row of cdsPartijen and does not move the cursor, so the right
// lot must already be selected. The same holds for AantalFustenRegel, Ordernummer and VulPrijs,
// which read that row too.
void TfrmPrint_VBA::VulRegel(Report &r, QChar slot, int)
{
    Dataset *p = m_eab.cdsPartijen;
    const auto naam = [slot](const char *patroon) { return QString::fromLatin1(patroon).arg(slot); };
    r.setTekst(naam("lb_%1_Aantalfusten"), QString::number(AantalFustenRegel()));
    r.setTekst(naam("lb_%1_Fustkode"), p->text("FUST_CODE"));
    r.setTekst(naam("lb_%1_inhoudFust"), p->text("FUST_INHOUD"));
    r.setTekst(naam("lb_%1_Produktomschrijving"), p->text("OMSCHRIJVING"));
    if (opties().aanvullendeInfo)
        r.setTekst(naam("lb_%1_AanvullendeOmschrijving"), p->text("OMSCHRIJVING2"));
    VulKodeVelden(r, slot, p);
    // The fields for extra description and order number are written only when their option is on;
    // otherwise they keep what the layout has.
    if (opties().ordernummers)
        r.setTekst(naam("lb_%1_Ordernummer"), Ordernummer());
    VulPrijs(r, slot);
}

} // namespace deliverynotes
