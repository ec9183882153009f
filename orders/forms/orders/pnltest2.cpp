#include "orders/forms/orders/pnltest2.h"

#include "core/database/dm.h"
#include "orders/orders/dmorders.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include <functional>

namespace orders {

namespace {

// "allee data ophalen": the overview closed and opened again on the same
// statement, so the time of a bare reload can be seen between the two texts.
void AlleDataOphalen(TDM_ORDERS &orders, platform::Dialogs &dialogs)
{
    orders.OverzichtSluiten();
    dialogs.showMessage(QStringLiteral("Refresh_Orderinfo"));
    orders.OverzichtOpenen();
    dialogs.showMessage(QStringLiteral("Refresh_Orderinfo klaar"));
}

} // namespace

QWidget *maakPnlTest2(QWidget *ouder, core::TDM &dm, TDM_ORDERS &orders, platform::Dialogs &dialogs)
{
    auto *paneel = new QFrame(ouder);
    paneel->setObjectName(QStringLiteral("pnlTest2"));
    auto *rij = new QHBoxLayout(paneel);
    rij->setContentsMargins(4, 2, 4, 2);

    auto *berekenen = new QCheckBox(QStringLiteral("OrderEnRegelInfo.CalcFields"), paneel);
    berekenen->setObjectName(QStringLiteral("cbCalcFields"));
    berekenen->setChecked(true);
    QObject::connect(berekenen, &QCheckBox::toggled, paneel,
                     [&orders](bool aan) { platform::voerBewaaktUit([&orders, aan] { orders.OverzichtBerekenen(aan); }); });
    rij->addWidget(berekenen);

    const auto knop = [&](const QString &tekst, std::function<void()> actie) {
        auto *k = new QPushButton(tekst, paneel);
        QObject::connect(k, &QPushButton::clicked, paneel, [actie = std::move(actie)] { platform::voerBewaaktUit(actie); });
        rij->addWidget(k);
    };
    // The guard rolls back only what an aborted action opened: this transaction stays open until "commit".
    knop(QStringLiteral("DM.TransactieSTart"), [&dm] { dm.StartTransactie(); });
    knop(QStringLiteral("commit"), [&dm] { dm.CommitTransactie(); });
    knop(QStringLiteral("allee data ophalen"), [&orders, &dialogs] { AlleDataOphalen(orders, dialogs); });
    rij->addStretch(1);

    paneel->hide();
    return paneel;
}

} // namespace orders
