/* A C program using the library as its header describes: the presence test
 * into a variable that already holds a string, then freeing the result. */
#include "bridge/dravelink.h"

#include <stdio.h>

int main(void)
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
