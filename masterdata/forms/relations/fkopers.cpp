// The buyers' list window: its columns, search fields and dialog.
#include "masterdata/forms/relations/fkopers.h"

#include "core/database/dm.h"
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
    o.dataset = dm.cdsKopers;
    o.sorteerVeld = QStringLiteral("NAAM");
    o.kolommen = {{QStringLiteral("NAAM"), QStringLiteral("Naam"), 200},
                  {QStringLiteral("EAN_CODE"), QStringLiteral("EAN-Code"), 110},
                  {QStringLiteral("FH_ADM_NR"), QStringLiteral("FloraHolland Adm.nr"), 120},
                  {QStringLiteral("VBA_ADM_NR"), QStringLiteral("VBA Adm.nr."), 85},
                  {QStringLiteral("PLANTION_ADM_NR"), QStringLiteral("Plantion Adm. nr."), 105},
                  {QStringLiteral("ZICHTBAAR"), QStringLiteral("Zichtbaar"), 65, true},
                  {QStringLiteral("EKT_VERSTUREN"), QStringLiteral("EKT Versturen"), 90, true},
                  {QStringLiteral("EMAIL_EKT"), QStringLiteral("EKT Versturen naar"), 180}};
    o.filterAlle = QStringLiteral("Laat alle kopers zien");
    o.filterZichtbaar = QStringLiteral("Laat alleen 'zichtbare' kopers zien");
    o.alleenZichtbaarBijOpenen = true;
    o.zoekvelden = {{QStringLiteral("Administratie nummer"),
                     {QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR"), QStringLiteral("KOPERSNUMM"),
                      QStringLiteral("PLANTION_ADM_NR")}},
                    {QStringLiteral("Naam"), {QStringLiteral("NAAM")}},
                    {QStringLiteral("EAN-Code"), {QStringLiteral("EAN_CODE")}}};
    o.zoekkeuzeBewaren = true;
    return o;
}

} // namespace

TFKopers::TFKopers(core::TDM &dm, TDM_VBN &vbn, QWidget *parent)
    : TMasterLijstVenster(dm, kopersOpzet(dm), parent)
    , m_vbn(vbn)
{
    voegKnopToe(QStringLiteral("Import VBN"), QStringLiteral("btnImportVBN"), [this] {
        if (!SelecteerBedrijf(m_vbn, core::TSoortBedrijf::sbKopers, this).isEmpty())
            KoperToevoegenUitVBN(m_dm, *dataset(), *m_vbn.cdsBedrijven);
        m_vbn.relaties().ZoekBedrijven(QString(), QString());
    });
}

TMasterBewerkDialoog *TFKopers::maakBewerkDialoog(TMasterBewerkDialoog::Modus modus)
{
    return new TFInvKoper(m_dm, modus, this);
}

QString TFKopers::verwijderVraag() const
{
    return KoperVerwijderVraag(*dataset());
}

} // namespace masterdata
