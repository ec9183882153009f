// The letter loop, lot slots, copies and output shared by the print forms.
#include "deliverynotes/printing/briefafdruk.h"

#include "core/settings/afdrukmodus.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/printing/uqr.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"
#include "platform/reports/reportuitvoer.h"
#include "platform/database/sqlopdracht.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace deliverynotes {

using platform::Dataset;
using platform::Report;

// The folder comes from the registry value and falls back to a folder under the local data folder
// when that value is empty. `voerUit` pastes file names straight behind the result, so it has to
// end in a separator.
QString AanvoerbrievenPDFMap()
{
    const QString map = platform::RegistryState::readString(platform::DEFAULT_ROOT + QStringLiteral("Aanvoerbrief"),
                                                            QStringLiteral("PDFMap"));
    return core::metSlash(map.isEmpty() ? core::LokaleMap + QStringLiteral("Aanvoerbrieven") : map);
}

// Fills one lot slot from the row `p` stands on, so the caller must position it first. The slot
// letter is part of the label name: slot B with the second feature code sets `lb_B_sk2` from
// `SK2_WAARDE`.
void VulKodeVelden(Report &r, QChar slot, Dataset *p)
{
    const auto naam = [slot](const char *patroon) { return QString::fromLatin1(patroon).arg(slot); };
    const auto getal = [p](const QString &veld) { return core::NormaliseerGetal(p->fieldByName(veld).asString()); };
    for (int i = 1; i <= 4; ++i)
        r.setTekst(QStringLiteral("lb_%1_sk%2").arg(slot).arg(i), p->fieldByName(QStringLiteral("SK%1_WAARDE").arg(i)).asString());
    r.setTekst(naam("lb_%1_Produktkode"), p->fieldByName(QStringLiteral("PRODUCTCODE")).asString());
    r.setTekst(naam("lb_%1_Service"), p->fieldByName(QStringLiteral("SERVICECODE")).asString());
    r.setTekst(naam("lb_%1_Kwaliteitskode1"), getal(QStringLiteral("KK1")));
    r.setTekst(naam("lb_%1_Kwaliteitskode2"), getal(QStringLiteral("KK2")));
    for (int i = 1; i <= 3; ++i)
        r.setTekst(QStringLiteral("lb_%1_PK%2").arg(slot).arg(i), getal(QStringLiteral("POS%1").arg(i)));
}

QString IngebouwdeLayoutMap()
{
    return QStringLiteral(":/layouts/");
}

QString TfrmPrint_Basis::KarNietGevondenTekst() const
{
    return QStringLiteral("Kar van brief niet gevonden in KArren-tabel. Controleer de brieven.");
}

bool TfrmPrint_Basis::MetQRCode(const BriefAfdrukOpties &opties)
{
    return m_eab.soorten().MetQRCode(opties.a4);
}

// Answers for the trolley row that is current, so it holds for a letter only after `Afdrukken` has
// located that letter's trolley.
bool TfrmPrint_Basis::IsEersteKar() const
{
    return m_eab.cdsKarren->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger() == 1;
}

// Returns zero-based places in `barcodes`, in lot order; `vulBrief` adds one to reach the record.
QList<int> TfrmPrint_Basis::PartijenVanBrief(const QStringList &barcodes, const QString &barcode, int) const
{
    // One lot spread over two or more trolleys belongs on each letter, whatever barcode the lot
    // row carries. With lot barcode 123, letter 124 and three trolleys the result is place 0; with
    // one trolley it is empty.
    const bool enkelePartijOpKarren = barcodes.size() == 1 && m_eab.cdsKarren->recordCount() >= 2;
    QList<int> partijen;
    for (int i = 0; i < barcodes.size(); ++i)
        if (enkelePartijOpKarren || barcodes[i] == barcode)
            partijen << i;
    return partijen;
}

// Needs `m_opties` and `m_metQR` to be set already, because both decide the template's name.
void TfrmPrint_Basis::laadLayout()
{
    const QString naam = LayoutNaam(m_opties, m_metQR);
    QString bestand = core::ProgrammaMap + naam;
    // A template the program folder does not hold: the built-in one.
    if (core::ProgrammaMap.isEmpty() || !QFile::exists(bestand))
        bestand = IngebouwdeLayoutMap() + naam;
    m_layout = platform::ReportLayout::Laad(bestand, IngebouwdeLayoutMap());
    platform::Log::info(platform::LogChannel::DeliveryNote, QStringLiteral("Layout ") + bestand);
}

