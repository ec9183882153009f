// Each window is made from what it works with: the layer of modules it
// reads, plus the one module of its own subsystem it needs, and no more. A
// window whose constructor asks for a wider context again (the whole order
// or delivery-note modules, the image bank it never opens) cannot be made from
// these any more, and its row says which.
#include "core/shell/modules.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/labels/fetiketten.h"
#include "deliverynotes/forms/letternumbers/frmbriefnummers.h"
#include "deliverynotes/forms/lots/frmdlgpartijorteerkoden.h"
#include "deliverynotes/forms/lots/frmdlgpartijorteerkoden2.h"
#include "deliverynotes/forms/lots/frmeabpartijdetails.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "deliverynotes/forms/passports/frmplantenpaspoort.h"
#include "imagebank/forms/accounts/dlgbbaccount.h"
#include "imagebank/forms/accounts/frmbbaccounts.h"
#include "imagebank/forms/lots/frmdlgfotocodecontrole.h"
#include "imagebank/forms/photobook/frmbeelden.h"
#include "imagebank/forms/service/frmbvwsfhic.h"
#include "masterdata/forms/products/produktfotos.h"
#include "masterdata/forms/tables/frmdlgopstelblok.h"
#include "masterdata/forms/tables/frmimport_infocodelijst.h"
#include "masterdata/forms/tables/frminfocodelijst.h"
#include "masterdata/forms/tables/frmpos3.h"
#include "masterdata/forms/tables/frmveilkalender.h"
#include "masterdata/modules.h"
#include "messaging/forms/frmaperak.h"
#include "messaging/forms/frmedi_lezen.h"
#include "messaging/forms/frmflowavreader.h"
#include "messaging/forms/postvakpagina.h"
#include "orders/forms/orders/frmorderresponse.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/forms/results/frmherlezen.h"
#include "orders/forms/results/frmoverzichten.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Centraal = const core::Modules &;
using Codelijsten = const masterdata::Modules &;

// One row of the table below: a label and the answer the compiler gave for it. Both members are
// filled by position in the brace lists, so their order matters: the label first, then the result.
struct Venster {
    // Points at a string literal, so nothing has to be freed. It is only printed when the row
    // fails, and it is free text: two rows add a remark in brackets to tell two constructors of
    // the same class apart.
    const char *naam;
    // Settled while this file compiles, since the type traits are constants. A false value does
    // not stop the build; it only shows up when the test runs.
    bool teMaken;
};

