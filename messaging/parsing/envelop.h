#pragma once
// The envelope of a received interchange checked whole before anything of it
// is stored: it starts with UNB and ends with UNZ, every message opens with
// UNH and closes with a UNT that counts its segments and repeats its
// reference, and the UNZ counts the messages and repeats the UNB reference.
// A file cut short in transit, or with segments lost or added on the way,
// fails one of these and is refused whole.
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace messaging {

// Why the interchange of these segment lines (as Bytesegmenten cuts them,
// each ending with its terminator) is not whole, in the grower's words;
// empty when it is. `laatsteAfgebroken`: the file's last segment lacked the
// terminator that the segments before it have, so the file was cut in the
// middle of it (a UNZ cut short fails its count or reference instead).
QString EnvelopFout(const QList<QByteArrayView> &regels, bool laatsteAfgebroken);

} // namespace messaging
