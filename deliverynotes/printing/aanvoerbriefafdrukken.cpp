/*
 * Chooses the print form that belongs to an auction and runs it for the current note. The auction
 * is read from the note itself, so a caller passes only the options and the destination.
 */
#include "deliverynotes/printing/aanvoerbriefafdrukken.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/printing/print_ai2.h"
#include "deliverynotes/printing/print_floraholland.h"
#include "deliverynotes/printing/print_plantion.h"
#include "deliverynotes/printing/print_vba.h"

namespace deliverynotes {

std::unique_ptr<TfrmPrint_Basis> MaakPrintForm(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, core::TVeiling veiling)
{
    switch (veiling) {
    case core::TVeiling::Aalsmeer: return std::make_unique<TfrmPrint_VBA>(dm, vbn, eab);
    case core::TVeiling::Plantion: return std::make_unique<TfrmPrint_Plantion>(dm, vbn, eab);
    case core::TVeiling::Ai2: return std::make_unique<TfrmPrint_Ai2>(dm, vbn, eab);
    // An undetermined auction also ends here, so the result is never null.
    default: return std::make_unique<TfrmPrint_FloraHolland>(dm, vbn, eab);
    }
}

std::unique_ptr<TfrmPrint_Basis> DrukAanvoerbrievenAf(platform::Dialogs &dlg, core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab,
                                                      const BriefAfdrukOpties &opties, const BriefBestemming &bestemming)
{
    std::unique_ptr<TfrmPrint_Basis> form = MaakPrintForm(dm, vbn, eab, eab.soorten().GetVeiling());
    form->Afdrukken(dlg, opties, bestemming);
    // The pages and files live as long as this form, so a caller that still needs them must keep
    // it.
    return form;
}

} // namespace deliverynotes
