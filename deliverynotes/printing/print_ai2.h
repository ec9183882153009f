/*
 * Answers the questions the shared print frame asks about an Ai2 letter and overrides its header
 * and row filling, leaving the rest to the VBA family base.
 */
#pragma once
// TfrmPrint_Ai2: the Ai2 letters ("QXP_Ai2.rtm"), six lot rows and a QR code
// on every letter.
#include "deliverynotes/printing/print_vbafamilie.h"

namespace deliverynotes {

class TfrmPrint_Ai2 : public TfrmPrint_VBAFamilie {
public:
    TfrmPrint_Ai2(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab)
        : TfrmPrint_VBAFamilie(dm, vbn, eab, Veiling::Ai2)
    {
    }

protected:
    // Must agree with the six lots per letter that BriefRegelsVan allows for Ai2, which fill slots
    // A to F.
    int AantalSlots() const override { return 6; }
    QString OverloopTekst() const override { return QStringLiteral("Regel op Brief > 6!? "); }
    // The options are ignored, since the same template serves every run.
    QString LayoutNaam(const BriefAfdrukOpties &, bool) const override { return QStringLiteral("QXP_Ai2.rtm"); }
    bool MetQRCode(const BriefAfdrukOpties &) override { return true; }
    QString PrinterInstelling() const override { return QStringLiteral("PRINTER_Ai2"); }
    void VulKop(platform::Dialogs &dlg, platform::Report &r, const QString &barcode, int positie) override;
    void VulRegel(platform::Report &r, QChar slot, int positie) override;
};

} // namespace deliverynotes
