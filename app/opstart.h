#pragma once
// Tulvermark's start-up order, in one function: the splash, the data folders,
// the data modules in their fixed order (each finishes its creation before
// the next is made), the main window with what each subsystem installs into
// it, and the files named on the command line. Everything made here lives
// until the program ends and is freed in the reverse order.
#include "app/shell/frmmain.h"
#include "core/database/dmalg.h"
#include "core/database/dmcodesite.h"
#include "core/database/dmqx2floriday.h"
#include "deliverynotes/notes/dmeab.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/ordermodules.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"

#include <QStringList>

#include <memory>


namespace core {
class TDM;
}
namespace imagebank {
class Beeldbank;
}
namespace masterdata {
class TDM_VBN;
}

namespace app {

struct Programma {
    std::unique_ptr<core::TDMCodesite> logging;
    std::unique_ptr<core::TDM> dm;
    // The image bank's storage, made on the central module before it opens.
    std::unique_ptr<imagebank::Beeldbank> beeldbank;
    std::unique_ptr<masterdata::TDM_VBN> dmVbn;
    std::unique_ptr<core::TDMAlg> dmAlg;
    std::unique_ptr<core::TDM_QX2Floriday> dmQx2Floriday;
    std::unique_ptr<orders::TDM_ORDERS> dmOrders;
    std::unique_ptr<orders::TDM_OrderRespons> dmOrderRespons;
    std::unique_ptr<deliverynotes::TDM_EAB> dmEab;
    std::unique_ptr<orders::TDM_EKT> dmEkt;
    // The modules above, handed to every installer: made once, after them.
    std::unique_ptr<orders::OrderModules> modules;
    std::unique_ptr<TfrmMain> frmMain;

    ~Programma();
};

// Starts the program from `programmaMap` (the executable's folder) and shows
// the main window; the caller then runs the event loop. Null when the
// program must stop: the user has been told why.
std::unique_ptr<Programma> Opstarten(const QString &programmaMap, const QStringList &argumenten);

} // namespace app
