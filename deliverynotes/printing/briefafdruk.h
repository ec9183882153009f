#pragma once
// The frame the four delivery-note print forms share: the letter loop over the
// current note of the delivery-note module, which lots go on which letter and in which slot,
// the QR code, bold print, margins, copies with their marks, and the output
// to the auction's printer, the preview or one PDF file per letter. Each form
// (print_floraholland.h, print_vba.h, print_plantion.h, print_ai2.h) adds what
// its letter shows.
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/reports/report.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB;

// The options of one run, as the delivery-note editor passes them.
struct BriefAfdrukOpties {
    bool a4 = false;
    bool blanco = false; // blank paper: the pre-printed form is printed too
    bool naw = false;
    bool prijzen = false;
    bool ordernummers = false;
    bool aanvullendeInfo = false; // lot OMSCHRIJVING2 (Aalsmeer)
    bool voorbeeld = false;
    bool karvolgnummer = false; // print the trolley sequence number (FloraHolland)
    int kopieen = 0;
    int eersteKarvolgnummer = 1; // accepted, not used
    QString vrijeTekst;          // replaces the final-site code (FloraHolland)
    bool bloemistenklok = false; // "B" (FloraHolland)
};

// Where the letters go. Without `pdf` they go to the preview (option
// voorbeeld) or to the printer named in the settings of the note's auction,
// or to `printer` when that is given; when no printer of that name is
// installed the print dialog asks. With `pdf` each letter (with its copies)
// becomes the file "QXAanvoerbrief_<barcode>_<trolley>.pdf" in `pdfMap`
// (default: AanvoerbrievenPDFMap()).
struct BriefBestemming {
    bool pdf = false;
    QString printer;
    QString pdfMap;
    // Told the PDF files written, each with its path, before anything else
    // is asked about the print.
    std::function<void(const QStringList &bestanden)> geschreven{};
};

// The folder for letters as PDF files: the registry value "PDFMap" under
// software\Tulvermark\Aanvoerbrief, else "Aanvoerbrieven" in this workstation's folder (core::LokaleMap).
QString AanvoerbrievenPDFMap();

// The lot's sort codes, product code, service code, quality codes and
// position codes into lot slot `slot` of a letter, as the FloraHolland and
// Aalsmeer letters print them (numbers without leading zeros).
void VulKodeVelden(platform::Report &r, QChar slot, platform::Dataset *partij);

class TfrmPrint_Basis {
public:
    TfrmPrint_Basis(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab)
        : m_dm(dm)
        , m_vbn(vbn)
        , m_eab(eab)
    {
    }
    virtual ~TfrmPrint_Basis() = default;

    // Prints every letter of the module's current note. A letter without its
    // trolley, more lots than a letter holds or a failing QR code stop the
    // run with its message (platform::ActieGestopt): nothing is printed or
    // written then.
    void Afdrukken(platform::Dialogs &dlg, const BriefAfdrukOpties &opties, const BriefBestemming &bestemming);

    // The pages of the last run, in order: each letter followed by its copies.
    const QList<platform::Report> &Paginas() const { return m_paginas; }
    // The PDF files written by the last run.
    const QStringList &PDFBestanden() const { return m_pdfBestanden; }
    // The layout file the last run used.
    QString GebruikteLayout() const { return m_layout.bestand; }

protected:
    // ---- What each form says about itself --------------------------------
    virtual int AantalSlots() const = 0;
    virtual QString OverloopTekst() const = 0;
    virtual QString KarNietGevondenTekst() const;
    virtual bool SlaVirtueleBrievenOver() const { return true; }
    // The template file name (no folder) for this run.
    virtual QString LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const = 0;
    virtual bool MetQRCode(const BriefAfdrukOpties &opties);
    virtual QString PrinterInstelling() const = 0;
    // Settings of the margin correction; empty: none.
    virtual QString XOffsetInstelling() const { return {}; }
    virtual QString YOffsetInstelling() const { return {}; }
    virtual QString VolgbrievenInstelling() const { return QStringLiteral("VBA_Kopie_Volgbrieven"); }
    // Whether the current trolley row is the note's first trolley.
    virtual bool IsEersteKar() const;
    // Whether the current letter prints no lot rows at all.
    virtual bool GeenRegels() const { return false; }
    // The lots of the note (0-based indexes in VOLGNUMMER order, with their
    // BARCODE_IN_GRID) that go on the letter; the default: those with the
    // letter's barcode, every lot of a one-lot note on several trolleys.
    virtual QList<int> PartijenVanBrief(const QStringList &barcodes, const QString &barcode, int positie) const;
    // Before the header: empties what the form empties besides the labels.
    virtual void VoorVullen(platform::Report &) {}
    virtual void VulKop(platform::Dialogs &dlg, platform::Report &r, const QString &barcode, int positie) = 0;
    // The current lot of cdsPartijen into slot `slot` ('A', 'B', ...).
    virtual void VulRegel(platform::Report &r, QChar slot, int positie) = 0;
    virtual void ZetKopieMarkering(platform::Report &r, int kopie) = 0; // 0: the letter itself
    // Visibility of the pre-printed background and bold exceptions.
    virtual void VoorUitvoer(platform::Dialogs &, platform::Report &) {}

    const BriefAfdrukOpties &opties() const { return m_opties; }
    // The module whose current note is printed.
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_eab;
    bool metQR() const { return m_metQR; }

private:
    void vulBrief(platform::Dialogs &dlg, const QString &barcode, int briefNummer, int positie);
    void voerUit(platform::Dialogs &dlg, const QString &barcode, int extraKopieen);
    void laadLayout();
    void drukAf();

    BriefAfdrukOpties m_opties;
    BriefBestemming m_bestemming;
    bool m_metQR = false;
    platform::ReportLayout m_layout;
    platform::Report m_report;
    QList<platform::Report> m_paginas;
    QList<platform::Report> m_opPrinter;
    // The PDF files of the run, written once every letter is filled.
    QList<std::pair<QString, QList<platform::Report>>> m_pdfTeSchrijven;
    QStringList m_pdfBestanden;
};

// The map of built-in layouts, used when the program folder has no such file.
QString IngebouwdeLayoutMap();

} // namespace deliverynotes
