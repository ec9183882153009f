/*
 * Composes the segments of one ORDRSP interchange from an order's answered lines, and holds the
 * formats and amendment rules that go with it. MaakOrderRespons walks the lines in order, opens
 * the interchange at the first one that goes along and hands each such line to Regelschrijver,
 * which appends to the same segment list. The order of segments matters, since a reference,
 * contact, rate or measure belongs to the segment it follows. DetectFieldChange stands apart from
 * the composing: it judges one column at a time and can only raise the caller's flag.
 */
#include "orders/orders/orderrespons.h"

#include "core/helpers/tekst.h"
#include "edifact/unoatekst.h"
#include "edifact/edifacttekst.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include <array>
#include <cmath>

namespace orders {

namespace {

// PRIJS and TRANSPORTMIDDEL are absent because DetectFieldChange has rules of its own for them.
// With PRIJS in this list, a lowered price would count as an amendment too.
const std::array<const char *, 32> gevolgdeKolommen{
    "PRODUCTCODE", "OMSCHRIJVING", "AANTAL_BESTELD", "AANTAL_BESTELD_EENHEID", "FUSTCODE", "FUSTINHOUD", "LEVERDATUM",
    "DOCUMENT", "DOCUMENT_REPONSE",
    "TEKST", "PRIJS_SPECIFICATIE", "VERKOOPPRIJS", "KOERS", "VERPAKKING", "TM_AANTAL", "AANTAL_TABLEAUS",
    "BELADINGSINSTRUCTIES", "LABEL_WAARDE", "LABEL_TYPE", "INTERN_VERSIENR", "S1", "S2", "S3", "S4", "S1_WAARDE",
    "S2_WAARDE", "S3_WAARDE", "S4_WAARDE", "S1_TYPE", "S2_TYPE", "S3_TYPE", "S4_TYPE"};

// A number 0 is a value here; only null, invalid and empty text count as nothing.
bool leegOfNull(const QVariant &waarde)
{
    return waarde.isNull() || (waarde.typeId() == QMetaType::QString && waarde.toString().isEmpty());
}

// The response declares syntax level A: every text is folded into it and
// escaped, the buyer's codes and references as much as the grower's remarks.
using edifact::EdiWaarde;

// Composes the segment group of one line.
class Regelschrijver {
public:
    Regelschrijver(QStringList &segmenten, const ResponsKweker &kweker, const QString &nu)
        : m_s(segmenten)
        , m_kweker(kweker)
        , m_nu(nu)
    {
    }

