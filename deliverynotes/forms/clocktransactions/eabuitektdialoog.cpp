#include "deliverynotes/forms/clocktransactions/eabuitektdialoog.h"

#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

int MaakEABUitEKTMetDialoog(TDM_EAB &module, QWidget *eigenaar, int ekt)
{
    const int factuur = platform::leesWaarde(QStringLiteral("select first 1 FACTUUR from EKT where NUMMER = ?"), {ekt}).toInt();
    TdlgEAB_EKTA_anvullendeInfo dialoog(eigenaar, ekt, true, factuur, true);
    if (dialoog.exec() != QDialog::Accepted || !dialoog.OK())
        return 0;
    const std::vector<int> gekozen = dialoog.Geselecteerd();
    if (gekozen.empty())
        return 0;
    return MaakEABUitEKT(platform::dialogs(), module, gekozen, {dialoog.GetVeiling(), dialoog.GetVestiging(), dialoog.GetAanvoertype(), dialoog.GetBerichttype()});
}

} // namespace deliverynotes
