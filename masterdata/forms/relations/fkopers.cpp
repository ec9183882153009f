// The buyers' list window: its columns, search fields and dialog.
#include "masterdata/forms/relations/fkopers.h"

#include "masterdata/codelists/dmvbn.h"
#include "masterdata/forms/relations/finvkoper.h"
#include "masterdata/forms/codelists/frmselect_bedrijf.h"
#include "masterdata/relations/kopers.h"

namespace masterdata {

namespace {

MasterLijstOpzet kopersOpzet(core::TDM &dm)
{
    MasterLijstOpzet o;
    o.naam = QStringLiteral("FKopers");
    o.titel = QStringLiteral("Kopersgegevens");
    o.inhoud = KopersLijst(dm);
    o.filterAlle = QStringLiteral("Laat alle kopers zien");
    o.filterZichtbaar = QStringLiteral("Laat alleen 'zichtbare' kopers zien");
    o.alleenZichtbaarBijOpenen = true;
    o.zoekkeuzeBewaren = true;
    return o;
}

} // namespace

TFKopers::TFKopers(const Modules &modules, QWidget *parent)
    : TMasterLijstVenster(modules, kopersOpzet(modules.dm), parent)
    , m_vbn(modules.vbn)
{
    voegKnopToe(QStringLiteral("Import VBN"), QStringLiteral("btnImportVBN"), [this] {
        if (!SelecteerBedrijf(m_modules, core::TSoortBedrijf::sbKopers, this).isEmpty())
            KoperToevoegenUitVBN(m_dm, *dataset(), *m_vbn.cdsBedrijven);
        m_vbn.relaties().ZoekBedrijven(QString(), QString());
    });
}

TMasterBewerkDialoog *TFKopers::maakBewerkDialoog(TMasterBewerkDialoog::Modus modus)
{
    return new TFInvKoper(m_modules, *dataset(), modus, this);
}

QString TFKopers::verwijderVraag() const
{
    return KoperVerwijderVraag(*dataset());
}

} // namespace masterdata
