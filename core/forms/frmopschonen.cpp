/*
 * Cleans up old delivery notes and orders after a question that must be answered with Yes. The
 * free function Opschonen holds that flow: it prepares a proposal, asks, and only then carries it
 * out. The window around it gathers the choice, recounts at each change of a tick or date and
 * shows the log. Window and function work on the same DataOpschonen object, so the log shown after
 * a run includes that run.
 */
#include "core/forms/frmopschonen.h"

#include "core/database/dm.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

bool Opschonen(platform::Dialogs &dialogs, DataOpschonen &opschonen, const DataOpschonen::Keuze &keuze)
{
    const DataOpschonen::Voorstel voorstel = opschonen.Voorbereiden(keuze);
    // Anything but Yes returns before a single row is touched.
    if (dialogs.ask(voorstel.vraag, platform::Buttons::YesNo, platform::DialogIcon::Warning) != platform::Answer::Yes)
        return false;
    // Gets the counts that belong to the question just answered, together with the same choice;
    // the two must not come from different moments.
    opschonen.Uitvoeren(keuze, voorstel.aantallen, dialogs);
    return true;
}

TfrmOh_Opschonen::TfrmOh_Opschonen(const Modules &modules, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_dialogs(modules.dialogs)
    , m_opschonen(modules.dm)
{
    setObjectName(QStringLiteral("frmOh_Opschonen"));
    setWindowTitle(QStringLiteral("Data opschonen"));

    cbEAB = new QCheckBox(QStringLiteral("Verwijder alle EAB's verstuurd vóór :"));
    cbOrders = new QCheckBox(QStringLiteral("Verwijder alle Orders ontvangen vóór :"));
    dtEAB = new QDateEdit;
    dtOrders = new QDateEdit;
    for (QDateEdit *datum : {dtEAB, dtOrders}) {
        datum->setCalendarPopup(true);
        datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        datum->setMinimumDate(QDate(1899, 12, 30));
    }
    lbEAB = new QLabel;
    lbOrders = new QLabel;
    mmLog = new QPlainTextEdit;
    mmLog->setReadOnly(true);

    auto *keuzes = new QGridLayout;
    keuzes->addWidget(cbEAB, 0, 0);
    keuzes->addWidget(dtEAB, 0, 1);
    keuzes->addWidget(lbEAB, 0, 2);
    keuzes->addWidget(cbOrders, 1, 0);
    keuzes->addWidget(dtOrders, 1, 1);
    keuzes->addWidget(lbOrders, 1, 2);

    auto *btnOpschonen = new QPushButton(QStringLiteral("OPSCHONEN"));
    btnOpschonen->setObjectName(QStringLiteral("btnOpschonen"));
    auto *btnSluiten = new QPushButton(QStringLiteral("Sluiten"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(btnOpschonen);
    knoppen->addWidget(btnSluiten);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keuzes);
    layout->addWidget(mmLog);
    layout->addLayout(knoppen);

    // The dates are set before the signals are connected, so they start no counts of their own.
    // One explicit count then fills both labels, with neither box ticked yet.
    const DataOpschonen::Keuze begin = m_opschonen.Beginwaarden(QDate::currentDate());
    dtEAB->setDate(begin.eabDatum);
    dtOrders->setDate(begin.orderDatum);
    AantallenTellen();
    toonLog();

    connect(cbEAB, &QCheckBox::toggled, this, [this] { platform::voerBewaaktUit([this] { AantallenTellen(); }); });
    connect(cbOrders, &QCheckBox::toggled, this, [this] { platform::voerBewaaktUit([this] { AantallenTellen(); }); });
    connect(dtEAB, &QDateEdit::dateChanged, this, [this] { platform::voerBewaaktUit([this] { AantallenTellen(); }); });
    connect(dtOrders, &QDateEdit::dateChanged, this, [this] { platform::voerBewaaktUit([this] { AantallenTellen(); }); });
    connect(btnOpschonen, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { OpschonenClick(); }); });
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
}

DataOpschonen::Keuze TfrmOh_Opschonen::keuze() const
{
    // The order is tick and date for the delivery notes, then tick and date for the orders. Both
    // pairs have the same types, so swapping them would still compile and would clean up by the
    // wrong date.
    return {cbEAB->isChecked(), dtEAB->date(), cbOrders->isChecked(), dtOrders->date()};
}

void TfrmOh_Opschonen::AantallenTellen()
{
    const DataOpschonen::Aantallen aantallen = m_opschonen.AantallenTellen(keuze());
    // With 12 chosen out of 340 the label reads "12  ( van 340  )". The totals are read after the
    // count, from the same object.
    lbEAB->setText(QStringLiteral("%1  ( van %2  )").arg(aantallen.eab).arg(m_opschonen.totaalEAB()));
    lbOrders->setText(QStringLiteral("%1  ( van %2  ) ").arg(aantallen.orders).arg(m_opschonen.totaalOrders()));
}

void TfrmOh_Opschonen::OpschonenClick()
{
    // The answer does not matter here: log and counts are renewed after a No as well. Only an
    // exception skips both.
    Opschonen(m_dialogs, m_opschonen, keuze());
    toonLog();
    AantallenTellen();
}

void TfrmOh_Opschonen::toonLog()
{
    mmLog->setPlainText(m_opschonen.log().join(QLatin1Char('\n')));
}

} // namespace core
