/* A C program using the library as its header describes.
 *
 * Without arguments: the presence test into a variable that already holds a
 * string, then freeing the result.
 *
 * With "tradeitem <media id>": one trade item of a fixed article published
 * with that media id, against the platform that DRAVELINK_TOKEN_URL and
 * DRAVELINK_API_URL name. It writes the result ("1" or "0"), Response,
 * TradeitemID and FotoGuid to standard output in UTF-8, each followed by a
 * NUL character, for the test that runs it. */
#include "bridge/dravelink.h"

#include <stdio.h>

static DravelinkString tekst(const char16_t *t)
{
    uint32_t lengte = 0;
    while (t[lengte])
        ++lengte;
    return dravelinkStringAlloc(t, lengte);
}

/* An ASCII argument as a string of the library. */
static DravelinkString ascii(const char *t)
{
    char16_t buffer[64];
    uint32_t lengte = 0;
    while (t[lengte] && lengte < 63) {
        buffer[lengte] = (char16_t)(unsigned char)t[lengte];
        ++lengte;
    }
    return dravelinkStringAlloc(buffer, lengte);
}

/* Writes `s` as UTF-8, followed by a NUL character. */
static void schrijf(DravelinkString s)
{
    const uint32_t lengte = dravelinkStringLength(s);
    for (uint32_t i = 0; i < lengte; ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < lengte && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        }
        if (c < 0x80) {
            putchar((int)c);
        } else if (c < 0x800) {
            putchar((int)(0xC0 | (c >> 6)));
            putchar((int)(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            putchar((int)(0xE0 | (c >> 12)));
            putchar((int)(0x80 | ((c >> 6) & 0x3F)));
            putchar((int)(0x80 | (c & 0x3F)));
        } else {
            putchar((int)(0xF0 | (c >> 18)));
            putchar((int)(0x80 | ((c >> 12) & 0x3F)));
            putchar((int)(0x80 | ((c >> 6) & 0x3F)));
            putchar((int)(0x80 | (c & 0x3F)));
        }
    }
    putchar(0);
}

static int aanwezigheid(void)
{
    DravelinkString resultaat = dravelinkStringAlloc(u"oude waarde", 11);
    FloridayDLL(&resultaat);
    const int goed = dravelinkStringLength(resultaat) == 3 && resultaat[0] == u'O' && resultaat[1] == u'K'
        && resultaat[2] == u'!' && resultaat[3] == 0;
    dravelinkStringFree(resultaat);
    if (!goed)
        fprintf(stderr, "FloridayDLL gaf niet \"OK!\"\n");
    return goed ? 0 : 1;
}

static int tradeitem(const char *mediaId)
{
    DravelinkString apiKey = tekst(u"api-sleutel"), clientId = tekst(u"kweker-1"), secret = tekst(u"geheim &=+ \"\u00e9");
    DravelinkString response = tekst(u"oud antwoord"), tradeitemId = tekst(u"oud-id"), fotoGuid = ascii(mediaId);
    DravelinkString bestand = NULL, eigen = tekst(u"EIG-1"), vbn = tekst(u"1234"), naam = tekst(u"Roos Avalanche");
    DravelinkString kenmerken = tekst(u"S20"), waarden = tekst(u"040"), kwaliteit = tekst(u"A1"), verzendwijze = tekst(u"DC");
    DravelinkString fustcode = tekst(u"575");
    const bool gelukt = uploadTradeitem(apiKey, clientId, secret, &response, &tradeitemId, &fotoGuid, bestand, eigen, vbn,
                                        naam, kenmerken, waarden, kwaliteit, verzendwijze, 10, fustcode);
    fputs(gelukt ? "1" : "0", stdout);
    putchar(0);
    schrijf(response);
    schrijf(tradeitemId);
    schrijf(fotoGuid);
    DravelinkString alle[] = {apiKey, clientId, secret, response, tradeitemId, fotoGuid, eigen, vbn, naam,
                              kenmerken, waarden, kwaliteit, verzendwijze, fustcode};
    for (size_t i = 0; i < sizeof alle / sizeof alle[0]; ++i)
        dravelinkStringFree(alle[i]);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && strcmp(argv[1], "tradeitem") == 0)
        return tradeitem(argv[2]);
    return aanwezigheid();
}
