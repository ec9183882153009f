/*
 * Runs curl_global_init through a static local, initialised on the first call only.
 */
#include "core/net/curlstart.h"

#include <curl/curl.h>

namespace core {

void zorgVoorCurl()
{
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

} // namespace core