    // The line's segments; false when it lacks a "BY" or a "DP" party.
    bool schrijf(int n, const ResponsRegel &r)
    {
        // Reads respStatus without a check, so the line must have passed gaatMee() first. In the
        // segments below free text is filled in last, or together with the other texts in one
        // arg() call, so that a %1 inside it is not taken for a placeholder.
        m_s << QStringLiteral("LIN+%1+%2+%3:CC:57:VBN'").arg(n).arg(*r.respStatus).arg(r.productcode);
        QString pia;
        for (const messaging::TArtikelnummer &a : r.artikelnummers)
            pia += QStringLiteral("+%1:%2:57:%3").arg(EdiWaarde(a.ARTIKELNUMMER), EdiWaarde(a.ARTIKELNR_TYPE), EdiWaarde(a.BRON));
        if (!pia.isEmpty())
            m_s << QStringLiteral("PIA+5") + pia + u'\'';
        if (!r.omschrijving.isEmpty())
            m_s << QStringLiteral("IMD+++%1:161:86:%2'").arg(r.productcode).arg(EdiWaarde(r.omschrijving));
        m_s << QStringLiteral("QTY+21:%1:%2'").arg(r.aantalBesteld).arg(EdiWaarde(r.aantalBesteldEenheid));
        m_s << QStringLiteral("DTM+137:%1:203'").arg(m_nu);
        // A cancelled line promises no delivery: without a date it carries none.
        if (r.leverdatum.isValid())
            m_s << QStringLiteral("DTM+17:%1:203'").arg(FormatDateTimeAs(QStringLiteral("yyyymmddhhMM"), r.leverdatum));
        for (const ResponsDocument &d : r.documenten)
            m_s << QStringLiteral("DOC+%1+:%2'").arg(EdiWaarde(d.document.trimmed()), QString::number(d.response));
        // The remarks are kept as the buyer wrote them; only the message folds them to its syntax level.
        m_s << (r.tekst2.isEmpty() ? QStringLiteral("FTX+ACB+++%1'").arg(EdiWaarde(r.tekst))
                                   : QStringLiteral("FTX+ACB+++%1:%2'").arg(EdiWaarde(r.tekst), EdiWaarde(r.tekst2)));
        for (const ResponsKenmerk &k : r.kenmerken) {
            m_s << QStringLiteral("CCI+++%1:161:VBN'").arg(EdiWaarde(k.kenmerk));
            m_s << QStringLiteral("CAV+%1:161:VBN'").arg(EdiWaarde(k.waarde));
        }
        if (!r.betaling.isEmpty())
            m_s << QStringLiteral("PAT+%1'").arg(EdiWaarde(r.betaling));
        // The PRI+INV price goes out even when it is 0, the sales price only above 0. The rate is
        // repeated in a CUX directly after the price it belongs to, so the two prices may not be
        // grouped together.
        m_s << QStringLiteral("PRI+INV:%1::%2:1:1'").arg(FormatQuantity3(r.prijs), EdiWaarde(r.prijsSpecificatie));
        if (!r.koers.isEmpty())
            m_s << QStringLiteral("CUX+7:%1'").arg(EdiWaarde(r.koers));
        if (r.verkoopprijs > 0) {
            m_s << QStringLiteral("PRI+AAE:%1::RTP:1:1'").arg(FormatQuantity3(r.verkoopprijs));
            if (!r.koers.isEmpty())
                m_s << QStringLiteral("CUX+6:%1'").arg(EdiWaarde(r.koers));
        }
        // Both PAC segments are written whatever the line holds; a MEA follows only for a quantity
        // above 0. It belongs to the PAC before it: moved below PAC++3, the fustinhoud would
        // describe the transportmiddel.
        m_s << QStringLiteral("PAC++2+%1:67:VBN'").arg(r.fustcode);
        if (r.fustinhoud > 0)
            m_s << QStringLiteral("MEA+AAE++%1:%2'").arg(r.fustinhoudEenheid).arg(r.fustinhoud);
        m_s << QStringLiteral("PAC++3+%1:146:EF'").arg(r.transportmiddel);
        if (r.tmAantal > 0)
            m_s << QStringLiteral("MEA+AAE++1:%1'").arg(r.tmAantal);
        if (r.aantalTableaus > 0)
            m_s << QStringLiteral("MEA+AAE++4:%1'").arg(r.aantalTableaus);
        if (!r.labelWaarde.isEmpty())
            m_s << QStringLiteral("PCI++%1++%2'").arg(EdiWaarde(r.labelWaarde), EdiWaarde(r.labelType));
        if (r.maxKarren > 0)
            m_s << QStringLiteral("PAC+%1+3+%2'").arg(r.maxKarren).arg(EdiWaarde(r.maxKarrenEenheid));
        // A missing party does not stop the line: its conditions still follow, and the caller
        // hears of it afterwards.
        const bool compleet = partijen(r);
        for (const messaging::TVoorwaarde &v : r.voorwaarden) {
            m_s << QStringLiteral("RCS+999+%1:161:VBN:%2+%3'").arg(EdiWaarde(v.KENMERK), EdiWaarde(v.KENMERK_WAARDE), EdiWaarde(v.RESPONSE));
            if (!v.TEKST.isEmpty())
                m_s << QStringLiteral("FTX+ACB+++%1'").arg(EdiWaarde(v.TEKST));
        }
        return compleet;
    }

private:
    // Writes the stored parties first and notes which types came by, then adds the grower as SE or
    // MF where the line brought none. BY and DP cannot be filled in from the grower's settings, so
    // their absence is what the result reports.
    bool partijen(const ResponsRegel &r)
    {
        bool by = false, dp = false, se = false, mf = false;
        for (const messaging::TNAD &p : r.partijen) {
            m_s << QStringLiteral("NAD+%1+%2:160:%3'").arg(EdiWaarde(p.NAD_TYPE), EdiWaarde(p.Code), EdiWaarde(p.HERKOMST));
            for (const messaging::TOrdernummers &ref : p.Ordernummers)
                m_s << QStringLiteral("RFF+%1:%2'").arg(EdiWaarde(ref.REFERENTIE_TYPE), EdiWaarde(ref.REFERENTIE));
            for (const messaging::TContact &c : p.Contacten) {
                m_s << QStringLiteral("CTA+IC+%1:%2'").arg(EdiWaarde(c.CONTACT_EAN), EdiWaarde(c.CONTACT_NAAM));
                if (!c.CONTACT_TELEFOON.isEmpty())
                    m_s << QStringLiteral("COM+%1:TE'").arg(EdiWaarde(c.CONTACT_TELEFOON));
                if (!c.CONTACT_FAX.isEmpty())
                    m_s << QStringLiteral("COM+%1:FX'").arg(EdiWaarde(c.CONTACT_FAX));
            }
            by = by || p.NAD_TYPE == u"BY";
            dp = dp || p.NAD_TYPE == u"DP";
            se = se || p.NAD_TYPE == u"SE";
            mf = mf || p.NAD_TYPE == u"MF";
        }
        const QString gln = EdiWaarde(m_kweker.gln);
        if (!se) {
            m_s << QStringLiteral("NAD+SE+%1:160:9'").arg(gln);
            // The reference uses the response number before this one, not the current: the GLN,
            // then 10 digits, then the item in 3. Previous response 42 and item 7 give the GLN
            // followed by 0000000042007; without an earlier response the 10 digits are zeros.
            m_s << QStringLiteral("RFF+ON:%1%2%3'")
                       .arg(gln, core::IntToStrNullen(r.vorigResponsnummer, 10), core::IntToStrNullen(r.item, 3));
            m_s << QStringLiteral("CTA+IC+%1:%2'").arg(gln, EdiWaarde(m_kweker.naam));
            m_s << QStringLiteral("COM+%1:TE'").arg(EdiWaarde(m_kweker.telefoon));
            m_s << QStringLiteral("COM+%1:FX'").arg(EdiWaarde(m_kweker.fax));
        }
        if (!mf)
            m_s << QStringLiteral("NAD+MF+%1:160:9'").arg(gln);
        return by && dp;
    }

