#ifndef DRAVELINK_H
#define DRAVELINK_H
/*
 * Dravelink: four functions that publish photos and trade items on the
 * Floriday trading platform, for any program that loads the library
 * (libDravelink.so; dlopen + dlsym by these names).
 *
 * Strings crossing the boundary are DravelinkStrings: UTF-16 text with a
 * 32-bit length prefix (in bytes) in front of the first character and a
 * terminating 0, allocated with the C heap of the process by the inline
 * helpers below. A null DravelinkString is the empty text.
 * - In-arguments belong to the caller; the library only reads them.
 * - By-reference arguments and results are the address of the caller's own
 *   variable, holding null or a valid DravelinkString. When the library hands
 *   a value back it frees the old one and stores a new one (null for an empty
 *   text). The caller frees the final value with dravelinkStringFree.
 * Every call creates what it needs and frees it before it returns; the
 * library keeps no state between calls. Make one call at a time.
 *
 * Settings (environment, read at each call; empty means the default):
 *   DRAVELINK_TOKEN_URL  base URL of the token server, ending in "/"
 *                        (default "https://idm.staging.floriday.io/oauth2/default/v1/")
 *   DRAVELINK_API_URL    base URL of the platform API, without a final "/"
 *                        (default "https://api.staging.floriday.io")
 *   DRAVELINK_TIMEOUT_MS time-out of one request in milliseconds (default 120000)
 * Both URLs must be https; plain http is accepted only for the local machine.
 */
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef char16_t *DravelinkString;

/* A new string holding `length` characters of `text`; null when out of memory. */
static inline DravelinkString dravelinkStringAlloc(const char16_t *text, uint32_t length)
{
    uint32_t *block = (uint32_t *)malloc(sizeof(uint32_t) + ((size_t)length + 1) * sizeof(char16_t));
    if (!block)
        return NULL;
    block[0] = length * (uint32_t)sizeof(char16_t);
    char16_t *characters = (char16_t *)(block + 1);
    if (length)
        memcpy(characters, text, (size_t)length * sizeof(char16_t));
    characters[length] = 0;
    return characters;
}

/* The number of characters; 0 for null. */
static inline uint32_t dravelinkStringLength(const char16_t *s)
{
    return s ? ((const uint32_t *)s)[-1] / (uint32_t)sizeof(char16_t) : 0;
}

static inline void dravelinkStringFree(DravelinkString s)
{
    if (s)
        free(((uint32_t *)s) - 1);
}

/* Presence test: "OK!" in *result, without any request. */
void FloridayDLL(DravelinkString *result);

/* An OAuth2 access token of the platform account (client id, client secret)
 * in *result; empty when the token server could not give one. */
void getToken(DravelinkString ID, DravelinkString SECRET, DravelinkString *result);

/* Uploads the photo file `Bestand` as a media item. True when the reply names
 * a media id and no errors; FotoGUID then holds it. Response holds the reply. When the exchange
 * fails (no connection, an HTTP error, no token) FotoGUID and Response stay as
 * passed and the result is false. */
bool upFoto(DravelinkString APIKey, DravelinkString client_id, DravelinkString Secret,
            DravelinkString Bestand, DravelinkString *FotoGUID, DravelinkString *Response);

/* Publishes a trade item. With an empty FotoGuid the file FotoBestand is
 * uploaded first and its media id comes back in FotoGuid. Response holds the
 * platform's last reply or "Fotobestand niet gevonden ". True when the
 * platform took the trade item: any success status (2xx), whatever its reply
 * holds; TradeitemID is then the id the reply names, else the id the item
 * was sent with. On false TradeitemID stays as passed and Response says why
 * (the platform's reply or the failed exchange). Sorteerkenmerken and
 * SorteerWaarden are comma-separated lists that pair up by position. */
bool uploadTradeitem(DravelinkString APIKEY, DravelinkString CLIENT_ID, DravelinkString Secret,
                     DravelinkString *Response, DravelinkString *TradeitemID, DravelinkString *FotoGuid,
                     DravelinkString FotoBestand, DravelinkString EigenProductcode,
                     DravelinkString VBNProductcode, DravelinkString Productnaam,
                     DravelinkString Sorteerkenmerken, DravelinkString SorteerWaarden,
                     DravelinkString Kwaliteit, DravelinkString Verzendwijze, int32_t Fustinhoud,
                     DravelinkString Fustcode);

#ifdef __cplusplus
}
#endif

#endif