// Each row puts the argument list a window should manage with to std::is_constructible_v, which
// answers without running the constructor, so no form, database module or QWidget has to exist.
// The class must be complete here, which is why every header is included. For example, if the only
// matching constructor of TfrmOverzichten gained a second parameter without a default, asking with
// Codelijsten alone would give false. A parameter with a default keeps the row true, and so does
// an argument that converts implicitly. Constness counts too: Centraal and Codelijsten are const
// references, so a constructor wanting a non-const one does not match.
const Venster vensters[] = {
    {"TfrmOrderPagina", std::is_constructible_v<orders::TfrmOrderPagina, core::Shell &, const deliverynotes::Modules &,
                                                orders::TDM_ORDERS &, orders::TDM_OrderRespons &>},
    {"OpenOrderresponse",
     std::is_invocable_v<decltype(&orders::OpenOrderresponse), QWidget *, const orders::OrderresponsContext &, int, int>},
    {"TfrmOverzichten", std::is_constructible_v<orders::TfrmOverzichten, Codelijsten>},
    {"TfrmHerlezen", std::is_constructible_v<orders::TfrmHerlezen, Codelijsten>},
    {"TfrmEDI_Lezen", std::is_constructible_v<messaging::TfrmEDI_Lezen, Codelijsten>},
    {"TfrmAperak", std::is_constructible_v<messaging::TfrmAperak, Codelijsten, deliverynotes::EABAperaks &>},
    {"TfrmPostvakPagina",
     std::is_constructible_v<messaging::TfrmPostvakPagina, Codelijsten, deliverynotes::EABAperaks &, core::Shell &>},
    {"TfrmFlowavReader",
     std::is_constructible_v<messaging::TfrmFlowavReader, Centraal, deliverynotes::TDM_EAB &, QWidget *, int, const QString &>},
    {"TfrmAanvoerbrief (nieuwe brief)",
     std::is_constructible_v<deliverynotes::TfrmAanvoerbrief, QWidget *, Codelijsten, deliverynotes::TDM_EAB &,
                             const deliverynotes::NieuweEABKeuze &, core::Ordervensters *, core::Beeldbankvensters *>},
    {"TfrmAanvoerbrief (bestaande brief)",
     std::is_constructible_v<deliverynotes::TfrmAanvoerbrief, QWidget *, Codelijsten, deliverynotes::TDM_EAB &, int,
                             const deliverynotes::AanvoerbriefOpties &, core::Ordervensters *, core::Beeldbankvensters *>},
    {"TfrmEABPagina", std::is_constructible_v<deliverynotes::TfrmEABPagina, core::Shell &, Codelijsten, deliverynotes::TDM_EAB &>},
    {"TfrmBriefnummers", std::is_constructible_v<deliverynotes::TfrmBriefnummers, Centraal>},
    {"TFEtiketten", std::is_constructible_v<deliverynotes::TFEtiketten, Codelijsten>},
    {"TfrmEABPartijdetails",
     std::is_constructible_v<deliverynotes::TfrmEABPartijdetails, QWidget *, Codelijsten, deliverynotes::TDM_EAB &>},
    {"TfrmDlgPartijorteerkoden",
     std::is_constructible_v<deliverynotes::TfrmDlgPartijorteerkoden, QWidget *, Codelijsten, deliverynotes::TDM_EAB &, int,
                             const QString &, const QString &>},
    {"TfrmDlgPartijorteerkoden2",
     std::is_constructible_v<deliverynotes::TfrmDlgPartijorteerkoden2, QWidget *, Codelijsten, deliverynotes::TDM_EAB &, int,
                             const QString &, const QString &>},
    {"TfrmPlantenpaspoort",
     std::is_constructible_v<deliverynotes::TfrmPlantenpaspoort, QWidget *, Codelijsten, deliverynotes::TDM_EAB &, int, int, int,
                             bool, const QString &, const QString &, int, bool, int>},
    {"TfrmPOS3", std::is_constructible_v<masterdata::TfrmPOS3, Centraal>},
    {"TfrmVeilkalender", std::is_constructible_v<masterdata::TfrmVeilkalender, Centraal>},
    {"TfrmInfoCodeLijst", std::is_constructible_v<masterdata::TfrmInfoCodeLijst, Centraal>},
    {"TfrmImport_InfoCodeLijst", std::is_constructible_v<masterdata::TfrmImport_InfoCodeLijst, Centraal>},
    {"TfrmDlgOpstelblok", std::is_constructible_v<masterdata::TfrmDlgOpstelblok, QWidget *, Centraal, bool, int>},
    {"TProduktFotos", std::is_constructible_v<masterdata::TProduktFotos, Centraal, core::Beeldbankvensters *>},
    {"TfrmBeelden", std::is_constructible_v<imagebank::TfrmBeelden, Centraal, imagebank::Beeldbank &, QWidget *, int>},
    {"TfrmDlgFotoCodeControle", std::is_constructible_v<imagebank::TfrmDlgFotoCodeControle, Centraal, imagebank::Beeldbank &>},
    {"TfrmBV_WS_FHIC", std::is_constructible_v<imagebank::TfrmBV_WS_FHIC, Centraal, imagebank::Beeldbank &, int>},
    {"TfrmBBAccounts", std::is_constructible_v<imagebank::TfrmBBAccounts, Centraal, imagebank::Beeldbank &>},
    {"TdlgBBAccount", std::is_constructible_v<imagebank::TdlgBBAccount, Centraal, imagebank::Beeldbank &>},
};

// Creates no window and needs no QApplication, because the work was done by the compiler and only
// the stored results are read here. A row also turns false when a parameter is removed, reordered
// or given a type the listed argument does not convert to, so compare the whole argument list with
// the constructor when one fails. After a deliberate change to a constructor, its row has to
// change with it.
TEST(Vensterkontext, EachWindowIsMadeFromOnlyTheModulesItWorksWith)
{
    // EXPECT_TRUE rather than ASSERT_TRUE lets the loop carry on after a failure, so one run names
    // every window that no longer fits. With two false rows, two messages appear, each starting
    // with its own label. A new window is covered by adding a row; the loop takes its bounds from
    // the array.
    for (const Venster &venster : vensters)
        EXPECT_TRUE(venster.teMaken) << venster.naam << " asks for more than it works with";
}

} // namespace
