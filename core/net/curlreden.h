#pragma once
// The Dutch words for a transfer that libcurl could not complete. Texts the
// grower reads carry these; libcurl's own English words go to the log only.
#include <QString>

namespace core {

// `code` is the CURLcode of the failed transfer.
QString CurlReden(int code);

} // namespace core
