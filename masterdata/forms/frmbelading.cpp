// The loadings list: its columns, questions and dialog.
#include "masterdata/forms/frmbelading.h"

#include "core/dm.h"
#include "masterdata/forms/frminvoerbelading.h"
#include "masterdata/forms/stamlijstpaneel.h"

#include <QVBoxLayout>

namespace masterdata {

namespace {

// Builds a dialog around a single list panel for the loadings. beladingOpzet gathers the dataset,
// columns, edit dialog and delete question in one setup, and the constructor hands that to the
// panel. core::DM must exist before the dialog is made, because the setup reads its dataset
// pointer at once.
StamlijstOpzet beladingOpzet()
{
    StamlijstOpzet o;
    o.dataset = core::DM->cdsFD_Belading;
    o.sorteerVeld = QStringLiteral("OMSCHRIJVING");
    o.kolommen = {{QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving")},
                  {QStringLiteral("VBN_FUSTCODE"), QStringLiteral("Fustcode")},
                  {QStringLiteral("FUSTEN_PER_LAAG"), QStringLiteral("Fusten per laag")},
                  {QStringLiteral("LAGEN_PER_KAR"), QStringLiteral("Lagen per kar")},
                  {QStringLiteral("FUSTINHOUD"), QStringLiteral("Fustinhoud")},
                  {QStringLiteral("BOSSENPERFUST"), QStringLiteral("Bossen per fust")}};
    // One width for each of the six columns above, in the same order: 220 goes with OMSCHRIJVING,
    // 70 with VBN_FUSTCODE. Adding or moving a column means changing both lists.
    o.breedtes = {220, 70, 110, 100, 80, 100};
    o.maakDialoog = [](TMasterBewerkDialoog::Modus modus, QWidget *ouder) { return new TfrmInvoerBelading(modus, ouder); };
    o.verwijderVraag = [](const platform::Dataset &ds) {
        return QStringLiteral("Belading") + ds.fieldByName(QStringLiteral("NUMMER")).asString() + QStringLiteral(" verwijderen ?");
    };
    o.sleutelVeld = QStringLiteral("OMSCHRIJVING");
    return o;
}

} // namespace

TfrmBelading::TfrmBelading(QWidget *parent)
    : QDialog(parent)
    , m_lijst(new TStamlijstPaneel(beladingOpzet(), this))
{
    setObjectName(QStringLiteral("frmBelading"));
    setWindowTitle(QStringLiteral("frmBelading"));
    setSizeGripEnabled(true);
    resize(820, 460);
    (new QVBoxLayout(this))->addWidget(m_lijst);
    // Closing from the panel ends the dialog as Accepted, whereas Escape still gives Rejected.
    connect(m_lijst, &TStamlijstPaneel::afsluiten, this, &QDialog::accept);
}

} // namespace masterdata
