/*
 * Mails the responses of the orders that the overview shows as ready, one order at a time.
 * VerstuurOrderResponses asks volgendeKlaar for a row, lets verstuurOrder check, write and mail
 * that order, adds the outcome to the report and reopens the overview before it looks again. The
 * set of handled orders is what lets the loop end, since a failed order can still be shown as
 * ready. Marking and archiving travel as a callback with the sending call.
 */
#include "orders/orders/orderresponsesverzenden.h"

#include "core/database/dm.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "platform/database/sqlopdracht.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace orders {

using platform::Log;
using platform::LogChannel;

namespace {

struct Klaar {
    int order = 0;
    int item = 0;
    QString adres;
};

// The next ready line of an order not handled in this run.
std::optional<Klaar> volgendeKlaar(platform::Dataset &overzicht, const QSet<int> &behandeld)
{
    // Searches from the top each time, because the overview is reopened between calls. Item and
    // address come from the order's first ready row and are copied, so they survive the reopening.
    for (overzicht.first(); !overzicht.eof(); overzicht.next()) {
        const int order = overzicht.fieldByName(QStringLiteral("ORDERNUMMER")).asInteger();
        if (overzicht.fieldByName(QStringLiteral("Statusnummer")).asInteger() == 1 && !behandeld.contains(order))
            return Klaar{order, overzicht.fieldByName(QStringLiteral("ITEM")).asInteger(),
                         overzicht.fieldByName(QStringLiteral("MAIL_RESPONSE")).asString().trimmed()};
    }
    return std::nullopt;
}

// Why the lines of `order` cannot go; empty when every line is valid.
QString ongeldigeRegels(TDM_OrderRespons &respons, int order)
{
    QStringList redenen;
    // Goes on after a failing line, so that the report gives the reasons of all of them at once.
    for (const int item : respons.RegelsVoorRespons(order)) {
        if (const QString melding = respons.ValidateOrderLine(order, item); !melding.isEmpty())
            redenen << QStringLiteral("Order (regel %1, intern nummer (%2)\r").arg(item).arg(order) + melding;
    }
    return redenen.join(QLatin1Char('\n'));
}

// The sent file moves into the archive; its lines then name it there.
void archiveer(core::TDM &dm, const QString &bestand)
{
    // The file name is appended without a separator, so the folder has to end in one; respons.txt
    // becomes respons.txt.eab.
    const QString doel = dm.mappen().Get_MapOrderResponse() + QFileInfo(bestand).fileName() + QStringLiteral(".eab");
    QDir().mkpath(QFileInfo(doel).path());
    // QFile::rename does not overwrite, so an earlier file of that name has to go first.
    if (QFile::exists(doel))
        QFile::remove(doel);
    // When the move fails, the lines keep the old path in RESPONSE_BESTAND and the failure is only
    // logged.
    if (!QFile::rename(bestand, doel)) {
        Log::warning(LogChannel::Edi, QStringLiteral("Responsebestand niet verplaatst: ") + bestand);
        return;
    }
    platform::voerUit(dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESPONSE_BESTAND = ? where RESPONSE_BESTAND = ?"),
                       {doel, bestand});
}

platform::ItemUitkomst verstuurOrder(platform::Dialogs &dlg, core::TDM &dm, TDM_ORDERS &orders, TDM_OrderRespons &respons, const Klaar &regel,
                                    const core::MailInstellingen &mail)
{
    platform::ItemUitkomst uitkomst{QStringLiteral("Orderrespons van order %1").arg(regel.order), false, {}};
    // Checked before anything is written: one invalid line holds back the whole order.
    uitkomst.reden = ongeldigeRegels(respons, regel.order);
    if (!uitkomst.reden.isEmpty())
        return uitkomst;
    TDM_ORDERS::Responsbestemming bestemming;
    // Only ActieGestopt is turned into an outcome here; another exception leaves this function.
    try {
        orders.SetOrdernummer(regel.order);
        respons.WriteOrderResponse(dlg, regel.order);
        bestemming = orders.CheckResponseBestand(dlg, regel.order, regel.item, regel.adres, false);
    } catch (const platform::ActieGestopt &gestopt) {
        // An order that may not go stops only itself: the run's report says why.
        uitkomst.reden = gestopt.melding();
        return uitkomst;
    }
    const deliverynotes::UitgaandBericht bericht{uitkomst.item, {}, bestemming.bestand, bestemming.adres, {}, QStringLiteral("ORDRSP;QUB")};
    // MarkeerVerzonden goes first: it is given the written path, which archiveer then replaces in
    // RESPONSE_BESTAND. The callback captures local variables by reference, so it may run only
    // during this call.
    return deliverynotes::VerstuurGeschrevenBericht(mail, bericht, dm.verbinding(), [&dm, &orders, &bestemming] {
        orders.MarkeerVerzonden(bestemming.bestand);
        archiveer(dm, bestemming.bestand);
    }, respons.klok());
}

} // namespace

int VerstuurOrderResponses(platform::Dialogs &dlg, core::TDM &dm, TDM_ORDERS &orders, TDM_OrderRespons &respons, int periode, int statusfilter,
                           const core::MailInstellingen &mail, core::VerzendRonde &ronde)
{
    platform::Dataset &overzicht = *orders.cdsOrderEnRegelInfo;
    // An overview that is not open makes an empty run, which gets a message only when
    // ronde.gevraagd is set.
    if (!overzicht.active()) {
        if (ronde.gevraagd)
            ronde.meldingen << QStringLiteral("Er staan geen order-regels open om te versturen");
        return 0;
    }
    QSet<int> behandeld;
    int verzonden = 0;
    while (const std::optional<Klaar> regel = volgendeKlaar(overzicht, behandeld)) {
        behandeld.insert(regel->order);
        const platform::ItemUitkomst uitkomst = verstuurOrder(dlg, dm, orders, respons, *regel, mail);
        ronde.verslag.voegToe(uitkomst);
        if (uitkomst.gelukt)
            ++verzonden;
        orders.OpenOrderEnRegelInfo(dlg, periode, statusfilter);
    }
    overzicht.first();
    if (verzonden == 1)
        ronde.meldingen << QStringLiteral("Order-response is verstuurd");
    else if (verzonden > 1)
        ronde.meldingen << QStringLiteral("Er zijn %1 orders verstuurd").arg(verzonden);
    return verzonden;
}

platform::ItemUitkomst VerstuurTestorder(const core::MailInstellingen &mail, const QString &bestand, const QString &adres)
{
    const deliverynotes::UitgaandBericht bericht{QStringLiteral("Testorder %1").arg(QFileInfo(bestand).fileName()), {}, bestand,
                                                 adres, {}, QStringLiteral("ORDERS;QX")};
    return deliverynotes::VerstuurGeschrevenBericht(mail, bericht, {}, {});
}

} // namespace orders
