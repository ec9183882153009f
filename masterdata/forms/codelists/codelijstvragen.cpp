#include "masterdata/forms/codelists/codelijstvragen.h"

#include "core/database/dm.h"
#include "masterdata/forms/products/dlggeldigheidsdatum.h"
#include "masterdata/forms/codelists/frmvbnproductinfo.h"
#include "platform/dataset/dataset.h"

#include <QLineEdit>

namespace masterdata {

QDate VraagGeldigheidsdatum(const QDate &standaard, QWidget *eigenaar)
{
    TdlgGeldigheidsdatum dialoog(eigenaar);
    return dialoog.exec() == QDialog::Accepted ? dialoog.Datum() : standaard;
}

void ToonVBNProductinfo(core::TDM &dm, TDM_VBN &vbn, int code, QWidget *eigenaar)
{
    if (code < 1) {
        const platform::Dataset *lijst = dm.cdsproductlijst;
        if (lijst->active() && !lijst->isEmpty())
            code = lijst->fieldByName(QStringLiteral("PRODUKTKOD")).asInteger();
    }
    TfrmVBNProductinfo venster(vbn, eigenaar);
    venster.edProductcode->setText(QString::number(code));
    venster.exec();
}

} // namespace masterdata
