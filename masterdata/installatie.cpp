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
#include "masterdata/forms/products/productconversies.h"
#include "masterdata/forms/relations/frmtransport.h"
#include "masterdata/forms/tables/frmveilkalender.h"
#include "masterdata/products/ondersteuning.h"
#include "masterdata/modules.h"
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
void ToonOngefilterd(core::Shell &shell, const Modules &modules, platform::Dataset *dataset)
{
    dataset->setFiltered(false);
    struct Herstel {
        platform::Dataset *ds;
        ~Herstel() { ds->setFiltered(true); }
    } herstel{dataset};
    shell.ToonForm([m = modules](QWidget *eigenaar) { return std::make_unique<Form>(m, eigenaar); },
                   dataset);
}

} // namespace

void installeer(core::Shell &shell, const Modules &modules)
{
    // The shell and the modules live until the program ends; the context
    // itself is copied (it holds only references), as the caller's may be a
    // temporary.
    core::Shell *s = &shell;
    core::TDM *d = &modules.dm;
    TDM_VBN *v = &modules.vbn;
    const Modules m = modules;

    // The import window lives from start to end, as its last folder and
    // choices do.
    auto *frmImport = new TfrmImport_InfoCodeLijst(m, shell.venster());

    shell.menuActie(QStringLiteral("beheer.producten"), [s, d, m] {
        s->ToonForm(
            [s, m](QWidget *eigenaar) { return std::make_unique<TFProdukten>(eigenaar, m, s->paspoortvensters(), s->beeldbankvensters()); },
            d->cdsproductlijst);
    });
    shell.menuActie(QStringLiteral("beheer.infocodes"), [s, d, m] {
        s->ToonForm([m](QWidget *eigenaar) { return std::make_unique<TfrmInfoCodeLijst>(m, eigenaar); }, d->cdsInfokode);
    });
    shell.menuActie(QStringLiteral("beheer.fusten"), [s, d, m] {
        s->ToonForm([m](QWidget *eigenaar) { return std::make_unique<TFFusten>(m, eigenaar); }, d->cdsFusten);
    });
    shell.menuActie(QStringLiteral("beheer.opstelblokken"), [s, d, m] {
        s->ToonForm([m](QWidget *eigenaar) { return std::make_unique<TFOpstelblok>(m, eigenaar); }, d->cdsOpstelblok);
    });
    shell.menuActie(QStringLiteral("beheer.kopers"), [s, d, m] { ToonOngefilterd<TFKopers>(*s, m, d->cdsKopers); });
    shell.menuActie(QStringLiteral("beheer.locaties"), [s, d, m] { ToonOngefilterd<TfrmLocaties>(*s, m, d->cdsLocaties); });
    shell.menuActie(QStringLiteral("beheer.transport"), [s, d, m] { ToonOngefilterd<TfrmTransport>(*s, m, d->cdsTRansport); });
    shell.menuActie(QStringLiteral("import.vbn"), [s, m] {
        s->ToonForm([m](QWidget *eigenaar) { return std::make_unique<TfrmImportCodelijst>(m, eigenaar); });
    });
    shell.menuActie(QStringLiteral("import.infocodelijst"), [frmImport] { frmImport->exec(); });
    shell.menuActie(QStringLiteral("extra.veilkalender"), [s, m] {
        s->ToonForm([m](QWidget *eigenaar) { return std::make_unique<TfrmVeilkalender>(m, eigenaar); });
    });
    shell.menuActie(QStringLiteral("extra.productkenmerken"), [s, d, v] {
        AlleProdukten_VBNCodelijst_Toepassen(*d, *v, QString(), core::Get_VolgendeVeildag(d->sqlConn(), nullptr, QDate::currentDate()), s->dialogs());
    });
    // The sort codes moved out of the product row again, with the report.
    shell.menuActie(QStringLiteral("extra.sorteerkenmerken"), [s, d, v] { SorteerkenmerkenOmzetten(*d, *v, s->dialogs()); });
    shell.menuActie(QStringLiteral("test.opstelblokken"), [s, d] { ConversieOpstelblokken(*d, s->dialogs()); });
    // Plantion growers without an administration number get theirs at start.
    platform::voerBewaaktUit([d, v] { PlantionAdministratienummersAanvullen(*d, *v); });
    shell.menuActie(QStringLiteral("info.teamviewer"), [s] { StartOndersteuning(s->dialogs()); });
    shell.menuActie(QStringLiteral("info.teamviewerlink"), [s] { OpenOndersteuningPagina(s->dialogs()); });
}

} // namespace masterdata
