#include "core/database/nieuwedatabase.h"

#include "core/settings/datafolders.h"
#include "platform/database/sqlopdracht.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>

namespace core {

namespace {

struct MapInstelling {
    const char *kolom;
    const char *map;
};

const MapInstelling kMappen[] = {
    {"DIR1", "Berichten/Uitgaand/"},
    {"DIR3", "Berichten/Opgehaald/"},
    {"DIR2", "Fotoboek/"},
    {"DIR4", "Nieuwe fotos/"},
};

bool mislukt(QString *fout, const QString &tekst)
{
    if (fout)
        *fout = tekst;
    return false;
}

bool mappenInstellen(QSqlDatabase &db, const QString &dataMap, QString *fout)
{
    try {
        if (platform::SqlOpdracht(db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'ALGINST'"))
                .eersteWaarde()
                .toInt()
            == 0)
            return true; // not a main database
    } catch (const platform::SqlFout &reden) {
        return mislukt(fout, reden.reden());
    }
    QHash<QString, QString> waarden;
    for (const MapInstelling &m : kMappen) {
        const QString map = dataMap + QString::fromUtf8(m.map);
        if (!QDir().mkpath(map))
            return mislukt(fout, QStringLiteral("Kan de map %1 niet aanmaken").arg(map));
        waarden.insert(QString::fromLatin1(m.kolom), map);
    }
    QDir().mkpath(waarden.value(QStringLiteral("DIR1")) + QStringLiteral("Verzonden/"));
    QVariantList mappen;
    for (const char *kolom : {"DIR1", "DIR2", "DIR3", "DIR4"})
        mappen << waarden.value(QString::fromLatin1(kolom));
    try {
        platform::SqlOpdracht(db, QStringLiteral("update ALGINST set DIR1 = ?, DIR2 = ?, DIR3 = ?, DIR4 = ?")).voerUit(mappen);
    } catch (const platform::SqlFout &reden) {
        return mislukt(fout, reden.reden());
    }
    return true;
}

} // namespace

bool MaakNieuweDatabase(const QString &pad, const QString &script, const platform::DatabaseLogin &login, QString *fout)
{
    if (!platform::createDatabaseFromScript(pad, script, login, fout))
        return false;
    const QString verbinding = QStringLiteral("nieuweDatabase");
    bool gelukt = false;
    {
        QSqlDatabase db = platform::addConnection(verbinding, pad, login);
        if (!db.open())
            mislukt(fout, db.lastError().text());
        else
            gelukt = mappenInstellen(db, metSlash(QFileInfo(pad).absolutePath()), fout);
        db.close();
    }
    QSqlDatabase::removeDatabase(verbinding);
    return gelukt;
}

} // namespace core
