// The locations' list window: its columns, search fields, dialog, clean-up
// and red rows.
#include "masterdata/forms/relations/frmlocaties.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/forms/relations/frminvlocaties.h"
#include "masterdata/forms/codelists/frmselect_locatie.h"
#include "masterdata/relations/locaties.h"
#include "platform/actions/dialogs.h"

#include <QTableView>

namespace masterdata {

namespace {

MasterLijstOpzet locatiesOpzet(core::TDM &dm)
{
    MasterLijstOpzet o;
    o.naam = QStringLiteral("frmLocaties");
    o.titel = QStringLiteral("Locaties (Tussenlocaties / Eindlocaties)");
    o.dataset = dm.cdsLocaties;
    o.sorteerVeld = QStringLiteral("OMSCHRIJV");
    o.kolommen = {{QStringLiteral("ZICHTBAAR"), QStringLiteral("Zichtbaar"), 65, true},
                  {QStringLiteral("EAN_CODE"), QStringLiteral("EAN Locatiecode"), 110},
                  {QStringLiteral("BEDRIJFSCODE"), QStringLiteral("EAN Bedrijfscode"), 110},
                  {QStringLiteral("OMSCHRIJV"), QStringLiteral("Omschrijving"), 220},
                  {QStringLiteral("FH_ADM_NR"), QStringLiteral("FloraHolland Adm.nr"), 120},
                  {QStringLiteral("ADRES"), QStringLiteral("Straat + nr"), 150},
                  {QStringLiteral("LANDCODE"), QStringLiteral("Landcode"), 65},
                  {QStringLiteral("POSTCODE"), QStringLiteral("Postcode"), 70},
                  {QStringLiteral("PLAATS"), QStringLiteral("Plaats"), 120},
                  {QStringLiteral("PLANTION_ADM_NR"), QStringLiteral("Plantion Adm. nr."), 105},
                  {QStringLiteral("VBA_ADM_NR"), QStringLiteral("VBA Adm.nr."), 85}};
    o.filterAlle = QStringLiteral("Laat alle locaties zien");
    o.filterZichtbaar = QStringLiteral("Laat alleen 'zichtbare' locaties zien");
    o.zoekvelden = {{QStringLiteral("Administratie nummer"), {QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR")}},
                    {QStringLiteral("Omschrijving"), {QStringLiteral("OMSCHRIJV")}},
                    {QStringLiteral("EAN-Code"), {QStringLiteral("EAN_CODE")}}};
    o.dubbelklikWijzigt = false;
    return o;
}

} // namespace

TfrmLocaties::TfrmLocaties(core::TDM &dm, TDM_VBN &vbn, QWidget *parent)
    : TMasterLijstVenster(dm, locatiesOpzet(dm), parent)
    , m_vbn(vbn)
{
    voegKnopToe(QStringLiteral("Opschonen..."), QStringLiteral("btnOpschonen"), [this] { Opschonen(); });
}

void TfrmLocaties::Opschonen()
{
    LocatiesOpschonen(m_dm, *dataset(), &m_vbn, platform::dialogs());
    grid()->viewport()->update();
}

void TfrmLocaties::toevoegen()
{
    if (!SelecteerVBNLocatie(m_vbn, this).isEmpty())
        LocatieToevoegenUitVBN(m_dm, *dataset(), *m_vbn.cdsLocaties);
    m_vbn.relaties().AlleLocaties();
}

TMasterBewerkDialoog *TfrmLocaties::maakBewerkDialoog(TMasterBewerkDialoog::Modus modus)
{
    return new TfrmInvLocaties(m_dm, modus, this);
}

QString TfrmLocaties::verwijderVraag() const
{
    return LocatieVerwijderVraag(*dataset());
}

void TfrmLocaties::verwijderGeselecteerde(const QList<int> &rijen)
{
    if (LocatiesVerwijderen(*dataset(), rijen, platform::dialogs()))
        grid()->clearSelection();
}

QColor TfrmLocaties::rijAchtergrond(int rij) const
{
    const platform::Field &zichtbaar = dataset()->fieldByName(QStringLiteral("ZICHTBAAR"));
    return dataset()->valueAt(rij, zichtbaar.index()).toString() == QLatin1String("X") ? QColor(255, 150, 150) : QColor();
}

} // namespace masterdata
