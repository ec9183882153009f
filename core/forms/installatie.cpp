#include "core/forms/installatie.h"

#include "core/dm.h"
#include "core/forms/falginst.h"
#include "core/forms/fmail.h"
#include "core/forms/frmbackup.h"
#include "core/forms/frmnawbeheer.h"
#include "core/forms/frmopschonen.h"
#include "core/forms/frmsmssettings.h"
#include "core/forms/frmsql.h"
#include "core/forms/mijninfo.h"
#include "core/shell.h"
#include "platform/dialogs.h"

namespace core {

void installeer(Shell &shell, TDMAlg &alg)
{
    Shell *s = &shell;
    TDMAlg *a = &alg;
    shell.menuActie(QStringLiteral("beheer.instellingen"), [s, a] {
        bool opgeslagen = false;
        s->ToonForm(
            [s, a, &opgeslagen](QWidget *eigenaar) {
                auto form = std::make_unique<TFAlgInst>(*a, eigenaar, s->beeldbankvensters());
                QObject::connect(form.get(), &QDialog::accepted, [&opgeslagen] { opgeslagen = true; });
                return form;
            },
            DM->cdsAlginst);
        if (opgeslagen)
            s->InstellingenToepassen();
    });
    // A grower number added or changed is offered on the pages at once.
    shell.menuActie(QStringLiteral("beheer.naw"), [s, a] {
        s->ToonForm([s, a](QWidget *eigenaar) { return std::make_unique<TfrmNAWBeheer>(*a, eigenaar, s->beeldbankvensters()); },
                    DM->cdsNAW);
        s->InstellingenToepassen();
    });
    shell.menuActie(QStringLiteral("test.testpop"), [a] {
        TFAlgInst instellingen(*a);
        instellingen.POP3Test();
    });
    shell.menuActie(QStringLiteral("extra.backup"), [s] {
        s->ToonForm([](QWidget *eigenaar) { return std::make_unique<Tfrm_Backup>(eigenaar, Tfrm_Backup::ModusBackup); });
    });
    shell.menuActie(QStringLiteral("extra.restore"), [s] {
        s->ToonForm([](QWidget *eigenaar) { return std::make_unique<Tfrm_Backup>(eigenaar, Tfrm_Backup::ModusRestore); });
    });
    shell.menuActie(QStringLiteral("info.programma"), [s, a] {
        s->ToonForm([a](QWidget *eigenaar) { return std::make_unique<TMijnInfo>(*a, eigenaar); });
    });
    shell.menuActie(QStringLiteral("info.mail"), [s, a] {
        s->ToonForm([a](QWidget *eigenaar) { return std::make_unique<TFMail>(*a, eigenaar); });
    });
    shell.menuActie(QStringLiteral("beheer.sms"), [s] { s->ToonForm<TfrmSMS_Settings>(); });
    shell.menuActie(QStringLiteral("test.sql"), [s] { s->ToonForm<TfrmSQL>(); });
    // The lists follow what the clean-up left through the change notifier.
    shell.menuActie(QStringLiteral("extra.opschonen"), [s] { s->ToonForm<TfrmOh_Opschonen>(); });
    shell.menuActie(QStringLiteral("extra.snelkoppeling"), [] {
        if (platform::dialogs().ask(QStringLiteral("Een snelkoppeling op het bureaublad plaatsen?"), platform::Buttons::YesCancel)
            == platform::Answer::Yes)
            DM->MaakSnelkoppeling();
    });

    // The maintenance items of the test menu.
    shell.menuActie(QStringLiteral("test.versienummer"), [] { DM->VersienummerBijwerken(true); });
    shell.menuActie(QStringLiteral("test.opbrengstenwissen"), [] {
        if (platform::dialogs().confirm(QStringLiteral("Weet u zeker dat u alle opbrengstgegevens wilt verwijderen?")))
            DM->ExecSQL(QStringLiteral("Delete from PTYVWD"));
    });
    shell.menuActie(QStringLiteral("test.resetbeeldbank"), [] { DM->BeeldbankAccountsResetten(); });
    shell.menuActie(QStringLiteral("test.fustenbelading"), [] { DM->FustdichtheidBepalen(); });
    shell.menuActie(QStringLiteral("test.eabopbrengsten"), [] {
        const platform::Answer antwoord = platform::dialogs().ask(QStringLiteral("Alle records bijwerken? (kan lang duren)"),
                                                                  platform::Buttons::YesNoCancel, platform::DialogIcon::Confirmation);
        if (antwoord != platform::Answer::Cancel)
            DM->PTYVWD_KoppelenAanEAB(antwoord == platform::Answer::Yes, QString());
    });
}

} // namespace core
