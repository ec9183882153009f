/*
 * Takes an order's confirmed lines through checking, writing and mailing a response. Verzenden
 * runs the whole chain: it selects the unsent lines, compares each with its received copy, has the
 * file written, and leaves the choice of file and address and the marking of sent lines to
 * TDM_ORDERS. The steps pass their results on through ORDERS_ITEMS: the response number and file
 * name are stored with the file, and RESPONSE_VERSTUURD takes a line out of the next selection.
 * Refusals during writing leave by way of the stop functions, while Verzenden reports its own
 * refusals in its result.
 */
#include "orders/orders/dmorderrespons.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "edifact/edifacttekst.h"
#include "platform/database/sqlopdracht.h"
#include "orders/orders/dmorders.h"
#include "orders/orders/orderresponsgegevens.h"
#include "orders/orders/ordertekst.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/transactions.h"

#include <QDir>
#include <QFileInfo>
#include "platform/system/bestandschrijven.h"
#include <QSqlRecord>

#include <algorithm>

namespace orders {

using platform::Log;
using platform::LogChannel;

namespace {

// Shared by WriteOrderResponse, which stops with it, and Verzenden, which returns it as its
// message.
const QString nietsTeVersturen = QStringLiteral(
    "Er kan niets verstuurd worden : er zijn geen bevestigde regels die nog niet verstuurd zijn.");

// Composing, saving or storing failed: logged, and told with the reason.
[[noreturn]] void mislukt(const QString &melding)
{
    // Logged first, since the stop below does not return.
    Log::error(LogChannel::Edi, melding);
    platform::stopMetFout(melding);
}

} // namespace

// The three modules are kept by reference and not owned, so they must outlive this object.
TDM_OrderRespons::TDM_OrderRespons(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_ORDERS &orders, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_vbn(vbn)
    , m_orders(orders)
{
    setObjectName(QStringLiteral("DM_OrderRespons"));
}

TDM_OrderRespons::~TDM_OrderRespons() = default;

int TDM_OrderRespons::NextResponseNumber()
{
    // An invalid result is thrown because toInt would turn it into response number 0.
    const QVariant nummer = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("execute procedure P_RESPONSENUMMER"));
    if (!nummer.isValid())
        throw core::DatabaseError("P_RESPONSENUMMER gaf geen nummer");
    return nummer.toInt();
}

// A NULL in RESPONSE_VERSTUURD counts as unsent; without the coalesce the comparison would be
// unknown and the line would drop out. Lines with status NULL or 0 have no answer yet and are not
// selected.
QList<int> TDM_OrderRespons::RegelsVoorRespons(int order)
{
    QList<int> items;
    for (const QSqlRecord &rij : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select ITEM from ORDERS_ITEMS where ORDERNUMMER = ? and "
                                                                    "coalesce(RESPONSE_VERSTUURD, 'N') <> 'J' and RESP_STATUS "
                                                                    "in (5, 6, 7, 24, -1) order by ITEM"),
                                                     {order}))
        items << rij.value(0).toInt();
    return items;
}

