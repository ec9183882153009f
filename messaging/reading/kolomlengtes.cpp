/*
 * Holds every text value about to be stored against the character length the database gives for
 * its column, and throws on the first that is too long. Lengths come from the system tables once
 * per table name and are kept by column name; a second cache puts them in the order of the
 * caller's column list, so that repeated rows are compared by position alone.
 */
#include "messaging/reading/kolomlengtes.h"

#include "core/database/dm.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

namespace messaging {

namespace {

// The text columns of a table with their length in characters.
QHash<QString, int> tekstkolommen(const QSqlDatabase &db, const QString &tabel)
{
    QHash<QString, int> lengtes;
    for (const QSqlRecord &r : platform::leesRijen(db,
             QStringLiteral("select trim(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF "
                            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "where RF.RDB$RELATION_NAME = ? and F.RDB$CHARACTER_LENGTH is not null"),
             {tabel.toUpper()}))
        lengtes.insert(r.value(0).toString(), r.value(1).toInt());
    return lengtes;
}

} // namespace

void KolomLengtes::Controleer(const QString &tabel, const QStringList &kolommen, const QVariantList &waarden)
{
    Volgorde &volgorde = m_volgorden[tabel];
    // Another column list for the same table rebuilds the order from the kept lengths, without a
    // new query.
    if (volgorde.lengtes.empty() || volgorde.kolommen != kolommen) {
        if (!m_tabellen.contains(tabel))
            m_tabellen.insert(tabel, tekstkolommen(m_db, tabel));
        const QHash<QString, int> &lengtes = m_tabellen[tabel];
        volgorde.kolommen = kolommen;
        volgorde.lengtes.clear();
        for (const QString &kolom : kolommen)
            volgorde.lengtes.push_back(lengtes.value(kolom.trimmed().toUpper(), -1));
    }
    for (qsizetype i = 0; i < kolommen.size() && i < waarden.size(); ++i) {
        // Text of exactly the column's length passes: 20 characters fit a length of 20, 21 throw.
        // Numbers, dates and columns without a length are passed over.
        const int lengte = volgorde.lengtes[size_t(i)];
        if (lengte < 0 || waarden[i].typeId() != QMetaType::QString)
            continue;
        const QString waarde = waarden[i].toString();
        if (waarde.size() > lengte)
            throw core::DatabaseError(QStringLiteral("Waarde \"%1\" is te lang voor %2.%3 (ten hoogste %4 tekens)")
                                          .arg(waarde, tabel, kolommen[i].trimmed().toUpper(), QString::number(lengte))
                                          .toStdString());
    }
}

} // namespace messaging
