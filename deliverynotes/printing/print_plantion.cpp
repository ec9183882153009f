// What the Plantion letter shows.
#include "deliverynotes/printing/print_plantion.h"

#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/printing/briefvelden.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/products/productvbn.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

using core::TAanvoerType;
using platform::Dataset;
using platform::Report;

namespace {

// The name of a Plantion final location: the note holds its company code;
// notes stored before carry the location's own GLN.
QString eindlocatieNaam(core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &code)
{
    // Only a null result sends the code on to the GLN search, which receives the same text. A
    // description that is empty but not null is returned as it stands.
    const QVariant naam = dm.cdsLocaties->lookup(QStringLiteral("BEDRIJFSCODE"), code, QStringLiteral("OMSCHRIJV"));
    return naam.isNull() ? masterdata::Get_LocatieNaamVanEAN(dm, vbn, code) : naam.toString();
}

// The row-letter captions of slots A to F.
const QStringList rijletterLabels{QStringLiteral("ppLabel142"), QStringLiteral("ppLabel119"), QStringLiteral("ppLabel96"),
                                  QStringLiteral("ppLabel76"),  QStringLiteral("ppLabel18"),  QStringLiteral("ppLabel40")};

// VulRegel sends both the four sorting values of the lot row and the two it fetches separately
// through this helper, so all six are laid out with the same width of 3.
QString drieCijfers(const QString &waarde)
{
    return core::StrNullenLeegBlijft(waarde, 3, true);
}

} // namespace

QString TfrmPrint_Plantion::LayoutNaam(const BriefAfdrukOpties &, bool metQR) const
{
    // The choice between A4 and pre-printed paper plays no part in the name, so one layout serves
    // both. VulKop makes the difference by showing or hiding Barkode1.
    return QStringLiteral("QXP_Plantion") + (metQR ? QStringLiteral("QR.rtm") : QStringLiteral(".rtm"));
}

QList<int> TfrmPrint_Plantion::PartijenVanBrief(const QStringList &barcodes, const QString &barcode, int positie) const
{
    // Blocks of six are needed only from the seventh lot on. A large lot keeps the family rule
    // however many lots the list holds.
    if (barcodes.size() < 7 || m_eab.soorten().IsGrotePartij())
        return TfrmPrint_VBAFamilie::PartijenVanBrief(barcodes, barcode, positie);
    QList<int> partijen;
    // The integer division numbers the blocks from 1: lots 0 to 5 give 1, lots 6 to 11 give 2, and
    // lot 12 gives 12 / 6 + 1 = 3. The barcode must match as well, so a block holds only lots of
    // this letter, and never more than the six slots can take.
    for (int i = 0; i < barcodes.size(); ++i)
        if (i / 6 + 1 == positie && barcodes[i] == barcode)
            partijen << i;
    return partijen;
}

void TfrmPrint_Plantion::VoorVullen(Report &r)
{
    // Clears all six captions, so that a slot without a lot shows no row letter. This has to
    // happen before VulRegel, which writes the letter back for each slot it fills; run afterwards,
    // it would wipe them. For a large lot the captions keep the text they already have until
    // VulRegel replaces it.
    if (!m_eab.soorten().IsGrotePartij())
        for (const QString &label : rijletterLabels)
            r.setTekst(label, QString());
}

