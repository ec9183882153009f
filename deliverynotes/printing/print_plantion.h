#pragma once
// TfrmPrint_Plantion: the Plantion letters ("QXP_Plantion[QR].rtm"), six lot
// rows; a note of seven or more lots prints them in blocks of six, one block
// per letter on the trolley.
#include "deliverynotes/printing/print_vbafamilie.h"

namespace deliverynotes {

class TfrmPrint_Plantion : public TfrmPrint_VBAFamilie {
public:
    TfrmPrint_Plantion(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab)
        : TfrmPrint_VBAFamilie(dm, vbn, eab, Veiling::Plantion)
    {
    }

protected:
    int AantalSlots() const override { return 6; }
    QString OverloopTekst() const override { return QStringLiteral("Regel op Brief > 6 !? "); }
    QString LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const override;
    QString PrinterInstelling() const override { return QStringLiteral("PRINTER_PLANTION"); }
    QList<int> PartijenVanBrief(const QStringList &barcodes, const QString &barcode, int positie) const override;
    void VoorVullen(platform::Report &r) override;
    void VulKop(platform::Dialogs &dlg, platform::Report &r, const QString &barcode, int positie) override;
    void VulRegel(platform::Report &r, QChar slot, int positie) override;
};

} // namespace deliverynotes
