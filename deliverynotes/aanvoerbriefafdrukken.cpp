/*
 * Picks the print form that belongs to an auction and prints the letters through it. The auction
 * is asked of the note module at the moment of printing; an auction without a case of its own gets
 * the FloraHolland form. The form is handed back after printing, so the caller owns it and decides
 * how long it lives.
 */
#include "deliverynotes/aanvoerbriefafdrukken.h"

#include "deliverynotes/dmeab.h"
#include "deliverynotes/print_ai2.h"
#include "deliverynotes/print_floraholland.h"
#include "deliverynotes/print_plantion.h"
#include "deliverynotes/print_vba.h"

namespace deliverynotes {

std::unique_ptr<TfrmPrint_Basis> MaakPrintForm(TDM_EAB &eab, core::TVeiling veiling)
{
    switch (veiling) {
    case core::TVeiling::Aalsmeer: return std::make_unique<TfrmPrint_VBA>(eab);
    case core::TVeiling::Plantion: return std::make_unique<TfrmPrint_Plantion>(eab);
    case core::TVeiling::Ai2: return std::make_unique<TfrmPrint_Ai2>(eab);
    default: return std::make_unique<TfrmPrint_FloraHolland>(eab);
    }
}

std::unique_ptr<TfrmPrint_Basis> DrukAanvoerbrievenAf(platform::Dialogs &dlg, TDM_EAB &eab, const BriefAfdrukOpties &opties, const BriefBestemming &bestemming)
{
    std::unique_ptr<TfrmPrint_Basis> form = MaakPrintForm(eab, eab.GetVeiling());
    form->Afdrukken(dlg, opties, bestemming);
    return form;
}

} // namespace deliverynotes