// Works in three stages: checks that cost nothing, then the number, path and text, and last the
// transaction with line updates and file. A new check that can refuse the order belongs before
// NextResponseNumber, so that no number is used up.
int TDM_OrderRespons::WriteOrderResponse(platform::Dialogs &dlg, int order, const QString &bestand)
{
    Log::enterMethod(LogChannel::Edi, QStringLiteral("WriteOrderResponse"));
    // Only a name given by the caller can be checked here; the default name depends on a number
    // not yet drawn.
    if (!bestand.isEmpty() && QFileInfo::exists(bestand))
        platform::stopMetMelding(QStringLiteral("Responsebestand bestaat al.\r") + bestand);

    ResponsOrder gegevens;
    try {
        gegevens = LeesResponsOrder(m_dm, m_vbn, order);
    } catch (const std::exception &fout) {
        mislukt(QStringLiteral("Het responsebestand is niet aangemaakt: ") + QString::fromUtf8(fout.what()));
    }
    // Nothing to answer, or a line that cannot be answered: no number is spent on it.
    const auto &regels = gegevens.regels;
    // Also true for an order without lines, which therefore stops here too.
    if (std::none_of(regels.begin(), regels.end(), [](const ResponsRegel &r) { return r.gaatMee(); }))
        platform::stopMetMelding(nietsTeVersturen);
    // Stops at the first line that needs a delivery date and has none, naming that line.
    for (const ResponsRegel &r : regels) {
        if (r.moetLeverdatumHebben() && !r.leverdatum.isValid())
            platform::stopMetFout(QStringLiteral("Bestelregel %1 heeft geen leverdatum. Het responsebestand is niet aangemaakt.\r")
                                      .arg(r.item)
                                  + LeverdatumKiezenTekst());
    }

    // From here on a number is used, so the refusals that depend on the order's contents all come
    // earlier.
    const int nummer = NextResponseNumber();
    const QString referentie = ResponsReferentie(nummer);
    QString pad = bestand;
    if (pad.isEmpty())
        pad = QDir(m_dm.instellingen().verzendMap()).filePath(QStringLiteral("QX_RSP_%1.edi").arg(referentie));
    // The absolute path is what goes into RESPONSE_BESTAND, and MarkeerVerzonden later finds the
    // lines by comparing that text, so its spelling has to stay the same.
    pad = QFileInfo(pad).absoluteFilePath();
    const QString map = QFileInfo(pad).absolutePath();
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(map) || !QFileInfo(map).isDir())
        platform::stopMetFout(QStringLiteral("Ongeldige map/bestand :\r %1.\r Het Responsebestand kan niet worden aangemaakt.\r"
                                             "Controleer de algemene instellingen en geef een correct pad op.")
                                  .arg(pad));

    const core::Instellingen instellingen = m_dm.instellingen();
    const ResponsKweker kweker{instellingen.ean(), instellingen.naam(), instellingen.telefoon1(), instellingen.telefax()};
    const ResponsTekst tekst = MaakOrderRespons(gegevens, kweker, referentie, klok());
    // Shown before the transaction opens, so no transaction waits on a dialog.
    for (const QString &melding : tekst.ontbrekendeNAD)
        dlg.showMessage(melding);

    // The lines and the file together: a failure leaves neither.
    try {
        platform::TransactionScope transactie(m_dm.verbinding());
        // Only the lines that MakeOrderRespons put into the text get the file name and number, not
        // every line of the order.
        for (const int item : tekst.items)
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESPONSE_BESTAND = ?, RESPONSENUMMER = ? "
                                              "where ORDERNUMMER = ? and ITEM = ?"),
                               {pad, nummer, order, item});
        // SchrijfGeheel reports failure as a text, empty on success. Turning it into an exception
        // leaves the transaction scope before Vastleggen is reached.
        if (const QString fout = platform::SchrijfGeheel(pad, edifact::Bestandsinhoud(edifact::RegelsMetCrLf(tekst.segmenten)));
            !fout.isEmpty())
            throw std::runtime_error(fout.toStdString());
        // A refused commit leaves the lines without the file's name: the file goes too.
        try {
            platform::Vastleggen(transactie);
        } catch (...) {
            QFile::remove(pad);
            // Passed on so that the outer handler logs and tells the reason, as for any other
            // failure here.
            throw;
        }
    } catch (const std::exception &fout) {
        mislukt(QStringLiteral("Het responsebestand %1 is niet aangemaakt: %2").arg(pad, QString::fromUtf8(fout.what())));
    }
    Log::exitMethod(LogChannel::Edi, QStringLiteral("WriteOrderResponse"));
    return nummer;
}

// Reads the line and its received copy, compares them field by field, and gathers the remarks into
// one text. An empty result means the line may be answered, so each added check must leave the
// text alone when it has no objection.
QString TDM_OrderRespons::ValidateOrderLine(int order, int item)
{
    // A failing read ends the check with its reason: it never counts as a missing line.
    const auto lees = [&](const char *tabel) {
        // A table name cannot be bound, so it is put into the text; the only names used are the
        // two literals below. Order and item are bound.
        const std::vector<QSqlRecord> rijen = platform::leesRijen(m_dm.sqlConn(),
            QStringLiteral("Select * from %1 where ordernummer = ? and ITEM = ?").arg(QLatin1StringView(tabel)), {order, item});
        return rijen.empty() ? std::nullopt : std::optional<QSqlRecord>(rijen.front());
    };
    const std::optional<QSqlRecord> regel = lees("orders_Items");
    const std::optional<QSqlRecord> ontvangen = lees("org_orders_Items");
    // A cancelled line needs no comparison, so it passes even when its received copy is missing;
    // this test therefore precedes the one for missing lines.
    if (regel && regel->value(QStringLiteral("RESP_STATUS")).toInt() == RespGeannuleerd)
        return {};
    // One reason, with what the grower can do about it, for the caller to tell once.
    if (!regel || !ontvangen)
        return QStringLiteral("Bestelregel %1 ontbreekt in de orginele order. Validatie is hierdoor niet meer mogelijk. "
                              "Lees de order indien mogelijk opnieuw in.")
                   .arg(regel ? item : 0)
               + QStringLiteral("\rAantal bestellingen wijkt af van de orginele order ! Neem contact op met "
                                "de koper om de bestelling telefonisch af te handelen");
    QString melding;
    const QString prefix = QStringLiteral("ordernummer %1 ; bestelling %2").arg(order).arg(item);
    bool gewijzigd = false;
    // Fields are paired by position, up to the shorter row, so both tables need their shared
    // columns in the same order. The name passed along is that of the current line.
    for (int i = 0; i < regel->count() && i < ontvangen->count(); ++i)
        DetectFieldChange(gewijzigd, regel->fieldName(i).toUpper(), regel->value(i), ontvangen->value(i));
    if (regel->isNull(QStringLiteral("FUSTCODE")) || regel->value(QStringLiteral("FUSTCODE")).toString().isEmpty())
        melding += QStringLiteral("%1: Fustcode niet opgegeven.\r").arg(prefix);
    if (regel->value(QStringLiteral("TRANSPORTMIDDEL")).toInt() == 999)
        melding += QStringLiteral("%1 Transportmiddel niet opgegeven.\r").arg(prefix);
    // A line without a delivery date cannot be answered.
    if (regel->isNull(QStringLiteral("LEVERDATUM")))
        melding += QStringLiteral("%1 Leverdatum niet opgegeven. ").arg(prefix) + LeverdatumKiezenTekst() + u'\r';
    // Differences block only the status RespAkkoord; a line with another answer may differ from
    // what was received.
    if (regel->value(QStringLiteral("RESP_STATUS")).toInt() == RespAkkoord && gewijzigd)
        melding += QStringLiteral("%1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r").arg(prefix);
    return melding;
}

