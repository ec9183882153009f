// The four exports. Each one converts its strings, does its work inside a
// fresh client and hands its values back; no exception crosses the boundary.
// A failed exchange is reported only through the result and the values handed
// back (the library writes no log and shows nothing): uploadTradeitem hands
// its reason back in Response; upFoto leaves its values as they were passed.
#include "bridge/dravelink.h"

#include "bridge/dmfloriday.h"
#include "bridge/strtoarray.h"

#include <QString>

#include <exception>

#define DRAVELINK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QString tekst(const char16_t *s)
{
    return QString::fromUtf16(s, qsizetype(dravelinkStringLength(s)));
}

// Replaces the caller's string by a new one holding `waarde`; an empty text is
// handed back as null.
void geefTerug(DravelinkString *variabele, const QString &waarde)
{
    if (!variabele)
        return;
    DravelinkString nieuw = waarde.isEmpty()
        ? nullptr
        : dravelinkStringAlloc(reinterpret_cast<const char16_t *>(waarde.utf16()), uint32_t(waarde.size()));
    dravelinkStringFree(*variabele);
    *variabele = nieuw;
}

QString huidig(const DravelinkString *variabele)
{
    return variabele ? tekst(*variabele) : QString();
}

} // namespace

DRAVELINK_EXPORT void FloridayDLL(DravelinkString *result)
{
    geefTerug(result, QStringLiteral("OK!"));
}

DRAVELINK_EXPORT void getToken(DravelinkString ID, DravelinkString SECRET, DravelinkString *result)
{
    QString token;
    try {
        token = bridge::TDM_Floriday::get_token(tekst(ID), tekst(SECRET));
    } catch (...) {
        token.clear();
    }
    geefTerug(result, token);
}

DRAVELINK_EXPORT bool upFoto(DravelinkString APIKey, DravelinkString client_id, DravelinkString Secret,
                             DravelinkString Bestand, DravelinkString *FotoGUID, DravelinkString *Response)
{
    QString fotoGuid = huidig(FotoGUID);
    QString antwoord = huidig(Response);
    try {
        bridge::TDM_Floriday dm;
        const bool gelukt = dm.uploadFoto(tekst(APIKey), tekst(client_id), tekst(Secret), tekst(Bestand), fotoGuid, antwoord);
        geefTerug(FotoGUID, fotoGuid);
        geefTerug(Response, antwoord);
        return gelukt;
    } catch (...) {
        return false;
    }
}

DRAVELINK_EXPORT bool uploadTradeitem(DravelinkString APIKEY, DravelinkString CLIENT_ID, DravelinkString Secret,
                                      DravelinkString *Response, DravelinkString *TradeitemID,
                                      DravelinkString *FotoGuid, DravelinkString FotoBestand,
                                      DravelinkString EigenProductcode, DravelinkString VBNProductcode,
                                      DravelinkString Productnaam, DravelinkString Sorteerkenmerken,
                                      DravelinkString SorteerWaarden, DravelinkString Kwaliteit,
                                      DravelinkString Verzendwijze, int32_t Fustinhoud, DravelinkString Fustcode)
{
    QString antwoord = huidig(Response);
    QString tradeitemId = huidig(TradeitemID);
    QString fotoGuid = huidig(FotoGuid);
    bool gelukt = false;
    try {
        bridge::TDM_Floriday dm;
        QStringList kenmerken;
        QStringList waarden;
        bridge::StrToArrayOfString(kenmerken, tekst(Sorteerkenmerken), QLatin1Char(','));
        bridge::StrToArrayOfString(waarden, tekst(SorteerWaarden), QLatin1Char(','));
        gelukt = dm.uploadTradeitem(tekst(APIKEY), tekst(CLIENT_ID), tekst(Secret), antwoord, tradeitemId, fotoGuid,
                                    tekst(FotoBestand), tekst(EigenProductcode), tekst(VBNProductcode),
                                    tekst(Productnaam), kenmerken, waarden, tekst(Kwaliteit), tekst(Verzendwijze),
                                    Fustinhoud, tekst(Fustcode));
    } catch (const std::exception &fout) {
        // The caller reads Response: it gets why the exchange failed.
        antwoord = QString::fromUtf8(fout.what());
        gelukt = false;
    } catch (...) {
        gelukt = false;
    }
    geefTerug(TradeitemID, tradeitemId);
    geefTerug(Response, antwoord);
    geefTerug(FotoGuid, fotoGuid);
    return gelukt;
}
