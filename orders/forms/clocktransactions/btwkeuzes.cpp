/*
 * Lists the VAT rates as texts for a combo box, one per row in the dataset's view order, opening
 * the dataset when it is still closed.
 */
#include "orders/forms/clocktransactions/btwkeuzes.h"

#include "platform/dataset/dataset.h"

#include <QLocale>

namespace orders {

QStringList BTWKeuzes(platform::Dataset &btw)
{
    if (!btw.active())
        btw.open();
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    QStringList keuzes;
    for (int rij = 0; rij < btw.viewRowCount(); ++rij) {
        const auto waarde = [&](const char *veld) { return btw.valueAt(rij, btw.fieldByName(QString::fromLatin1(veld)).index()); };
        // The tab separates the shown text from the stored NUMMER, so it must stay the last
        // separator. A rate of 21 shows as "21,00 %".
        keuzes << QStringLiteral("%1  %2  %3 %\t%4")
                      .arg(waarde("OMSCHRIJVING").toString().trimmed(), waarde("KODE").toString().trimmed(),
                           nl.toString(waarde("PERCENTAGE").toDouble(), 'f', 2), waarde("NUMMER").toString());
    }
    return keuzes;
}

} // namespace orders
