/*
 * Finds names for message files by counting up until the disk shows no file of that name. The two
 * formatters only build text; VrijeBestandsnaam tries their results against the given folders, and
 * NieuweEABBestandsnaam puts the chosen folder in front.
 */
#include "deliverynotes/sending/berichtbestandsnaam.h"

#include "core/database/dm.h"

#include <QFileInfo>

#include <algorithm>

namespace deliverynotes {

QString EABBestandsnaam(const QDate &datum, int volgnummer)
{
    // 5 March 2024 with number 2 gives "050324.2.txt".
    return datum.toString(QStringLiteral("ddMMyy")) + QLatin1Char('.') + QString::number(volgnummer) + QStringLiteral(".txt");
}

QString EKTBestandsnaam(const QDate &datum, int volgnummer)
{
    return QStringLiteral("EKT_") + datum.toString(QStringLiteral("ddMMyy")) + QLatin1Char('_') + QString::number(volgnummer)
        + QStringLiteral(".txt");
}

QString VrijeBestandsnaam(BerichtSoort soort, const QDate &datum, const QStringList &mappen)
{
    for (int n = 1;; ++n) {
        const QString naam = soort == BerichtSoort::EAB ? EABBestandsnaam(datum, n) : EKTBestandsnaam(datum, n);
        // Nothing is reserved: until the file is written, a second call returns the same name.
        const bool bezet = std::any_of(mappen.begin(), mappen.end(),
                                       [&naam](const QString &map) { return QFileInfo::exists(map + naam); });
        if (!bezet)
            return naam;
    }
}

QString NieuweEABBestandsnaam(core::TDM &dm, bool verzonden, const QDate &datum)
{
    const QString nietVerzonden = dm.mappen().Get_MapNietVerzonden();
    const QString verzondenEAB = dm.mappen().Get_MapVerzondenEAB();
    // Both folders are searched whichever one the path points to.
    return (verzonden ? verzondenEAB : nietVerzonden) + VrijeBestandsnaam(BerichtSoort::EAB, datum, {nietVerzonden, verzondenEAB});
}

} // namespace deliverynotes
