#pragma once
// Fills a choice box with the items of a code list: each item stores the code
// (for a DataBinder-bound box) and shows the description, or the code itself.
#include "masterdata/codelists/vbncodekeuzes.h"

class QComboBox;

namespace orders {

enum class Codetekst { Omschrijving, Code };

void VulCodekeuze(QComboBox *combo, const QList<masterdata::CodeKeuze> &lijst,
                  Codetekst tekst = Codetekst::Omschrijving);

} // namespace orders
