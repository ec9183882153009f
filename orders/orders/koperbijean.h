#pragma once
// The buyer behind a GLN for the texts of orders: the buyers' number and
// name, else the code lists' grower number and company name. Unlike
// TDM_VBN::GetKoperBijEAN it only reads: showing a list must not make a
// hidden buyer visible or add a new one. The buyers are those in the
// database of `dm`.
#include <QString>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

struct KoperBijEAN {
    int nummer = 0;
    QString naam;
};

// Empty GLN: number 0 and no name; "?" (the unknown buyer): 0 and "[onbekende koper]".
KoperBijEAN ZoekKoperBijEAN(core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &gln);

// How the order lists and prints name a buyer: the participant list's text
// of the GLN, else "<number> <name> (<gln> komt niet voor in deelnemerslijst) ".
QString KoperTekst(core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &gln);

} // namespace orders
