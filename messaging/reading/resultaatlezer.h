#pragma once
// The reader of sale results (PTYVWD, PVWEDI) and day statements (DAGSTA):
// fills the message's header values and its lots (TEDIBericht::Partijen)
// from the segment lines, all messages of the interchange in one list.
//
// Warnings go to the user as message boxes, unexpected segments to
// OnOnbekendeRegel and segments that cannot be read to OnFouteRegel; none of
// them stops the reading. A UNA at the start is passed over, and every
// segment inside a lot's article block moves the reader on, so no file can
// keep it on one line.
namespace messaging {

class TEDIBericht;

void Lees_PRICATBericht(TEDIBericht &bericht);

} // namespace messaging
