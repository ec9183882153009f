#pragma once
// What the Aalsmeer, Plantion and Ai2 letters share: they descend from one
// design, so the counts, the container count of a lot row, the price text and
// the copy marks are written once here, with the differences as switches.
#include "core/helpers/utype.h"
#include "deliverynotes/printing/briefafdruk.h"

#include <QDate>

namespace deliverynotes {

class TfrmPrint_VBAFamilie : public TfrmPrint_Basis {
protected:
    enum class Veiling { VBA, Plantion, Ai2 };
    TfrmPrint_VBAFamilie(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, Veiling veiling)
        : TfrmPrint_Basis(dm, vbn, eab)
        , m_veiling(veiling)
    {
    }

    bool GeenRegels() const override;
    void ZetKopieMarkering(platform::Report &r, int kopie) override;
    void VoorUitvoer(platform::Dialogs &dlg, platform::Report &r) override;

    // ---- Terms of the current letter, trolley and note ----------------------
    core::TVBASoortBrief SoortBrief() const;
    core::TSoortKar SoortKar() const;
    core::TTransportmiddel TransportVanBrief() const;
    bool IsVolgkar() const;  // a follow-on trolley of a large-lot note
    QString ProductSoort() const; // "SNY" or "PL"
    QDate Datum() const;

    // ---- Shared rules ---------------------------------------------------------
    void VulDatum(platform::Report &r, const QString &voorvoegsel, bool maandAlsNaam) const;
    void VulNAW(platform::Report &r, const QString &nawVeilingcode) const;
    QString EersteBriefkode(const QString &voorvoegselGP) const;
    QString AantalKarren(int positie) const;
    QString AantalPlaten(int positie) const;
    int AantalFustenRegel() const;
    void VulPrijs(platform::Report &r, QChar slot) const;
    QString Ordernummer() const;
    // OMSCHRIJV of the location with this NUMMER; empty when there is none.
    QString LocatieNaam(int nummer) const;

private:
    Veiling m_veiling;
};

// PRIJS rounded to three decimals (fewer above 999, six significant digits
// at most), written with three decimals and the Dutch decimal comma, a last
// "0" dropped; 0 gives an empty text: 1.5 -> "1,50", 0.125 -> "0,125",
// 1.15 -> "1,15", 1.2345 -> "1,235".
QString PrijsTekst(double prijs);

} // namespace deliverynotes
