// The container list: its columns, questions and dialog.
#include "masterdata/forms/tables/ffusten.h"

#include "core/database/dm.h"
#include "masterdata/forms/tables/finvfusten.h"

namespace masterdata {

namespace {

MasterLijstOpzet fustenOpzet(core::TDM &dm)
{
    MasterLijstOpzet o;
    o.naam = QStringLiteral("FFusten");
    o.titel = QStringLiteral("Invoer Fustkode");
    o.dataset = dm.cdsFusten;
    o.sorteerVeld = QStringLiteral("KODE");
    o.kolommen = {{QStringLiteral("KODE"), QStringLiteral("Kode"), 60},
                  {QStringLiteral("AANTAL"), QStringLiteral("Standaard aantal op kar"), 140},
                  {QStringLiteral("OMSCHRIJV"), QStringLiteral("Omschrijving"), 220},
                  {QStringLiteral("AFMETING"), QStringLiteral("Afmetingen"), 100},
                  {QStringLiteral("MATERIAAL"), QStringLiteral("Materiaal"), 100}};
    o.zichtbaarheid = false;
    o.tabelLeegmaken = false;
    o.sleutelVeld = QStringLiteral("KODE");
    o.grootte = QSize(760, 460);
    return o;
}

} // namespace

TFFusten::TFFusten(core::TDM &dm, TDM_VBN &vbn, QWidget *parent)
    : TMasterLijstVenster(dm, fustenOpzet(dm), parent)
    , m_vbn(vbn)
{
}

TMasterBewerkDialoog *TFFusten::maakBewerkDialoog(TMasterBewerkDialoog::Modus modus)
{
    return new TFinvFusten(m_dm, m_vbn, modus, this);
}

QString TFFusten::verwijderVraag() const
{
    return QStringLiteral("Fustkode ") + dataset()->fieldByName(QStringLiteral("KODE")).asString() + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