// NULL needs its own test, as it never equals 0. An order without lines counts as fully answered.
bool TDM_OrderRespons::AllOrderLinesAnswered(int order)
{
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from orders_items where ordernummer = ? and "
                                                "(resp_status is null or resp_status = 0)"),
                                 {order})
               .toInt()
        == 0;
}

TDM_OrderRespons::Verzending TDM_OrderRespons::Verzenden(platform::Dialogs &dlg, int order, const core::MailInstellingen &mail)
{
    // Starts as NietsTeVersturen, so the early return below has only a message to add.
    Verzending v;
    const QList<int> items = RegelsVoorRespons(order);
    if (items.isEmpty()) {
        v.melding = nietsTeVersturen;
        return v;
    }
    // Every line that goes into the file is checked, not only the first.
    for (const int item : items) {
        if (const QString melding = ValidateOrderLine(order, item); !melding.isEmpty()) {
            v.resultaat = Verzendresultaat::Geweigerd;
            v.melding += melding;
        }
    }
    if (v.resultaat == Verzendresultaat::Geweigerd)
        return v;

    v.responsnummer = WriteOrderResponse(dlg, order);
    // CheckResponseBestand works from a line, so the lowest item that carries the new number
    // stands for the whole file.
    const QVariant item = platform::leesWaarde(m_dm.sqlConn(),
        QStringLiteral("select first 1 ITEM from ORDERS_ITEMS where ORDERNUMMER = ? and RESPONSENUMMER = ? order by ITEM"),
        {order, v.responsnummer});
    if (!item.isValid()) {
        v.resultaat = Verzendresultaat::NietVerzonden;
        v.melding = QStringLiteral("Fout bij het vinden van de orderitems met Responsnummer %1\r\n"
                                   "De respons kan niet verstuurd worden...")
                        .arg(v.responsnummer);
        return v;
    }
    // The mail and the marking both use the file settled here, so the lines marked are those of
    // the file that was mailed.
    const TDM_ORDERS::Responsbestemming bestemming = m_orders.CheckResponseBestand(dlg, order, item.toInt(), {}, true);
    const deliverynotes::UitgaandBericht bericht{QStringLiteral("Orderrespons van order %1").arg(order), {}, bestemming.bestand,
                                                 bestemming.adres, {}, QStringLiteral("ORDRSP;QUB")};
    // Marking is handed over as a callback instead of being done here, so it is tied to the
    // sending. It refers to bestemming by reference and must run before this function returns.
    const platform::ItemUitkomst uitkomst = deliverynotes::VerstuurGeschrevenBericht(
        mail, bericht, m_dm.verbinding(), [this, &bestemming] { m_orders.MarkeerVerzonden(bestemming.bestand); }, klok());
    if (!uitkomst.gelukt) {
        v.resultaat = Verzendresultaat::NietVerzonden;
        v.melding = QStringLiteral("Response is NIET verzonden.(%1)").arg(uitkomst.reden);
        return v;
    }
    // The promise in this message is kept by the beforePost handler of cdsOrders_Items in
    // TDM_ORDERS.
    v.resultaat = Verzendresultaat::Verzonden;
    v.melding = QStringLiteral("Response is verzonden. Wijzigen is niet meer mogelijk.");
    return v;
}

} // namespace orders
