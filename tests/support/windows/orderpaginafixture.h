#pragma once
// The main window's Orders page on a real database with stored orders (the
// order helper `o`), made when first asked for: for the page's tests and the
// window pictures.
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/orders/dmorders.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "tests/orders/orderfixture.h"
#include "tests/support/windows/testshell.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTableView>

#include <gtest/gtest.h>

class OrderPagina : public ::testing::Test {
protected:
    QString waarde(const QString &sql) { return o.fx.dm.Get_StrValue(sql); }
    QStringList kolom(const QString &sql) { return o.fx.kolom(sql); }

    // The page on the overview of all periods and states.
    orders::TfrmOrderPagina &pagina()
    {
        if (!m_pagina) {
            orders::installeerOrderPagina(shell, modules);
            m_pagina = static_cast<orders::TfrmOrderPagina *>(shell.paginas.value(QStringLiteral("tsOrders")));
            m_pagina->rgPeriode->button(2)->setChecked(true);
            m_pagina->FilterGewijzigd();
        }
        return *m_pagina;
    }
    void kiesRegel(int order, int item)
    {
        pagina();
        const platform::Dataset &ds = *o.dmOrders.cdsOrderEnRegelInfo;
        for (int rij = 0; rij < ds.recordCount(); ++rij) {
            auto *model = pagina().dbgOrderRegelInfo->model();
            if (model->data(model->index(rij, kolomVan("ORDERNUMMER"))).toInt() == order
                && model->data(model->index(rij, kolomVan("ITEM"))).toInt() == item) {
                pagina().dbgOrderRegelInfo->setCurrentIndex(model->index(rij, 0));
                pagina().dbgOrderRegelInfo->selectRow(rij);
                return;
            }
        }
        FAIL() << "regel " << order << "/" << item << " niet in het overzicht van " << o.dmOrders.cdsOrderEnRegelInfo->recordCount();
    }
    int kolomVan(const char *veld)
    {
        auto *model = pagina().dbgOrderRegelInfo->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (o.dmOrders.cdsOrderEnRegelInfo->findField(QString::fromLatin1(veld))->displayLabel()
                == model->headerData(c, Qt::Horizontal).toString())
                return c;
        }
        return -1;
    }

    Orders o;
    deliverynotes::TDM_EAB eab{o.fx.dm, o.vbn, o.fx.beeldbank, o.fx.dialogs}; // the notes the page makes
    orders::TDM_EKT ekt{o.fx.dm, o.vbn, o.fx.dialogs}; // the clock transactions the page's windows show
    core::TDMAlg alg{o.fx.dm};
    // As the program makes them, handed to the page.
    const orders::OrderModules modules{o.fx.dm, alg, platform::installedDialogs(), o.vbn, o.fx.beeldbank, eab, o.dmOrders, o.respons, ekt};
    testsupport::TestShell shell;
    orders::TfrmOrderPagina *m_pagina = nullptr;
};
