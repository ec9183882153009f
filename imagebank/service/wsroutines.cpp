// The image web service's routines (see wsroutines.h).
#include "imagebank/service/wsroutines.h"
#include "imagebank/storage/beeldbank.h"

#include "core/database/dm.h"
#include "imagebank/service/beeldbankclient.h"
#include "imagebank/service/dienstvenster.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

#include <QCursor>
#include <QGuiApplication>

namespace imagebank {

namespace {

// The hourglass while an operation runs, back to normal also after an error.
struct Zandloper {
    // Qt keeps override cursors on a stack, so nested instances each take off their own. An
    // instance must not be copied, since the copy would restore once more than was set.
    Zandloper() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Zandloper() { QGuiApplication::restoreOverrideCursor(); }
};

// Runs `oproep` in `venster`.
std::unique_ptr<TWebservice_Response> inVenster(int account, Dienstvenster &venster, Zichtbaar zichtbaar, const Dienstvenster::Oproep &oproep)
{
    Zandloper zandloper;
    return venster.toon(account, zichtbaar, oproep);
}

// Runs `oproep` unseen, or in `venster` when there is one. Unseen, what the
// client must tell goes to `vragen`.
std::unique_ptr<TWebservice_Response> roep(core::TDM &dm, Beeldbank &beeldbank, platform::Dialogs &vragen, int account, Dienstvenster *venster,
                                           Zichtbaar zichtbaar, const Dienstvenster::Oproep &oproep)
{
    // With a window, `dm`, `beeldbank` and `vragen` stay unused here: the window supplies the
    // client that `oproep` receives. Without one, a client is made for this single call and is
    // gone when it returns.
    if (venster)
        return inVenster(account, *venster, zichtbaar, oproep);
    Zandloper zandloper;
    BeeldbankClient client(dm, beeldbank, account, vragen);
    return oproep(client);
}

} // namespace

std::unique_ptr<TWebservice_Response> WS_Check_Image(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, platform::Dialogs &vragen,
                                                     Dienstvenster *venster, WsBewerking bewerking, std::optional<int> tijdslimietSeconden)
{
    // The limit has to be set before the request starts. Without `tijdslimietSeconden` the client
    // keeps its own.
    return roep(dm, beeldbank, vragen, account, venster, Zichtbaar::TijdensOproep, [&](BeeldbankClient &client) {
        if (tijdslimietSeconden)
            client.TijdslimietBeperken(*tijdslimietSeconden);
        return client.Get_Image(beeldId, bewerking);
    });
}

std::unique_ptr<TWebservice_Response> WS_Get_Image(const QString &beeldId, int account, Dienstvenster &venster)
{
    // Takes no dialogs or database, because the service window is required here and provides the
    // client.
    return inVenster(account, venster, Zichtbaar::BlijftBovenop, [&](BeeldbankClient &client) { return client.Get_Image(beeldId); });
}

std::unique_ptr<TWebservice_Response> WS_Put_Image(core::TDM &dm, Beeldbank &beeldbank, int beeldNummer, int account, platform::Dialogs &vragen,
                                                   Dienstvenster *venster)
{
    // The return type is spelled out because the lambda returns both nullptr and a response, from
    // which no common type could be deduced.
    return roep(dm, beeldbank, vragen, account, venster, Zichtbaar::BlijftOpen, [&](BeeldbankClient &client) -> std::unique_ptr<TWebservice_Response> {
        // The photo book must stand on the picture before the upload. The row is looked up among
        // those the set holds now, so a picture outside the current selection gives nothing, and
        // nothing is sent. When found, it stays the current picture afterwards.
        platform::Dataset *beelden = &beeldbank.beelden();
        if (!beelden->active())
            beelden->open();
        if (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() != beeldNummer
            && !beelden->locate(QStringLiteral("NUMMER"), beeldNummer))
            return nullptr;
        return client.Put_ImageII(beeldNummer, vragen);
    });
}

std::optional<QString> WS_UpdateDatum(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, const QDateTime &geldigTotEnMet,
                                      platform::Dialogs &vragen)
{
    Zandloper zandloper;
    BeeldbankClient client(dm, beeldbank, account, vragen);
    client.OntvangenLegen();
    const auto response = client.UpdateDatum(beeldId, account, geldigTotEnMet);
    // An empty result means that the date was moved. Otherwise the text comes from the bank's
    // errors when it answered, or from the reason why there was no verdict.
    if (response->Gelukt)
        return std::nullopt;
    // No verdict of the bank: its reason (a refused login, a service out of reach) instead of error codes.
    const QString fouten = response->Beantwoord ? response->FoutTekst() : GeenOordeelTekst(*response) + QLatin1Char('\r');
    // An answer containing "foto verlopen", in exactly these lower-case letters, is replaced by an
    // explanation, since the date of an expired picture cannot be moved this way. Other texts are
    // passed on with the advice added.
    return fouten.contains(QLatin1String("foto verlopen"))
                              ? QStringLiteral("Deze foto is reeds verlopen: de datum kan niet meer op deze manier worden aangepast. \r\n"
                                               "Probeer de datum eventueel in de beeldbank aan te passen.")
                              : fouten + QStringLiteral("\r") + QStringLiteral("Probeer de datum eventueel in de beeldbank aan te passen.");
}

void WS_StatusOpslaan(core::TDM &dm, Beeldbank &beeldbank, const TWebservice_Response &response, int beeldNummer)
{
    platform::Dataset *beelden = &beeldbank.beelden();
    const int status = response.ImageStatus();
    const bool actief = beelden->active() && !beelden->isEmpty();
    // -1 is replaced by the number of the current row while the set still stands on it. Without a
    // row the number stays as given.
    const int nummer = beeldNummer == -1 && actief ? beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() : beeldNummer;
    // A picture in the open set is changed through that set, so its screens show the new status;
    // being looked up, it also becomes the current one.
    if (actief && (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() == nummer
                   || beelden->locate(QStringLiteral("NUMMER"), nummer))) {
        platform::Field &veld = beelden->fieldByName(QStringLiteral("STATUS"));
        // An unchanged status causes no write. NULL is tested separately, so that status 0 is
        // stored in an empty field too.
        if (veld.isNull() || veld.asInteger() != status)
            dm.SetFieldValue(veld, status, true);
        return;
    }
    // For a picture outside the open set the database is updated directly, without moving the
    // photo book.
    platform::voerUit(dm.sqlConn(), QStringLiteral("update BEELDEN set STATUS = ? where NUMMER = ?"), {status, nummer});
}

} // namespace imagebank
