#include "masterdata/installatie.h"

#include "core/dm.h"
#include "core/shell.h"
#include "core/veildagen.h"
#include "masterdata/forms/ffusten.h"
#include "masterdata/forms/fkopers.h"
#include "masterdata/forms/fopstelblok.h"
#include "masterdata/forms/frmimport_infocodelijst.h"
#include "masterdata/forms/frmimportcodelijst.h"
#include "masterdata/forms/frminfocodelijst.h"
#include "masterdata/forms/frmlocaties.h"
#include "masterdata/forms/fprodukten.h"
#include "masterdata/forms/frmtransport.h"
#include "masterdata/forms/frmveilkalender.h"
#include "masterdata/ondersteuning.h"
#include "masterdata/opstelblokconversie.h"
#include "masterdata/plantionadministratie.h"
#include "masterdata/productvbn.h"
#include "platform/actiebewaking.h"
#include "platform/dialogs.h"

#include <QDate>

namespace masterdata {

namespace {

// The lists of buyers, locations and transport companies show every row while
// their window is open; elsewhere only the visible ones.
template <typename Form>
void ToonOngefilterd(core::Shell &shell, platform::Dataset *dataset)
{
    dataset->setFiltered(false);
    struct Herstel {
        platform::Dataset *ds;
        ~Herstel() { ds->setFiltered(true); }
    } herstel{dataset};
    shell.ToonForm<Form>(dataset);
}

} // namespace

void installeer(core::Shell &shell)
{
    // Both live until the program ends.
    core::Shell *s = &shell;
    core::TDM *dm = core::DM;

    // The import window lives from start to end, as its last folder and
    // choices do.
    auto *frmImport = new TfrmImport_InfoCodeLijst(shell.venster());

    shell.menuActie(QStringLiteral("beheer.producten"), [s, dm] {
        s->ToonForm(
            [s](QWidget *eigenaar) {
                return std::make_unique<TFProdukten>(eigenaar, s->paspoortvensters(), s->beeldbankvensters());
            },
            dm->cdsproductlijst);
    });
    shell.menuActie(QStringLiteral("beheer.infocodes"), [s, dm] { s->ToonForm<TfrmInfoCodeLijst>(dm->cdsInfokode); });
    shell.menuActie(QStringLiteral("beheer.fusten"), [s, dm] { s->ToonForm<TFFusten>(dm->cdsFusten); });
    shell.menuActie(QStringLiteral("beheer.opstelblokken"), [s, dm] { s->ToonForm<TFOpstelblok>(dm->cdsOpstelblok); });
    shell.menuActie(QStringLiteral("beheer.kopers"), [s, dm] { ToonOngefilterd<TFKopers>(*s, dm->cdsKopers); });
    shell.menuActie(QStringLiteral("beheer.locaties"), [s, dm] { ToonOngefilterd<TfrmLocaties>(*s, dm->cdsLocaties); });
    shell.menuActie(QStringLiteral("beheer.transport"), [s, dm] { ToonOngefilterd<TfrmTransport>(*s, dm->cdsTRansport); });
    shell.menuActie(QStringLiteral("import.vbn"), [s] { s->ToonForm<TfrmImportCodelijst>(); });
    shell.menuActie(QStringLiteral("import.infocodelijst"), [frmImport] { frmImport->exec(); });
    shell.menuActie(QStringLiteral("extra.veilkalender"), [s] { s->ToonForm<TfrmVeilkalender>(); });
    shell.menuActie(QStringLiteral("extra.productkenmerken"), [dm] {
        AlleProdukten_VBNCodelijst_Toepassen(*dm, QString(), core::Get_VolgendeVeildag(false, QDate::currentDate()), platform::dialogs());
    });
    // The sort codes moved out of the product row again, with the report.
    shell.menuActie(QStringLiteral("extra.sorteerkenmerken"), [dm] {
        const platform::Answer antwoord = platform::dialogs().ask(QStringLiteral("Tabel EAB_Produkt_sorteerkode eerst leegmaken ? "),
                                                                  platform::Buttons::YesNoCancel, platform::DialogIcon::Confirmation);
        if (antwoord == platform::Answer::Cancel)
            return;
        if (antwoord == platform::Answer::Yes)
            dm->ExecSQL(QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE"));
        ProduktConversies conversies(*dm, platform::dialogs());
        dm->SorteerkodenOmzettenMetVerslag(platform::dialogs(), conversies);
    });
    shell.menuActie(QStringLiteral("test.opstelblokken"), [] { ConversieOpstelblokken(platform::dialogs()); });
    // Plantion growers without an administration number get theirs at start.
    platform::voerBewaaktUit([dm] { PlantionAdministratienummersAanvullen(*dm); });
    shell.menuActie(QStringLiteral("info.teamviewer"), [] { StartOndersteuning(platform::dialogs()); });
    shell.menuActie(QStringLiteral("info.teamviewerlink"), [] { OpenOndersteuningPagina(platform::dialogs()); });
}

} // namespace masterdata
