#pragma once
// TfrmPrint_VBA: the Aalsmeer letters, on A4 ("QXP_VBAA4[QR].rtm", on blank
// paper "QXP_VBAA4_Blanco[QR].rtm") or on the pre-printed letter ("QXP_VBA.rtm").
#include "deliverynotes/printing/print_vbafamilie.h"

namespace deliverynotes {

class TfrmPrint_VBA : public TfrmPrint_VBAFamilie {
public:
    TfrmPrint_VBA(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab)
        : TfrmPrint_VBAFamilie(dm, vbn, eab, Veiling::VBA)
    {
    }

protected:
    int AantalSlots() const override { return 4; }
    QString OverloopTekst() const override { return QStringLiteral("Regel op Brief > 5 !? "); }
    QString LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const override;
    QString PrinterInstelling() const override { return QStringLiteral("PRINTERAA2"); }
    QString XOffsetInstelling() const override { return QStringLiteral("XOFFSET3"); }
    QString YOffsetInstelling() const override { return QStringLiteral("YOFFSET3"); }
    void VulKop(platform::Dialogs &dlg, platform::Report &r, const QString &barcode, int positie) override;
    void VulRegel(platform::Report &r, QChar slot, int positie) override;

private:
    QString leveringswijze() const;
    QString partijSoort() const;
    QString monsterveilen() const;
    QString dcStuks(int positie) const;
};

// The EAN-13 of an Aalsmeer A4 letter: "2", the grower number in 6 digits,
// the letter barcode in 5 and the check digit; empty when that is not 12
// digits before the check digit.
QString VBABriefEAN(int kwekernummer, const QString &barcode);

} // namespace deliverynotes
