// Record numbers from a sequence per table (see sleutels.h).
#include "core/database/sleutels.h"

#include <QRegularExpression>

#include "platform/database/sqlopdracht.h"

namespace core {

namespace {

qint64 eersteGetal(const QSqlDatabase &db, const QString &sql)
{
    QVariant waarde;
    try {
        waarde = platform::SqlOpdracht(db, sql).eersteWaarde();
    } catch (const platform::SqlFout &fout) {
        throw SleutelFout(QStringLiteral("%1\n%2").arg(fout.reden(), sql).toStdString());
    }
    if (!waarde.isValid())
        throw SleutelFout(QStringLiteral("geen rij\n%1").arg(sql).toStdString());
    return waarde.toLongLong();
}

} // namespace

qint64 VolgendNummer(const QSqlDatabase &db, const QString &tabel)
{
    static const QRegularExpression naamPatroon(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    const QString naam = tabel.trimmed().toUpper();
    if (!naamPatroon.match(naam).hasMatch())
        throw SleutelFout(QStringLiteral("'%1' is geen tabelnaam").arg(tabel).toStdString());
    const QString reeks = QStringLiteral("GEN_%1_NUMMER").arg(naam);
    const qint64 nummer = eersteGetal(db, QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(reeks));
    const qint64 hoogste = eersteGetal(db, QStringLiteral("select coalesce(max(NUMMER), 0) from %1").arg(naam));
    if (nummer > hoogste)
        return nummer;
    // gen_id adds atomically: a connection that catches up at the same time
    // still ends on a number of its own.
    return eersteGetal(db, QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(reeks).arg(hoogste - nummer + 1));
}

} // namespace core
