/*
 * Looks up a picture's image-bank id and account in BEELDEN, asks the image bank for its status
 * and writes that back to the same row. An unknown picture ends in a message before the image bank
 * is asked.
 */
#include "masterdata/products/beeldcontrole.h"

#include "core/shell/beeldbankvensters.h"
#include "core/database/dm.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

namespace masterdata {

void BeeldControleren(core::TDM &dm, core::Beeldbankvensters &beeldbank, int beeld, platform::Dialogs &vragen)
{
    const std::vector<QSqlRecord> rijen =
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BEELDID, ACCOUNT from BEELDEN where NUMMER = ?")).rijen({beeld});
    if (rijen.empty()) {
        vragen.showMessage(QStringLiteral("Beeld niet gevonden in Tulvermark Fotoboek"));
        return;
    }
    const QString beeldId = rijen.front().value(0).toString().trimmed();
    // A NULL account reads as 0.
    const int account = rijen.front().value(1).toInt();
    // The test is whether a status came back, not its value: a status of 0 is stored too, while no
    // answer leaves the old STATUS standing.
    if (const std::optional<int> status = beeldbank.BeeldStatus(beeldId, account))
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update BEELDEN set STATUS = ? where NUMMER = ?")).voerUit({*status, beeld});
}

} // namespace masterdata
