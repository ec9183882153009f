/*
 * Keeps one installed image-bank service for the whole program and uses it to refresh a picture's
 * status. BeeldControleren reads the picture's row, asks the service and writes the answer back by
 * picture number.
 */
#include "masterdata/beeldcontrole.h"

#include "core/dm.h"
#include "platform/dialogs.h"
#include "platform/sqlopdracht.h"

namespace masterdata {

namespace {

// A static inside a function is made at first use, so a service can be installed whatever the
// order of start-up.
std::unique_ptr<Beeldcontrole> &geinstalleerd()
{
    static std::unique_ptr<Beeldcontrole> controle;
    return controle;
}

} // namespace

Beeldcontrole *beeldcontrole()
{
    return geinstalleerd().get();
}

// Ownership of the previous service passes to the caller; pointers obtained earlier from
// beeldcontrole() die with it if the result is dropped.
std::unique_ptr<Beeldcontrole> setBeeldcontrole(std::unique_ptr<Beeldcontrole> controle)
{
    return std::exchange(geinstalleerd(), std::move(controle));
}

void BeeldControleren(core::TDM &dm, int beeld)
{
    const std::vector<QSqlRecord> rijen =
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BEELDID, ACCOUNT from BEELDEN where NUMMER = ?")).rijen({beeld});
    const bool gevonden = !rijen.empty();
    const QString beeldId = gevonden ? rijen.front().value(0).toString().trimmed() : QString();
    const int account = gevonden ? rijen.front().value(1).toInt() : 0;
    if (!gevonden) {
        platform::dialogs().showMessage(QStringLiteral("Beeld niet gevonden in Tulvermark Fotoboek"));
        return;
    }
    Beeldcontrole *controle = beeldcontrole();
    if (!controle)
        return;
    // Tests whether there is an answer, not its value: status 0 is stored, and nullopt leaves the
    // old STATUS.
    if (const std::optional<int> status = controle->HaalBeeldStatus(beeldId, account))
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update BEELDEN set STATUS = ? where NUMMER = ?")).voerUit({*status, beeld});
}

} // namespace masterdata