void TfrmPrint_Plantion::VulKop(platform::Dialogs &dlg, Report &r, const QString &barcode, int positie)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    r.setTekst(QStringLiteral("lbBarkode"), barcode);
    // The bar code text is the grower number at width 5 followed by the letter barcode at width 6.
    // It is filled in either case, but shown only on A4.
    r.setTekst(QStringLiteral("Barkode1"), core::StrNullen(e->text("KWEKERNUMMER"), 5) + core::StrNullenLeegBlijft(barcode, 6, true));
    r.setZichtbaar(QStringLiteral("Barkode1"), opties().a4);
    // VulNAW also writes the free text of the grower into lbVrijeTekst, a field this letter does
    // not show. That is why it is hidden here, together with the call that fills it.
    if (opties().naw) {
        VulNAW(r, QStringLiteral("06"));
        r.setZichtbaar(QStringLiteral("lbVrijeTekst"), false);
    }
    r.setTekst(QStringLiteral("lbAantalSTW"), AantalKarren(positie));
    r.setTekst(QStringLiteral("lbLegborden"), AantalPlaten(positie));
    VulDatum(r, QStringLiteral("lbVeilDatum"), true);

    const TAanvoerType type = m.soorten().GetAanvoerType();
    // The clock is tested first, so the supply type decides only for other notes. A type that
    // matches no branch is reported to the user and leaves the field untouched; the rest of the
    // heading is still filled.
    if (m.soorten().IsKlok())
        r.setTekst(QStringLiteral("lbLeverinswijze"), m.soorten().IsGrotePartij() ? QStringLiteral("GP KLOK") : QStringLiteral("KLOK"));
    else if (type == TAanvoerType::atConnect_DIS)
        r.setTekst(QStringLiteral("lbLeverinswijze"), QStringLiteral("BB DIS"));
    else if (type == TAanvoerType::atConnect_BDO)
        r.setTekst(QStringLiteral("lbLeverinswijze"), QStringLiteral("BDO"));
    else if (m.soorten().IsIngeleverdeBrief())
        r.setTekst(QStringLiteral("lbLeverinswijze"), QStringLiteral("IB"));
    else
        dlg.showMessage(QStringLiteral("Ongeldig aanvoertype ??") + core::AanvoerTypeToString(type));

    const QString eindlocatie = e->trimmedText("EAN_EINDLOCATIE");
    if (!eindlocatie.isEmpty())
        r.setTekst(QStringLiteral("lbEindvestiging"), eindlocatieNaam(m_dm, m_vbn, eindlocatie));
    // A follow-up document is any trolley after the first of a large lot. Later trolleys of an
    // ordinary note keep the title of a first document.
    r.setTekst(QStringLiteral("lbTitel"), IsVolgkar() ? QStringLiteral("VOLGDOCUMENT") : QStringLiteral("AANVOERDOCUMENT"));
    // The empty prefix prints the bare first barcode on follow-up trolleys, where the Aalsmeer
    // letter puts "GP:" in front.
    r.setTekst(QStringLiteral("lbEersteBriefkode"), EersteBriefkode(QString()));
    // Quality here and POS3 further down are read from the current row, hence the move to the
    // first lot. The move changes the cursor that VulRegel reads from too, so a lot has to be
    // selected after this method and not before it.
    m.cdsPartijen->first();
    r.setTekst(QStringLiteral("lbKwaliteitskode"), m.cdsPartijen->isEmpty() ? QString() : m.cdsPartijen->text("KWALITEIT"));
    r.setTekst(QStringLiteral("lbTransport"), m_vbn.relaties().GetBedrijfsnaamVolledig(e->text("EAN_TRANSPORTEUR")));
    r.setTekst(QStringLiteral("lbVervolgtransport"), m_vbn.relaties().GetBedrijfsnaamVolledig(e->text("EAN_VERVOLGTRANSPORTEUR")));
    // A trolley number of zero or less counts as not given and leaves the field alone.
    if (kar->integer("KARNUMMER") > 0)
        r.setTekst(QStringLiteral("lbKarnr"), kar->text("KARNUMMER"));
    const core::TTransportmiddel transport = m.soorten().GetTransportmiddel();
    r.setTekst(QStringLiteral("lbLegbordCode"), QString::number(core::Get_PlaatCodeVanTransportmiddel(transport)));
    r.setTekst(QStringLiteral("lbLegbordOmschrijving"), core::PlaatSoortToString(transport));
    r.setTekst(QStringLiteral("lbLadingdragerCode"), QString::number(core::TransportmiddelToCode(transport)));
    r.setTekst(QStringLiteral("lbLadingdragerOmschrijving"), core::TransportmiddelToString(transport));
    // The cross is set only when the note has exactly one lot, and "001", "01" and "1" are
    // accepted as the same code. The row read is the first lot, selected above.
    if (m.cdsPartijen->recordCount() == 1) {
        const QString pos3 = m.cdsPartijen->trimmedText("POS3");
        if (pos3 == QLatin1String("001") || pos3 == QLatin1String("01") || pos3 == QLatin1String("1"))
            r.setTekst(QStringLiteral("lbEenkoopskar"), QStringLiteral("X"));
    }
    // The totals of a large lot appear on its first trolley only; follow-up trolleys refer back to
    // that letter through lbEersteBriefkode. A plate total of zero is left off instead of being
    // printed as 0.
    if (m.soorten().IsGrotePartij() && kar->integer("VOLGNUMMER") == 1) {
        r.setTekst(QStringLiteral("lbGP_Karren"), QString::number(m.karren().AantalKarrenMetZelfdeFusten()));
        r.setTekst(QStringLiteral("lbGP_Fusten"), e->text("FUSTENTOTAAL"));
        if (e->integer("AANTALPLATEN") > 0)
            r.setTekst(QStringLiteral("lbGP_platen"), e->text("AANTALPLATEN"));
    }
    if (m.soorten().IsConnect()) {
        r.setTekst(QStringLiteral("pplbKopernaam"), e->text("KOPER_NAAM"));
        r.setTekst(QStringLiteral("pplbKopernummer"), e->text("KOPER_NUMMER"));
        // LocatieNaam returns empty text for a number below 1, and then both the text and the type
        // size of the layout stay as they are.
        const QString plaats = LocatieNaam(e->integer("AFLEVERLOCATIE_NUMMER"));
        if (!plaats.isEmpty()) {
            r.setTekst(QStringLiteral("lbAfleverlocatie"), plaats);
            r.setPunt(QStringLiteral("lbAfleverlocatie"), 10);
        }
    }
}