// Works in two passes: each letter is first filled and queued, and only `drukAf` sends the queue
// out. A stop while filling therefore leaves no paper and no PDF behind.
void TfrmPrint_Basis::Afdrukken(platform::Dialogs &dlg, const BriefAfdrukOpties &opties, const BriefBestemming &bestemming)
{
    m_opties = opties;
    m_bestemming = bestemming;
    m_paginas.clear();
    m_opPrinter.clear();
    m_pdfTeSchrijven.clear();
    m_pdfBestanden.clear();
    // First the wish for a QR code, which picks the template. After loading it is narrowed to
    // templates that really have an `imQR` field, so `vulBrief` draws a code only where there is a
    // place for it.
    m_metQR = MetQRCode(opties);
    laadLayout();
    m_metQR = m_metQR && Report(m_layout).heeft(QStringLiteral("imQR"));

    TDM_EAB &m = m_eab;
    Dataset *brieven = m.cdsBrieven;
    // The order matters: a follow-up letter gets its position by counting on from the letter just
    // before it.
    brieven->setIndexFieldNames(QStringLiteral("NUMMER"));
    // A letter of the note on none of its trolleys would stay off the paper
    // while its lots are in the message, and one printed with another
    // letter's trolley would travel with the wrong trolley: the print stops
    // before anything is printed.
    bool zonderKar = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from BRIEVEN B where B.EAB = ? and not exists "
                                                                         "(select 1 from EAB_KAR_BRIEF K join KARREN C on C.NUMMER = K.KAR "
                                                                         "where K.BRIEF = B.NUMMER and C.EAB = B.EAB)"),
                                          {m.HuidigeEAB()})
                         .toInt()
        > 0;
    // The query looked at the database; this loop tests the same link against the loaded trolley
    // rows, which the print itself uses. It is skipped when the query already found a stray
    // letter, and ends at the first one it finds.
    for (brieven->first(); !zonderKar && !brieven->eof(); brieven->next())
        zonderKar = !m.cdsKarren->locate(QStringLiteral("NUMMER"), m.karren().GetKarVanBrief(brieven->fieldByName(QStringLiteral("NUMMER")).asInteger()));
    if (zonderKar)
        platform::stopMetFout(KarNietGevondenTekst());
    brieven->first();
    int positie = 1;
    while (!brieven->eof()) {
        const int briefNummer = brieven->fieldByName(QStringLiteral("NUMMER")).asInteger();
        const int soort = brieven->fieldByName(QStringLiteral("BRIEFSOORT")).asInteger();
        const QString barcode = brieven->text("BARCODE");
        // Makes the letter's trolley current; the first-trolley test and the PDF name read that
        // row later.
        m.cdsKarren->locate(QStringLiteral("NUMMER"), m.karren().GetKarVanBrief(briefNummer));
        if (!(SlaVirtueleBrievenOver() && soort == core::BRIEFSOORT_VIRTUEEL))
            vulBrief(dlg, barcode, briefNummer, positie);
        // Filling a letter may move the shared cursor, so it is put back on this letter before
        // stepping on.
        brieven->locate(QStringLiteral("NUMMER"), briefNummer);
        brieven->next();
        if (brieven->eof())
            break;
        // The next letter's kind decides its position. A normal letter, two follow-up letters and
        // another normal letter get 1, 2, 3, 1. A skipped virtual letter still takes part in this
        // count.
        const int volgende = brieven->fieldByName(QStringLiteral("BRIEFSOORT")).asInteger();
        const bool zelfdeKar = volgende == core::BRIEFSOORT_DEELKAR_VOLGBRIEF || volgende == core::BRIEFSOORT_BDO_1Brief_VOLGBRIEF;
        positie = zelfdeKar ? positie + 1 : 1;
    }
    drukAf();
}

