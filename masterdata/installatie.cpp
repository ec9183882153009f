#include "masterdata/installatie.h"

#include "core/database/dm.h"
#include "core/shell/shell.h"
#include "core/auctions/veildagen.h"
#include "masterdata/forms/tables/ffusten.h"
#include "masterdata/forms/relations/fkopers.h"
#include "masterdata/forms/tables/fopstelblok.h"
#include "masterdata/forms/tables/frmimport_infocodelijst.h"
#include "masterdata/forms/codelists/frmimportcodelijst.h"
#include "masterdata/forms/tables/frminfocodelijst.h"
#include "masterdata/forms/relations/frmlocaties.h"
#include "masterdata/forms/products/fprodukten.h"
#include "masterdata/forms/relations/frmtransport.h"
#include "masterdata/forms/tables/frmveilkalender.h"
#include "masterdata/products/ondersteuning.h"
#include "masterdata/modules.h"
#include "masterdata/tables/opstelblokconversie.h"
#include "masterdata/relations/plantionadministratie.h"
#include "masterdata/products/productvbn.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"

#include <QDate>

namespace masterdata {

namespace {

// The lists of buyers, locations and transport companies show every row while
// their window is open; elsewhere only the visible ones.
template <typename Form>
void ToonOngefilterd(core::Shell &shell, core::TDM &dm, TDM_VBN &vbn, platform::Dataset *dataset)
{
    dataset->setFiltered(false);
    struct Herstel {
        platform::Dataset *ds;
        ~Herstel() { ds->setFiltered(true); }
    } herstel{dataset};
    shell.ToonForm([&dm, &vbn](QWidget *eigenaar) { return std::make_unique<Form>(dm, vbn, eigenaar); }, dataset);
}

} // namespace

void installeer(core::Shell &shell, const Modules &modules)
{
    // The shell and both modules live until the program ends.
    core::Shell *s = &shell;
    core::TDM *d = &modules.dm;
    TDM_VBN *v = &modules.vbn;

    // The import window lives from start to end, as its last folder and
    // choices do.
    auto *frmImport = new TfrmImport_InfoCodeLijst(*d, shell.venster());

    shell.menuActie(QStringLiteral("beheer.producten"), [s, d, v] {
        s->ToonForm(
            [s, d, v](QWidget *eigenaar) {
                return std::make_unique<TFProdukten>(eigenaar, *d, *v, s->paspoortvensters(), s->beeldbankvensters());
            },
            d->cdsproductlijst);
    });
    shell.menuActie(QStringLiteral("beheer.infocodes"), [s, d] {
        s->ToonForm([d](QWidget *eigenaar) { return std::make_unique<TfrmInfoCodeLijst>(*d, eigenaar); }, d->cdsInfokode);
    });
    shell.menuActie(QStringLiteral("beheer.fusten"), [s, d, v] {
        s->ToonForm([d, v](QWidget *eigenaar) { return std::make_unique<TFFusten>(*d, *v, eigenaar); }, d->cdsFusten);
    });
    shell.menuActie(QStringLiteral("beheer.opstelblokken"), [s, d, v] {
        s->ToonForm([d, v](QWidget *eigenaar) { return std::make_unique<TFOpstelblok>(*d, *v, eigenaar); }, d->cdsOpstelblok);
    });
    shell.menuActie(QStringLiteral("beheer.kopers"), [s, d, v] { ToonOngefilterd<TFKopers>(*s, *d, *v, d->cdsKopers); });
    shell.menuActie(QStringLiteral("beheer.locaties"), [s, d, v] { ToonOngefilterd<TfrmLocaties>(*s, *d, *v, d->cdsLocaties); });
    shell.menuActie(QStringLiteral("beheer.transport"), [s, d, v] { ToonOngefilterd<TfrmTransport>(*s, *d, *v, d->cdsTRansport); });
    shell.menuActie(QStringLiteral("import.vbn"), [s, d, v] {
        s->ToonForm([d, v](QWidget *eigenaar) { return std::make_unique<TfrmImportCodelijst>(*d, *v, eigenaar); });
    });
    shell.menuActie(QStringLiteral("import.infocodelijst"), [frmImport] { frmImport->exec(); });
    shell.menuActie(QStringLiteral("extra.veilkalender"), [s, d] {
        s->ToonForm([d](QWidget *eigenaar) { return std::make_unique<TfrmVeilkalender>(*d, eigenaar); });
    });
    shell.menuActie(QStringLiteral("extra.productkenmerken"), [s, d, v] {
        AlleProdukten_VBNCodelijst_Toepassen(*d, *v, QString(), core::Get_VolgendeVeildag(d->sqlConn(), nullptr, QDate::currentDate()), s->dialogs());
    });
    // The sort codes moved out of the product row again, with the report.
    shell.menuActie(QStringLiteral("extra.sorteerkenmerken"), [s, d, v] {
        const platform::Answer antwoord = s->dialogs().ask(QStringLiteral("Tabel EAB_Produkt_sorteerkode eerst leegmaken ? "),
                                                           platform::Buttons::YesNoCancel, platform::DialogIcon::Confirmation);
        if (antwoord == platform::Answer::Cancel)
            return;
        if (antwoord == platform::Answer::Yes)
            d->ExecSQL(QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE"));
        ProduktConversies conversies(*d, *v, s->dialogs());
        d->versie().SorteerkodenOmzettenMetVerslag(s->dialogs(), conversies);
    });
    shell.menuActie(QStringLiteral("test.opstelblokken"), [s, d] { ConversieOpstelblokken(*d, s->dialogs()); });
    // Plantion growers without an administration number get theirs at start.
    platform::voerBewaaktUit([d, v] { PlantionAdministratienummersAanvullen(*d, *v); });
    shell.menuActie(QStringLiteral("info.teamviewer"), [s] { StartOndersteuning(s->dialogs()); });
    shell.menuActie(QStringLiteral("info.teamviewerlink"), [s] { OpenOndersteuningPagina(s->dialogs()); });
}

} // namespace masterdata
