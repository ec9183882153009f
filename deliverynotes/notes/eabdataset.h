#pragma once
// The datasets of the delivery-note module and its parts all read through
// the connection of the central module they are built on.
class QObject;
class QString;

namespace platform {
class Dataset;
}

namespace deliverynotes {

// A read-only dataset named `naam` on connection `verbinding` with `sql` as
// its statement, owned by `eigenaar`; its owner makes it writable where it
// writes back.
platform::Dataset *EABDataset(const QString &verbinding, const char *naam, const QString &sql, QObject *eigenaar);

} // namespace deliverynotes
