/*
 * Keeps one table for the whole process from column to coding, which datasets consult by table and
 * column name. Both public functions hold the mutex while they touch the table; it does not cover
 * later use of the returned pointer.
 */
#include "platform/dataset/kolomcodering.h"

#include <QHash>
#include <QMutex>

namespace platform {

namespace {

// Rows may be fetched on another thread than the one that sets the codings.
QMutex &slot()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, const Kolomcodering *> &coderingen()
{
    static QHash<QString, const Kolomcodering *> perKolom;
    return perKolom;
}

// Setting and looking up share this key, so " Klant" with "naam" finds "KLANT.NAAM".
QString sleutel(const QString &tabel, const QString &kolom)
{
    return tabel.trimmed().toUpper() + QLatin1Char('.') + kolom.trimmed().toUpper();
}

} // namespace

void zetKolomcodering(const QString &tabel, const QString &kolom, const Kolomcodering *codering)
{
    const QMutexLocker vast(&slot());
    if (codering)
        coderingen().insert(sleutel(tabel, kolom), codering);
    else
        coderingen().remove(sleutel(tabel, kolom));
}

const Kolomcodering *kolomcodering(const QString &tabel, const QString &kolom)
{
    const QMutexLocker vast(&slot());
    // Without codings the key need not be built.
    if (coderingen().isEmpty())
        return nullptr;
    return coderingen().value(sleutel(tabel, kolom), nullptr);
}

} // namespace platform