void TfrmPrint_Plantion::VulRegel(Report &r, QChar slot, int)
{
    Dataset *p = m_eab.cdsPartijen;
    // Builds a field name by putting the slot letter in place of %1: "lb_%1_sk5" becomes
    // "lb_B_sk5" for slot B.
    const auto naam = [slot](const char *patroon) { return QString::fromLatin1(patroon).arg(slot); };
    // The slot letter doubles as an index: 'C' - 'A' = 2 picks the third caption, "ppLabel96".
    // Slots must therefore stay within A to F, and the list must keep its order.
    r.setTekst(rijletterLabels.at(slot.unicode() - u'A'), p->text("VOLGLETTER"));
    r.setTekst(naam("lb_%1_Aantalfusten"), QString::number(AantalFustenRegel()));
    r.setTekst(naam("lb_%1_Fustkode"), p->text("FUST_CODE"));
    r.setTekst(naam("lb_%1_inhoudFust"), p->text("FUST_INHOUD"));
    r.setTekst(naam("lb_%1_Produktomschrijving"), p->text("OMSCHRIJVING"));
    // Value and caption live in fields whose names differ in underscore and case: "lb_A_sk1" holds
    // the value, "lbA_SK1" the code. The code is written only beside a value, while the value
    // field is written even when empty.
    for (int i = 1; i <= 4; ++i) {
        const QString waarde = p->fieldByName(QStringLiteral("SK%1_WAARDE").arg(i)).asString();
        r.setTekst(QStringLiteral("lb_%1_sk%2").arg(slot).arg(i), drieCijfers(waarde));
        if (!waarde.isEmpty())
            r.setTekst(QStringLiteral("lb%1_SK%2").arg(slot).arg(i), p->fieldByName(QStringLiteral("SK%1").arg(i)).asString());
    }
    // The fifth and sixth sorting codes are not read from fields of the lot row but looked up by
    // the lot's number. They then follow the same rule as the first four: no value, no caption.
    const TDM_EAB::Sorteerkode5en6 extra = m_eab.GetSorteerkode5en6(p->integer("NUMMER"));
    r.setTekst(naam("lb_%1_sk5"), drieCijfers(extra.waarde5));
    r.setTekst(naam("lb_%1_sk6"), drieCijfers(extra.waarde6));
    if (!extra.waarde5.isEmpty())
        r.setTekst(naam("lb%1_SK5"), extra.code5);
    if (!extra.waarde6.isEmpty())
        r.setTekst(naam("lb%1_SK6"), extra.code6);
    r.setTekst(naam("lb_%1_Produktkode"), p->text("PRODUCTCODE"));
    r.setTekst(naam("lb_%1_Service"), p->text("SERVICECODE"));
    r.setTekst(naam("lb_%1_Kwaliteitskode1"), p->text("KK1"));
    r.setTekst(naam("lb_%1_Kwaliteitskode2"), p->text("KK2"));
    for (int i = 1; i <= 3; ++i)
        r.setTekst(QStringLiteral("lb_%1_PK%2").arg(slot).arg(i), p->fieldByName(QStringLiteral("POS%1").arg(i)).asString());
    if (opties().ordernummers)
        r.setTekst(naam("lb_%1_Ordernummer"), Ordernummer());
    VulPrijs(r, slot);
}

} // namespace deliverynotes
