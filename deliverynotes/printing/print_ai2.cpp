// What the Ai2 letter shows.
#include "deliverynotes/printing/print_ai2.h"

#include "deliverynotes/printing/briefvelden.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::Dataset;
using platform::Report;

namespace {

// The carrier's name from the transport companies, the GLN itself when none has it.
QString vervoerder(const QSqlDatabase &db, const QString &gln)
{
    // A blank GLN gives an empty label without a query.
    if (gln.trimmed().isEmpty())
        return {};
    const QString naam = platform::leesWaarde(db, QStringLiteral("select first 1 NAAM from TRANSPORT where EAN_CODE = ?"), {gln}).toString();
    return naam.isEmpty() ? gln : naam;
}

} // namespace

// Fills the header from the current note and letter, so cdsEAB and cdsBrieven must already stand
// on the right rows. Labels whose condition fails are not touched here.
void TfrmPrint_Ai2::VulKop(platform::Dialogs &, Report &r, const QString &barcode, int positie)
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    r.setTekst(QStringLiteral("lbBarkode"), barcode);
    if (opties().naw)
        VulNAW(r, QStringLiteral("01"));
    r.setTekst(QStringLiteral("lbAantalplaten"), AantalPlaten(positie));
    r.setTekst(QStringLiteral("ppLabel2"), QStringLiteral("+"));
    VulDatum(r, QStringLiteral("lbVeilDatum"), false);
    r.setTekst(QStringLiteral("lbEersteBriefkode"), EersteBriefkode(QStringLiteral("GP:")));
    // Only the first letter of a trolley states the trolley count, so that further letters do not
    // repeat it. A follow trolley states 1 in place of the note's AANTALKARREN.
    if (positie == 1)
        r.setTekst(QStringLiteral("lbAantalOnderstellen"), IsVolgkar() ? QStringLiteral("1") : e->text("AANTALKARREN"));
    // Counts the containers of this letter alone, found by the NUMMER of the current cdsBrieven
    // row.
    r.setTekst(QStringLiteral("pplbTotaalAantalEenheden"), QString::number(m.karren().GetAantalFustenVanBrief(m.cdsBrieven->integer("NUMMER"))));
    if (m.soorten().IsConnect()) {
        r.setTekst(QStringLiteral("pplbKopernaam"), e->text("KOPER_NAAM"));
        r.setTekst(QStringLiteral("pplbKopernummer"), e->text("KOPER_NUMMER"));
    }
    const QString plaats = LocatieNaam(e->integer("AFLEVERLOCATIE_NUMMER"));
    // A delivery location without a name is printed as the buyer's box.
    r.setTekst(QStringLiteral("lbEANAfleverlocatie"), plaats.isEmpty() ? QStringLiteral("Box Koper") : plaats);
    r.setTekst(QStringLiteral("lbTransport"), vervoerder(m.sqlConn(), e->text("EAN_TRANSPORTEUR")));
    r.setTekst(QStringLiteral("lbVervolgtransport"), vervoerder(m.sqlConn(), e->text("EAN_VERVOLGTRANSPORTEUR")));
}

void TfrmPrint_Ai2::VulRegel(Report &r, QChar slot, int)
{
    Dataset *p = m_eab.cdsPartijen;
    // Puts the slot letter into a label name: slot B turns "lb_%1_Fustkode" into "lb_B_Fustkode".
    const auto naam = [slot](const char *patroon) { return QString::fromLatin1(patroon).arg(slot); };
    // The same count serves the container label and the pieces total, so the two agree: 12
    // containers of 50 print 600 pieces.
    const int aantal = AantalFustenRegel();
    r.setTekst(naam("lbPartijnr%1"), p->text("VOLGNUMMER"));
    r.setTekst(naam("lb_%1_Aantalfusten"), QString::number(aantal));
    r.setTekst(naam("lb_%1_Fustkode"), p->text("FUST_CODE"));
    r.setTekst(naam("lb_%1_inhoudFust"), p->text("FUST_INHOUD"));
    r.setTekst(naam("lb_%1_totaalAantalStuks"), QString::number(aantal * p->integer("FUST_INHOUD")));
    r.setTekst(naam("lb_%1_Produktomschrijving"), p->text("OMSCHRIJVING"));
    // The first arg fills the slot and the second the number, so slot B with i = 3 writes
    // SK3_WAARDE to "lb_B_sk3".
    for (int i = 1; i <= 4; ++i)
        r.setTekst(QStringLiteral("lb_%1_sk%2").arg(slot).arg(i), p->fieldByName(QStringLiteral("SK%1_WAARDE").arg(i)).asString());
    r.setTekst(naam("lb_%1_Produktkode"), p->text("PRODUCTCODE"));
    r.setTekst(naam("lb_%1_Service"), p->text("SERVICECODE"));
    if (opties().ordernummers)
        r.setTekst(naam("lb_%1_OrdernummerKLant"), Ordernummer());
    VulPrijs(r, slot);
}

} // namespace deliverynotes
