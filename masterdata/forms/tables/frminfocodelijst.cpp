// The information-code list: whichever button closes it, a pending edit is kept.
#include "masterdata/forms/tables/frminfocodelijst.h"

#include "core/database/dm.h"
#include "masterdata/forms/tables/bewerkbaregrid.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"

#include <QTableView>

namespace masterdata {

TfrmInfoCodeLijst::TfrmInfoCodeLijst(core::TDM &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("frmInfoCodeLijst"));
    setWindowTitle(QStringLiteral("informatiecodelijst"));
    resize(520, 480);
    platform::Dataset *ds = m_dm.cdsInfokode;
    if (!ds->active())
        ds->open();
    ds->setIndexFieldNames(QStringLiteral("INFOCODE"));
    QTableView *grid = MaakBewerkbareGrid(
        ds, {{QStringLiteral("INFOCODE"), QStringLiteral("Informatiecode")}, {QStringLiteral("OMSCHRIJVI"), QStringLiteral("Omschrijving")}}, this);
    grid->setColumnWidth(0, 110);

    BewerkbareGridVensterOpbouwen(this, ds, grid);
}

void TfrmInfoCodeLijst::done(int resultaat)
{
    platform::Dataset *ds = m_dm.cdsInfokode;
    try {
        if (ds->editing())
            ds->post();
    } catch (const platform::SilentAbort &) {
        return; // the row could not be stored: the window stays open
    } catch (const platform::ActieGestopt &e) {
        platform::toon(e, platform::dialogs());
        return;
    } catch (const std::exception &e) {
        platform::dialogs().warning(QString::fromUtf8(e.what()));
        return;
    }
    QDialog::done(resultaat);
}

} // namespace masterdata
