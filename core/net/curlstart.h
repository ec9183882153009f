#pragma once
// libcurl's one-time global set-up, shared by every transfer (FTP, mail).

namespace core {

// Sets libcurl up once for the whole program; cheap on every later call.
void zorgVoorCurl();

} // namespace core