    QStringList &m_s;
    const ResponsKweker &m_kweker;
    QString m_nu;
};

} // namespace

QString FormatQuantity3(double getal)
{
    // The C locale keeps a system's decimal comma and group separators out of the message: 1234.5
    // becomes 1234.500.
    return QLocale::c().toString(getal, 'f', 3);
}

QString FormatDateTimeAs(const QString &patroon, const QDateTime &moment)
{
    // An empty date counts as day zero of the old calendar base.
    const QDateTime m = moment.isValid() ? moment : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // Qt reads MM as month and mm as minutes, so the two known patterns are rewritten rather than
    // passed on. 5 March 2024, 14:07 gives 240305:1407 here and 202403051407 below; another
    // pattern goes to Qt as it stands.
    if (patroon == u"yymmdd:HHMM")
        return m.toString(QStringLiteral("yyMMdd:HHmm"));
    if (patroon == u"yyyymmddhhMM")
        return m.toString(QStringLiteral("yyyyMMddHHmm"));
    return m.toString(patroon);
}

bool IsTrackedOrderField(const QString &kolom)
{
    for (const char *naam : gevolgdeKolommen) {
        if (kolom == QLatin1StringView(naam))
            return true;
    }
    return false;
}

void DetectFieldChange(bool &gewijzigd, const QString &kolom, const QVariant &huidig, const QVariant &ontvangen)
{
    // Nothing received means nothing to amend: a value the grower adds to an empty column leaves
    // the flag alone.
    if (leegOfNull(ontvangen))
        return;
    if (kolom == u"RESP_STATUS")
        return;
    // A value the grower blanked out differs from what the buyer sent just as much as a changed one.
    const bool gewist = leegOfNull(huidig);
    if (!gewist && huidig == ontvangen)
        return;
    // Judged by the received value: a change from 3 to 5 is an amendment, one from 0 or 999 to 5
    // is not.
    if (kolom == u"TRANSPORTMIDDEL") {
        const int origineel = ontvangen.toInt();
        if (origineel != 999 && origineel != 0)
            gewijzigd = true;
        return;
    }
    if (IsTrackedOrderField(kolom)) {
        gewijzigd = true;
        return;
    }
    // A price counts when it went up or was blanked: 0.25 received and 0.30 now sets the flag,
    // 0.20 now does not.
    if (kolom == u"PRIJS" && (gewist || huidig.toDouble() > ontvangen.toDouble()))
        gewijzigd = true;
}

QString LeverdatumKiezenTekst()
{
    return QStringLiteral("Kies de leverdatum bij de bestelregel in \"Open order\".");
}

QString ResponsReferentie(int responsnummer)
{
    return core::IntToStrNullen(responsnummer, 10);
}

QString PartijCode(const ResponsRegel &regel, const QString &nadType)
{
    // The first party of the type decides, even when a later one carries a 13-digit code. The
    // contact's GLN is returned without that digit check.
    for (const messaging::TNAD &p : regel.partijen) {
        if (p.NAD_TYPE != nadType)
            continue;
        static const QRegularExpression dertienCijfers(QStringLiteral("^[0-9]{13}$"));
        if (dertienCijfers.match(p.Code).hasMatch())
            return p.Code;
        return p.Contacten.empty() ? QString() : p.Contacten.front().CONTACT_EAN.trimmed();
    }
    return {};
}

ResponsTekst MaakOrderRespons(const ResponsOrder &order, const ResponsKweker &kweker, const QString &referentie,
                              const QDateTime &nu)
{
    ResponsTekst uit;
    QStringList &s = uit.segmenten;
    const QString nu203 = FormatDateTimeAs(QStringLiteral("yyyymmddhhMM"), nu);
    Regelschrijver schrijver(s, kweker, nu203);
    const qsizetype unh = 1; // after the UNB
    int n = 0;
    for (const ResponsRegel &r : order.regels) {
        // Counted before the skip, so a LIN keeps its position among all lines: with the second of
        // three unanswered, the others go out as 1 and 3.
        ++n;
        if (!r.gaatMee())
            continue;
        // The header waits for the first line that goes along, because the addresses of both sides
        // are taken from that line.
        if (uit.items.empty()) {
            QString afzender = PartijCode(r, QStringLiteral("SE"));
            if (afzender.isEmpty())
                afzender = kweker.gln;
            s << QStringLiteral("UNB+UNOA:2+%1:14+%2:14+%3+%4++231'")
                     .arg(EdiWaarde(afzender), EdiWaarde(r.glnAfzender), FormatDateTimeAs(QStringLiteral("yymmdd:HHMM"), nu), referentie);
            s << QStringLiteral("UNH+%1+ORDRSP:D:02A:UN:DF0320'").arg(referentie);
            s << QStringLiteral("BGM+231:42:6+%1:%2'").arg(referentie, QString::number(order.documentVnr));
            s << QStringLiteral("DTM+137:%1:203'").arg(nu203);
        }
        if (!schrijver.schrijf(n, r)) {
            // schrijf only tells that at least one of the two is missing, so the parties are
            // searched again to name which. The line stays in the output and in items.
            const bool by = std::any_of(r.partijen.begin(), r.partijen.end(), [](const messaging::TNAD &p) { return p.NAD_TYPE == u"BY"; });
            const bool dp = std::any_of(r.partijen.begin(), r.partijen.end(), [](const messaging::TNAD &p) { return p.NAD_TYPE == u"DP"; });
            uit.ontbrekendeNAD << QStringLiteral("Er ontbreekt een verplicht NAD-blok: BY %1, DP %2")
                                      .arg(core::BoolToTrueFalse(by), core::BoolToTrueFalse(dp));
        }
        uit.items.push_back(r.item);
    }
    s << QStringLiteral("UNS+S'");
    // Counted while the UNT itself is not yet in the list, as the argument is worked out before
    // the append.
    s << QStringLiteral("UNT+%1+%2'").arg(edifact::UntAantal(s, unh)).arg(referentie);
    s << QStringLiteral("UNZ+1+%1'").arg(referentie);
    return uit;
}

} // namespace orders
