#pragma once
// The entry the delivery notes call to write a note's electronic delivery
// note (EAB): the interchange goes to a new file "ddmmyy.<n>.txt" in the
// folder of prepared messages, the interchange reference is stored in the
// note's DOCUMENT_ID and the note's letter numbers are marked as used in the
// letter-number stock, the last two only once the file has been written.
#include <QDate>
#include <QString>

namespace messaging {

// The only file kind: the EAB message.
inline constexpr int BESTANDSSOORT_EAB = 1;

// Makes the interchange of note `nummer` and writes it. On success
// `bestandsnaam` holds the full path of the file; on any failure it is empty
// and nothing is written or stored. The warnings of the composition and the
// reason of a failure are shown to the user; callers report their own error
// when the name is empty. `a4`: the letters were printed on A4 from the
// letter-number stock, so the PTY barcodes are marked as used too.
void MakeEabFile(int nummer, bool a4, int bestandsSoort, int beeldbankAccount, QString &bestandsnaam);


} // namespace messaging
