#pragma once
// The rules of the transport-company list (TRANSPORT): a company taken from
// the VBN code list and the question before deleting one. Works on the
// central data module's cdsTRansport, whose posts are stored at once.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

namespace core {
class TDM;
}

#include <QString>

namespace masterdata {

class TDM_VBN;

// The transport companies' list: the central module's TRANSPORT by NAAM,
// searched on administration number, name or GLN.
MasterLijstInhoud TransportLijst(core::TDM &dm);

// Adds and stores a visible transport company made from the company chosen
// in the code list's company search; returns its NUMMER.
int TransporteurToevoegenUitVBN(core::TDM &dm, platform::Dataset &transport, const TDM_VBN &vbn);

// "Transporteur<naam> met nummer <n> verwijderen ?" for the current row.
QString TransporteurVerwijderVraag(const platform::Dataset &transport);

} // namespace masterdata
