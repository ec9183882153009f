#pragma once
// TfrmPrint_FloraHolland: the letters of notes for the FloraHolland sites and
// for notes whose auction is undetermined, on A4 ("QXP_FHA4[QR].rtm") or on
// the auction's pre-printed letter ("QXP_FH.rtm").
#include "deliverynotes/printing/briefafdruk.h"

#include <optional>

namespace deliverynotes {

class TfrmPrint_FloraHolland : public TfrmPrint_Basis {
public:
    using TfrmPrint_Basis::TfrmPrint_Basis;

protected:
    int AantalSlots() const override { return 5; }
    QString OverloopTekst() const override;
    QString KarNietGevondenTekst() const override;
    bool SlaVirtueleBrievenOver() const override { return false; }
    QString LayoutNaam(const BriefAfdrukOpties &opties, bool metQR) const override;
    QString PrinterInstelling() const override { return QStringLiteral("PRINTER_A4"); }
    QString XOffsetInstelling() const override { return QStringLiteral("XOFFSET"); }
    QString YOffsetInstelling() const override { return QStringLiteral("YOFFSET"); }
    QString VolgbrievenInstelling() const override { return QStringLiteral("FH_Kopie_Volgbrieven"); }
    bool IsEersteKar() const override;
    void VulKop(platform::Dialogs &dlg, platform::Report &r, const QString &barcode, int positie) override;
    void VulRegel(platform::Report &r, QChar slot, int positie) override;
    void ZetKopieMarkering(platform::Report &r, int kopie) override;
    void VoorUitvoer(platform::Dialogs &dlg, platform::Report &r) override;

private:
    void vulNAW(platform::Report &r);
    void vulMonsterEnGrotePartij(platform::Report &r);
    void vulDeenseContainer(platform::Report &r, int positie);
    // The supply text of the letter (empty for the clock); none for a supply type it does not know.
    std::optional<QString> aanvoerwijze() const;
};

// The whole euros of a price and its thousandths, truncated, from the price
// as written with nine decimals (so 1.15 gives 1 and "150", not "149").
struct PrijsDelen {
    QString euros;
    QString duizendsten;
};
PrijsDelen SplitsPrijs(double prijs);

} // namespace deliverynotes
