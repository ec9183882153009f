#pragma once
// The rules of the buyers list (KOPERS, with the buyers' settings for
// electronic clock transactions): a new buyer, a buyer taken from the VBN
// code list and the question before deleting one. Works on the central data
// module's cdsKopers, whose posts are stored at once.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

namespace core {
class TDM;
}

#include <QString>

namespace masterdata {

class TDM_VBN;

// The buyers' list: the central module's KOPERS by NAAM, with the EKT
// settings, searched on administration or buyer's number, name or GLN.
MasterLijstInhoud KopersLijst(core::TDM &dm);

// Adds and stores a visible buyer "Nieuwe Koper" and leaves it current;
// returns its NUMMER.
int NieuweKoper(core::TDM &dm, platform::Dataset &kopers);

// Adds and stores a visible buyer made from the company chosen in the code
// list's company search (the name cut to 30 characters); returns its NUMMER.
int KoperToevoegenUitVBN(core::TDM &dm, platform::Dataset &kopers, const TDM_VBN &vbn);

// "Koper "<naam>" met nummer <FH_ADM_NR> verwijderen ?" for the current row.
QString KoperVerwijderVraag(const platform::Dataset &kopers);

} // namespace masterdata
