// The image web service's routines (see wsroutines.h).
#include "imagebank/wsroutines.h"

#include "core/dm.h"
#include "imagebank/forms/frmbvwsfhic.h"
#include "platform/dialogs.h"
#include "platform/sqlopdracht.h"

#include <QGuiApplication>

namespace imagebank {

namespace {

// The hourglass while an operation runs, back to normal also after an error.
struct Zandloper {
    // Qt stacks override cursors, so every set needs exactly one restore; tying the two to one
    // object's lifetime also keeps nested use balanced.
    Zandloper() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Zandloper() { QGuiApplication::restoreOverrideCursor(); }
};

// A window that closes hides itself and is disposed of later.
TfrmBV_WS_FHIC *openVenster(int account)
{
    auto *venster = new TfrmBV_WS_FHIC(*core::DM, account);
    venster->setAttribute(Qt::WA_DeleteOnClose);
    venster->client().OntvangenLegen();
    return venster;
}

} // namespace

std::unique_ptr<TWebservice_Response> WS_Check_Image(const QString &beeldId, bool stil, int account)
{
    // Declared before the client and the window, so it is destroyed after them and the normal
    // cursor returns last.
    Zandloper zandloper;
    if (stil) {
        BeeldbankClient client(*core::DM, account);
        return client.Get_Image(beeldId);
    }
    // The window lives on the stack and vanishes when the routine returns; the response is handed
    // to the caller before that.
    TfrmBV_WS_FHIC venster(*core::DM, account);
    venster.client().OntvangenLegen();
    venster.show();
    return venster.client().Get_Image(beeldId);
}

std::unique_ptr<TWebservice_Response> WS_Get_Image(const QString &beeldId, int account)
{
    Zandloper zandloper;
    TfrmBV_WS_FHIC *venster = openVenster(account);
    // Set before show, because changing a window flag hides a widget that is already visible.
    venster->setWindowFlag(Qt::WindowStaysOnTopHint);
    venster->show();
    return venster->client().Get_Image(beeldId);
}

std::unique_ptr<TWebservice_Response> WS_Put_Image(int beeldNummer, bool tonen, int account)
{
    Zandloper zandloper;
    core::TDM &dm = *core::DM;
    // Owned here until released, so a window that was not shown, or one left by an exception, is
    // deleted on the way out.
    std::unique_ptr<TfrmBV_WS_FHIC> venster(openVenster(account));
    if (tonen)
        venster->show();
    platform::Dataset *beelden = dm.cdsBeelden;
    if (!beelden->active())
        beelden->open();
    // The current row is compared first, so locate runs only when another picture is current. A
    // successful locate leaves the photo book on the uploaded picture.
    if (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() != beeldNummer
        && !beelden->locate(QStringLiteral("NUMMER"), beeldNummer)) {
        platform::dialogs().error(QStringLiteral("Upload mislukt (Onbekend beeldnummer:%1)").arg(beeldNummer));
        // The shown window stays open after this error too; without the release it would vanish on
        // return.
        if (tonen)
            venster.release();
        return nullptr;
    }
    auto response = venster->client().Put_ImageII(beeldNummer);
    if (tonen)
        venster.release(); // stays open for the user, disposed of when closed
    return response;
}

bool WS_UpdateDatum(const QString &beeldId, int account, const QDateTime &geldigTotEnMet, QString *melding)
{
    Zandloper zandloper;
    BeeldbankClient client(*core::DM, account);
    client.OntvangenLegen();
    const auto response = client.UpdateDatum(beeldId, account, geldigTotEnMet);
    if (response->Gelukt)
        return true;
    const QString fouten = response->FoutTekst();
    // An expired picture is recognised by this piece of the service's error text, matched with
    // case. Other errors are passed on to the user with the advice added.
    const QString tekst = fouten.contains(QLatin1String("foto verlopen"))
                              ? QStringLiteral("Deze foto is reeds verlopen: de datum kan niet meer op deze manier worden aangepast. \r\n"
                                               "Probeer de datum eventueel in de beeldbank aan te passen.")
                              : fouten + QStringLiteral("\r") + QStringLiteral("Probeer de datum eventueel in de beeldbank aan te passen.");
    // Written only on failure; after a success the caller's text is unchanged.
    if (melding)
        *melding = tekst;
    return false;
}

void WS_StatusOpslaan(const TWebservice_Response &response, int beeldNummer)
{
    core::TDM &dm = *core::DM;
    platform::Dataset *beelden = dm.cdsBeelden;
    const int status = response.ImageStatus();
    const bool actief = beelden->active() && !beelden->isEmpty();
    // With -1 and picture 57 current, nummer becomes 57 and the test below succeeds without a
    // locate.
    const int nummer = beeldNummer == -1 && actief ? beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() : beeldNummer;
    // An open photo book is changed through its dataset, so the row in memory carries the new
    // status as well. When it is closed, empty or lacks the picture, the update statement at the
    // end writes the table directly.
    if (actief && (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() == nummer
                   || beelden->locate(QStringLiteral("NUMMER"), nummer))) {
        platform::Field &veld = beelden->fieldByName(QStringLiteral("STATUS"));
        // An unchanged status is not written again. Null is tested separately, so a first status
        // of 0 is still stored.
        if (veld.isNull() || veld.asInteger() != status)
            dm.SetFieldValue(veld, status, true);
        return;
    }
    platform::voerUit(QStringLiteral("update BEELDEN set STATUS = ? where NUMMER = ?"), {status, nummer});
}

} // namespace imagebank
