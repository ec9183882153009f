#pragma once
// The one road to printed delivery-note letters: the form of the current
// note's auction prints its letters to the printer, the preview or PDF files.
#include "core/helpers/utype.h"
#include "deliverynotes/printing/briefafdruk.h"

#include <memory>

namespace deliverynotes {

class TDM_EAB;

// Aalsmeer: TfrmPrint_VBA, Plantion: TfrmPrint_Plantion, Ai2: TfrmPrint_Ai2,
// every other auction: TfrmPrint_FloraHolland.
std::unique_ptr<TfrmPrint_Basis> MaakPrintForm(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab, core::TVeiling veiling);

// Prints every letter of the current note of `eab` with its auction's form.
// Returns the form, which holds the pages and files of the run.
std::unique_ptr<TfrmPrint_Basis> DrukAanvoerbrievenAf(platform::Dialogs &dlg, core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &eab,
                                                      const BriefAfdrukOpties &opties, const BriefBestemming &bestemming);

} // namespace deliverynotes
