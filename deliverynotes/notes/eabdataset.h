#pragma once
// The datasets of the delivery-note module and its parts all read through
// the central connection.
class QObject;
class QString;

namespace platform {
class Dataset;
}

namespace deliverynotes {

// A read-only dataset named `naam` on the central connection with `sql` as
// its statement, owned by `eigenaar`; its owner makes it writable where it
// writes back.
platform::Dataset *EABDataset(const char *naam, const QString &sql, QObject *eigenaar);

} // namespace deliverynotes