void TfrmPrint_Basis::vulBrief(platform::Dialogs &dlg, const QString &barcode, int briefNummer, int positie)
{
    TDM_EAB &m = m_eab;
    Report r(m_layout);
    r.MaakLabelsLeeg();
    VoorVullen(r);
    VulKop(dlg, r, barcode, positie);

    if (m_metQR) {
        // A new `QImage` has undefined pixels, so it is made white before the code is drawn on it.
        QImage beeld(core::QRBeeldGrootte, core::QRBeeldGrootte, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        // A letter without its QR code is not printed: the print stops (told why).
        TekenQRCode(dlg, beeld, m, m.HuidigeEAB(), briefNummer, positie);
        r.setAfbeelding(QStringLiteral("imQR"), beeld);
        r.setZichtbaar(QStringLiteral("QRAchtergrond"), true);
        r.setZichtbaar(QStringLiteral("imQR"), true);
    }

    if (!GeenRegels()) {
        QStringList barcodes;
        // The barcodes are gathered in record order, so place i in the list is record i + 1.
        for (m.cdsPartijen->first(); !m.cdsPartijen->eof(); m.cdsPartijen->next())
            barcodes << m.cdsPartijen->text("BARCODE_IN_GRID");
        const QList<int> partijen = PartijenVanBrief(barcodes, barcode, positie);
        // A lot that does not fit on the paper would be in the message but
        // not on the letter: the print stops.
        if (partijen.size() > AantalSlots())
            platform::stopMetFout(OverloopTekst());
        // Slots are filled without gaps: places 0 and 2 put records 1 and 3 in slots A and B.
        for (int k = 0; k < partijen.size(); ++k) {
            m.cdsPartijen->setRecNo(partijen[k] + 1);
            VulRegel(r, QChar(u'A' + k), positie);
        }
        m.cdsPartijen->first();
    }

    // These are copies on top of the original. For a large lot, letters of later trolleys get none
    // when the setting is "N", but their original is still printed.
    int kopieen = m_opties.kopieen;
    if (m.soorten().IsGrotePartij() && !IsEersteKar()
        && m_dm.instellingen().tekstVan(VolgbrievenInstelling()).trimmed().toUpper() == QLatin1String("N"))
        kopieen = 0;
    m_report = r;
    voerUit(dlg, barcode, kopieen);
}

void TfrmPrint_Basis::voerUit(platform::Dialogs &dlg, const QString &barcode, int extraKopieen)
{
    Report &r = m_report;
    r.ZetAllesVet(m_dm.instellingen().vet());
    VoorUitvoer(dlg, r);
    // The shift applies only to non-A4 paper, and only for a form that names an offset setting.
    if (!m_opties.a4 && !XOffsetInstelling().isEmpty()) {
        const double x = m_dm.instellingen().getalVan(XOffsetInstelling());
        const double y = m_dm.instellingen().getalVan(YOffsetInstelling());
        r.VerschuifRegio(QStringLiteral("ppMainRegion"), QPointF(x, y));
    }

    QList<Report> paginas;
    // Round 0 is the original, so two extra copies give three pages.
    for (int kopie = 0; kopie <= extraKopieen; ++kopie) {
        Report pagina = r;
        ZetKopieMarkering(pagina, kopie);
        paginas << pagina;
    }
    m_paginas += paginas;
    if (!m_bestemming.pdf) {
        m_opPrinter += paginas;
        return;
    }
    const QString map = m_bestemming.pdfMap.isEmpty() ? AanvoerbrievenPDFMap() : core::metSlash(m_bestemming.pdfMap);
    QDir().mkpath(map);
    const int karVolgnummer = m_eab.cdsKarren->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger();
    // A barcode is digits; anything else in it never reaches the path.
    QString naamdeel = barcode;
    naamdeel.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
    // Two letters with one barcode on one trolley each keep their own file.
    QString bestand = map + QStringLiteral("QXAanvoerbrief_%1_%2.pdf").arg(naamdeel).arg(karVolgnummer);
    // Compares with the names queued in this print, after the cleaning above, so barcodes that
    // become equal by it are kept apart too.
    const auto bezet = [this](const QString &naam) {
        return std::any_of(m_pdfTeSchrijven.begin(), m_pdfTeSchrijven.end(), [&](const auto &pdf) { return pdf.first == naam; });
    };
    // A second letter 123 on trolley 4 gets `_123_4_2` and a third `_123_4_3`.
    for (int volgnummer = 2; bezet(bestand); ++volgnummer)
        bestand = map + QStringLiteral("QXAanvoerbrief_%1_%2_%3.pdf").arg(naamdeel).arg(karVolgnummer).arg(volgnummer);
    m_pdfTeSchrijven.append({bestand, paginas});
}

// Writes the queued PDFs, or else sends the queued pages to the preview or the printer.
void TfrmPrint_Basis::drukAf()
{
    for (const auto &[bestand, paginas] : m_pdfTeSchrijven) {
        // One letter not written (a full disk): the note is not printed. The
        // letters of this print already written go too, so the folder never
        // holds part of a note, and the print stops with the reason.
        if (const QString reden = platform::SchrijfPDF(paginas, bestand); !reden.isEmpty()) {
            for (const QString &geschreven : std::as_const(m_pdfBestanden))
                QFile::remove(geschreven);
            m_pdfBestanden.clear();
            platform::stopMetFout(QStringLiteral("PDF kon niet worden geschreven: ") + reden);
        }
        m_pdfBestanden << bestand;
    }
    // The receiver is told only after all files are written, never about a partial set.
    if (!m_pdfBestanden.isEmpty() && m_bestemming.geschreven)
        m_bestemming.geschreven(m_pdfBestanden);
    // A PDF print ends here, even when a preview was asked for. The queue is also empty when each
    // letter was skipped as virtual.
    if (m_bestemming.pdf || m_opPrinter.isEmpty())
        return;
    if (m_opties.voorbeeld) {
        platform::reportVensters().Voorbeeld(m_opPrinter);
        return;
    }
    // A printer named in the destination goes before the one in the settings.
    const QString naam = m_bestemming.printer.isEmpty() ? m_dm.instellingen().tekstVan(PrinterInstelling()).trimmed() : m_bestemming.printer;
    // A printer that cannot begin stops the print road with its reason.
    platform::reportVensters().Afdrukken(m_opPrinter, naam);
}

} // namespace deliverynotes
