#pragma once

namespace platform {

// Without TZ the C library checks /etc/localtime again at every conversion of
// a local date and time, some thirty times the cost of the conversion; lists
// convert every date they read. With TZ naming that same file it is read once.
// A TZ set by the caller is kept. Call before anything converts a date.
void TijdzoneEenmaalLezen();

} // namespace platform
