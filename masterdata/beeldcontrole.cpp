#include "masterdata/beeldcontrole.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "platform/dialogs.h"

namespace masterdata {

namespace {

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

std::unique_ptr<Beeldcontrole> setBeeldcontrole(std::unique_ptr<Beeldcontrole> controle)
{
    return std::exchange(geinstalleerd(), std::move(controle));
}

void BeeldControleren(core::TDM &dm, int beeld)
{
    dm.OpenTmp2(QStringLiteral("select BEELDID, ACCOUNT from BEELDEN where NUMMER=%1").arg(core::IntToSQL(beeld)));
    const bool gevonden = dm.cdsTmp2->active() && !dm.cdsTmp2->isEmpty();
    const QString beeldId = gevonden ? dm.cdsTmp2->fieldByName(QStringLiteral("BEELDID")).asString().trimmed() : QString();
    const int account = gevonden ? dm.cdsTmp2->fieldByName(QStringLiteral("ACCOUNT")).asInteger() : 0;
    dm.cdsTmp2->close();
    if (!gevonden) {
        platform::dialogs().showMessage(QStringLiteral("Beeld niet gevonden in Tulvermark Fotoboek"));
        return;
    }
    Beeldcontrole *controle = beeldcontrole();
    if (!controle)
        return;
    if (const std::optional<int> status = controle->HaalBeeldStatus(beeldId, account))
        dm.ExecSQL(QStringLiteral("update BEELDEN set STATUS=%1 where NUMMER=%2").arg(core::IntToSQL(*status), core::IntToSQL(beeld)));
}

} // namespace masterdata
