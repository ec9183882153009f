/*
 * Ties menu keys to the actions behind them: installeer hands the shell one lambda per key, and no
 * form is built until that lambda runs. Most lambdas let ToonForm make and show a form, through
 * its template argument or through a factory that receives the owner widget. They keep the shell's
 * address, so the shell must outlive its menu actions.
 */
#include "core/installatie.h"

#include "core/dm.h"
#include "core/forms/falginst.h"
#include "core/forms/fmail.h"
#include "core/forms/frmbackup.h"
#include "core/forms/frmnawbeheer.h"
#include "core/forms/frmsmssettings.h"
#include "core/forms/frmsql.h"
#include "core/forms/mijninfo.h"
#include "core/shell.h"

namespace core {

void installeer(Shell &shell)
{
    Shell *s = &shell;
    shell.menuActie(QStringLiteral("beheer.instellingen"), [s] {
        // The accepted handler writes this local by reference, so ToonForm must not return before
        // the form is closed. A cancelled form leaves it false and the settings are not applied
        // again.
        bool opgeslagen = false;
        s->ToonForm(
            [&opgeslagen](QWidget *eigenaar) {
                auto form = std::make_unique<TFAlgInst>(eigenaar);
                QObject::connect(form.get(), &QDialog::accepted, [&opgeslagen] { opgeslagen = true; });
                return form;
            },
            DM->cdsAlginst);
        if (opgeslagen)
            s->InstellingenToepassen();
    });
    shell.menuActie(QStringLiteral("beheer.naw"), [s] { s->ToonForm<TfrmNAWBeheer>(DM->cdsNAW); });
    shell.menuActie(QStringLiteral("test.testpop"), [] {
        TFAlgInst instellingen;
        instellingen.POP3Test();
    });
    shell.menuActie(QStringLiteral("extra.backup"), [s] {
        s->ToonForm([](QWidget *eigenaar) { return std::make_unique<Tfrm_Backup>(eigenaar, Tfrm_Backup::ModusBackup); });
    });
    shell.menuActie(QStringLiteral("extra.restore"), [s] {
        s->ToonForm([](QWidget *eigenaar) { return std::make_unique<Tfrm_Backup>(eigenaar, Tfrm_Backup::ModusRestore); });
    });
    shell.menuActie(QStringLiteral("info.programma"), [s] { s->ToonForm<TMijnInfo>(); });
    shell.menuActie(QStringLiteral("info.mail"), [s] { s->ToonForm<TFMail>(); });
    shell.menuActie(QStringLiteral("beheer.sms"), [s] { s->ToonForm<TfrmSMS_Settings>(); });
    shell.menuActie(QStringLiteral("test.sql"), [s] { s->ToonForm<TfrmSQL>(); });
}

} // namespace core
