// The pick lists of buyers, locations and transport companies (see selecteren.h).
#include "masterdata/forms/relations/selecteren.h"

#include "masterdata/forms/relations/fkopers.h"
#include "masterdata/forms/relations/frmlocaties.h"
#include "masterdata/forms/relations/frmtransport.h"

namespace masterdata {

int SelecteerKoper(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent)
{
    TFKopers lijst(dm, vbn, dialogs, parent);
    return lijst.kiesRij();
}

int SelecteerLocatie(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent)
{
    TfrmLocaties lijst(dm, vbn, dialogs, parent);
    lijst.setWindowTitle(QStringLiteral("Selecteer een Locatie"));
    return lijst.kiesRij();
}

int SelecteerTransporteur(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent)
{
    TfrmTransport lijst(dm, vbn, dialogs, parent);
    return lijst.kiesRij();
}

} // namespace masterdata
