#pragma once
// The deletion message of a sent delivery note: its stored EAB message with
// a fresh interchange reference and message function "3" (deletion).
#include <QString>

namespace deliverynotes {

// The 4-digit counter part of a deletion message's interchange reference
// from the next interchange counter value: c + 5000, or c - 4999 when that
// would pass 9999, so that it never meets the counters of the day's
// ordinary messages.
QString VerwijderingsTeller(int teller);

// The message rewritten line by line: in the "UNB+UNOA" line (any case) the 4
// characters before "++QUB" become `teller`, and the UNZ line's reference,
// which repeats the UNB one, gets the same new reference; in every "BGM+"
// line the message function code before the closing apostrophe becomes "3".
// Line ends are kept as they were.
QString VerwijderingsBericht(const QString &bericht, const QString &teller);

} // namespace deliverynotes
