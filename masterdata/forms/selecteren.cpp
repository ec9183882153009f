// The pick lists of buyers, locations and transport companies (see selecteren.h).
#include "masterdata/forms/selecteren.h"

#include "masterdata/forms/fkopers.h"
#include "masterdata/forms/frmlocaties.h"
#include "masterdata/forms/frmtransport.h"

namespace masterdata {

int SelecteerKoper(QWidget *parent)
{
    TFKopers lijst(parent);
    return lijst.kiesRij();
}

int SelecteerLocatie(QWidget *parent)
{
    TfrmLocaties lijst(parent);
    lijst.setWindowTitle(QStringLiteral("Selecteer een Locatie"));
    return lijst.kiesRij();
}

int SelecteerTransporteur(QWidget *parent)
{
    TfrmTransport lijst(parent);
    return lijst.kiesRij();
}

} // namespace masterdata
