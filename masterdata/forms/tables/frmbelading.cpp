// The loadings list: its columns, questions and dialog.
#include "masterdata/forms/tables/frmbelading.h"

#include "core/database/dm.h"
#include "masterdata/forms/tables/frminvoerbelading.h"

namespace masterdata {

namespace {

MasterLijstOpzet beladingOpzet(core::TDM &dm)
{
    MasterLijstOpzet o;
    o.naam = QStringLiteral("frmBelading");
    o.titel = QStringLiteral("frmBelading");
    o.dataset = dm.cdsFD_Belading;
    o.sorteerVeld = QStringLiteral("OMSCHRIJVING");
    o.kolommen = {{QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving"), 220},
                  {QStringLiteral("VBN_FUSTCODE"), QStringLiteral("Fustcode"), 70},
                  {QStringLiteral("FUSTEN_PER_LAAG"), QStringLiteral("Fusten per laag"), 110},
                  {QStringLiteral("LAGEN_PER_KAR"), QStringLiteral("Lagen per kar"), 100},
                  {QStringLiteral("FUSTINHOUD"), QStringLiteral("Fustinhoud"), 80},
                  {QStringLiteral("BOSSENPERFUST"), QStringLiteral("Bossen per fust"), 100}};
    o.zichtbaarheid = false;
    o.tabelLeegmaken = false;
    o.sleutelVeld = QStringLiteral("OMSCHRIJVING");
    o.grootte = QSize(820, 460);
    return o;
}

} // namespace

TfrmBelading::TfrmBelading(core::TDM &dm, TDM_VBN &vbn, QWidget *parent)
    : TMasterLijstVenster(dm, beladingOpzet(dm), parent)
    , m_vbn(vbn)
{
}

TMasterBewerkDialoog *TfrmBelading::maakBewerkDialoog(TMasterBewerkDialoog::Modus modus)
{
    return new TfrmInvoerBelading(m_dm, m_vbn, modus, this);
}

QString TfrmBelading::verwijderVraag() const
{
    return QStringLiteral("Belading") + dataset()->fieldByName(QStringLiteral("NUMMER")).asString() + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
