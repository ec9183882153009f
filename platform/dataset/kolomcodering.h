#pragma once
// Columns that the database holds in another form than the program uses
// (passwords kept encrypted): every dataset decodes such a column as it reads
// rows and encodes it as it writes them, so forms, bindings and logic only
// ever see the plain value. A column without a coding is read and written as is.
#include <QString>
#include <QVariant>

namespace platform {

class Kolomcodering {
public:
    virtual ~Kolomcodering() = default;
    // The program's value of a stored value.
    virtual QVariant lezen(const QVariant &opgeslagen) const = 0;
    // The stored form of a program value.
    virtual QVariant schrijven(const QVariant &waarde) const = 0;
    // The longest program text whose stored form fits a column of
    // `kolomBreedte` characters (an input box takes no more).
    virtual int langsteWaarde(int kolomBreedte) const { return kolomBreedte; }
};

// Gives column `kolom` of table `tabel` its coding (not owned; it must outlive
// every dataset that reads the column); nullptr removes it. Names ignore case.
void zetKolomcodering(const QString &tabel, const QString &kolom, const Kolomcodering *codering);
// The coding of a column; nullptr when it has none.
const Kolomcodering *kolomcodering(const QString &tabel, const QString &kolom);

} // namespace platform
