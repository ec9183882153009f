// Telling the grower of a row another workstation changed (see gewijzigdelders.h).
#include "platform/dataset/gewijzigdelders.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/kolomcodering.h"

#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/sqltext.h"
#include "platform/database/transactions.h"
#include "platform/dataset/rowstore.h"
#include "platform/system/logging.h"

#include <QLocale>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Columns by which a row names who wrote it last, where the table has them.
const QString kDoor = QStringLiteral("GEWIJZIGD_DOOR");
const QString kOp = QStringLiteral("GEWIJZIGD_OP");

QVariant celwaarde(const RowStore &store, const char *row, int column)
{
    const char *cell = rowcodec::cellPointer(store.layout, row, column);
    if (!cell)
        return {};
    const rowcodec::CellKind kind = store.layout.kinds[std::size_t(column)];
    if (kind == rowcodec::CellKind::Decimal)
        return rowcodec::decodeDecimal(cell).toString();
    return rowcodec::decodeCell(kind, cell);
}

// A value as the grower reads it in the message.
QString leesbaar(const QVariant &waarde)
{
    if (!waarde.isValid() || waarde.isNull())
        return QStringLiteral("(leeg)");
    QString tekst;
    switch (waarde.typeId()) {
    case QMetaType::QDate:
        tekst = waarde.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        break;
    case QMetaType::QDateTime:
        tekst = waarde.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        break;
    case QMetaType::Double:
        tekst = QLocale().toString(waarde.toDouble(), 'g', 15);
        break;
    case QMetaType::QByteArray:
        tekst = QString::fromUtf8(waarde.toByteArray());
        break;
    default:
        tekst = waarde.toString();
    }
    tekst = tekst.trimmed();
    if (tekst.isEmpty())
        return QStringLiteral("(leeg)");
    return tekst.size() > 80 ? tekst.left(80) + QStringLiteral("…") : tekst;
}

const QString kInvoerBlijft = QStringLiteral("\n\nUw invoer blijft staan. Lees de gegevens opnieuw in om verder te gaan.");

// What happened to the row `wat` (`bekend`: found by its key), and what
// became of the grower's write.
QString kopregel(const QString &wat, bool bekend, bool nogOpgeslagen, const QString &wie, bool eigenVerwijdering)
{
    QString tekst;
    if (!bekend)
        tekst = wat + QStringLiteral(" is intussen door een ander gewijzigd of verwijderd.");
    else if (!nogOpgeslagen)
        tekst = wat + QStringLiteral(" is intussen door een ander verwijderd.");
    else if (wie.isEmpty())
        tekst = wat + QStringLiteral(" is intussen door een ander gewijzigd.");
    else
        tekst = wat + QStringLiteral(" is intussen door een ander gewijzigd (%1).").arg(wie);
    return tekst + (eigenVerwijdering ? QStringLiteral(" Het is niet verwijderd.") : QStringLiteral(" Uw wijziging is niet opgeslagen."));
}

// A column stored now beside what the grower typed, where he changed it, or
// beside what he read, where the other changed it; empty when neither.
QString kolomregel(const QString &kolom, const QVariant &nu, const QVariant &gelezen, const QVariant &invoer, bool eigenVerwijdering,
                   bool doorProgramma)
{
    const QString opgeslagen = leesbaar(nu);
    const QString was = leesbaar(gelezen);
    const QString eigen = leesbaar(invoer);
    if (!eigenVerwijdering && eigen != was)
        return QStringLiteral("%1: %2 (uw invoer: %3)").arg(kolom, opgeslagen, eigen);
    if (opgeslagen != was && !doorProgramma)
        return QStringLiteral("%1: %2 (was: %3)").arg(kolom, opgeslagen, was);
    return {};
}

QString nuOpgeslagen(QStringList regels)
{
    regels.removeAll(QString());
    return regels.isEmpty() ? QString() : QStringLiteral("\n\nNu opgeslagen:\n") + regels.join(u'\n');
}

// True when the grower chose to read the rows again.
bool kiestOpnieuwInlezen(Dialogs &vragen, QString tekst, bool eigenVerwijdering)
{
    tekst += eigenVerwijdering
                 ? QStringLiteral("\n\nJa: opnieuw inlezen (het verwijderen vervalt).\n"
                                  "Annuleren: het record blijft uit de lijst. Opslaan kan pas na opnieuw inlezen.")
                 : QStringLiteral("\n\nJa: opnieuw inlezen (uw wijziging vervalt).\n"
                                  "Annuleren: uw invoer blijft staan, zodat u die kunt overnemen. Opslaan kan pas na opnieuw inlezen.");
    return vragen.ask(tekst, Buttons::YesCancel, DialogIcon::Warning, Answer::Cancel) == Answer::Yes;
}

} // namespace

RijGewijzigdElders::RijGewijzigdElders(const QString &tekst, bool verwijdering)
    : ActieGestopt(Soort::Waarschuwing, tekst + kInvoerBlijft)
    , m_tekst(tekst)
    , m_verwijdering(verwijdering)
{
}

void weigerRijGewijzigdElders(const QSqlDatabase &db, const QString &tabel, const std::vector<std::pair<QString, QVariant>> &sleutel,
                              const std::vector<Kolominvoer> &kolommen, bool verwijdering)
{
    QStringList namen;
    QStringList voorwaarden;
    QVariantList waarden;
    for (const auto &[kolom, waarde] : sleutel) {
        namen.append(kolom + u' ' + leesbaar(waarde));
        voorwaarden.append(sqltext::quotedName(kolom) + QStringLiteral(" = ?"));
        waarden.append(waarde);
    }
    QStringList gevraagd;
    for (const Kolominvoer &k : kolommen)
        gevraagd.append(sqltext::quotedName(k.kolom));
    const QString wat = QStringLiteral("Het record %1 (%2)").arg(tabel, namen.join(QStringLiteral(", ")));
    Log::warning(LogChannel::Sql, QStringLiteral("%1 niet opgeslagen, intussen door een ander gewijzigd").arg(wat));
    const std::vector<QSqlRecord> nu =
        SqlOpdracht(db, QStringLiteral("select %1 from %2 where %3")
                            .arg(gevraagd.join(QStringLiteral(", ")), sqltext::quotedName(tabel), voorwaarden.join(QStringLiteral(" and "))))
            .rijen(waarden);
    QString tekst = kopregel(wat, true, !nu.empty(), {}, verwijdering);
    if (!nu.empty()) {
        QStringList regels;
        for (const Kolominvoer &k : kolommen)
            regels.append(kolomregel(k.kolom, nu.front().value(k.kolom), k.gelezen, k.invoer, verwijdering, false));
        tekst += nuOpgeslagen(regels);
    }
    throw RijGewijzigdElders(tekst, verwijdering);
}

void vraagOpnieuwInlezen(Dialogs &vragen, const RijGewijzigdElders &geweigerd, const std::function<void()> &opnieuwInlezen)
{
    if (kiestOpnieuwInlezen(vragen, geweigerd.tekst(), geweigerd.verwijdering()))
        opnieuwInlezen();
    throw GewijzigdElders(geweigerd.tekst());
}

// What a dataset's refused write read and the grower typed, kept until the
// write has ended: only then is what is stored now read, past the snapshot
// of the write's transaction.
struct DatasetGewijzigdElders::Conflict {
    QPointer<Dataset> dataset;
    QString verbinding;
    QString tabel;
    QString wat;
    bool keyFound = false;
    bool eigenVerwijdering = false;
    bool metWie = false;
    QStringList voorwaarden;
    QVariantList waarden;
    QStringList gelezenKolommen;
    std::vector<Kolominvoer> kolommen;
    std::vector<bool> doorProgramma;
};

namespace {

const QString kInTransactie = QStringLiteral(" is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen; "
                                             "uw invoer blijft staan. Lees de gegevens opnieuw in om verder te gaan.");

// Tells the grower with what is stored now and lets him choose; the action
// then stops.
[[noreturn]] void vertel(const DatasetGewijzigdElders::Conflict &c)
{
    const QSqlDatabase db = QSqlDatabase::database(c.verbinding, false);
    // What is stored now: the row by its key, with who wrote it where the table says so.
    std::optional<QSqlRecord> nu;
    if (c.keyFound) {
        const std::vector<QSqlRecord> rijen =
            SqlOpdracht(db, QStringLiteral("select %1 from %2 where %3")
                                .arg(c.gelezenKolommen.join(QStringLiteral(", ")), sqltext::quotedName(c.tabel),
                                     c.voorwaarden.join(QStringLiteral(" and "))))
                .rijen(c.waarden);
        if (!rijen.empty())
            nu = rijen.front();
    }

    QString wie;
    if (nu && c.metWie && !nu->value(kDoor).toString().trimmed().isEmpty())
        wie = QStringLiteral("door %1 op %2").arg(nu->value(kDoor).toString().trimmed(), leesbaar(nu->value(kOp)));
    QString tekst = kopregel(c.wat, c.keyFound, nu.has_value(), wie, c.eigenVerwijdering);

    // The values stored now beside the grower's own: of the columns he
    // changed, and of every column the other changed.
    if (nu) {
        QStringList regels;
        for (std::size_t i = 0; i < c.kolommen.size(); ++i) {
            const Kolominvoer &k = c.kolommen[i];
            regels.append(kolomregel(k.kolom, nu->value(k.kolom), k.gelezen, k.invoer, c.eigenVerwijdering, c.doorProgramma[i]));
        }
        tekst += nuOpgeslagen(regels);
    }
    // Nobody handed the dataset an answerer to choose with: the action stops
    // with what is stored now, and the grower's input stays.
    Dialogs *vragen = c.dataset ? c.dataset->answerer() : nullptr;
    if (!vragen)
        stopMetWaarschuwing(tekst + kInvoerBlijft);
    if (kiestOpnieuwInlezen(*vragen, tekst, c.eigenVerwijdering)) {
        // Read again once the write that asked has unwound: a dataset is
        // never reopened inside its own post.
        QMetaObject::invokeMethod(
            c.dataset.data(),
            [ds = c.dataset] {
                voerBewaaktUit([ds] {
                    if (!ds || !ds->active())
                        return;
                    if (ds->editing())
                        ds->cancel();
                    ds->cancelUpdates();
                    ds->refresh();
                });
            },
            Qt::QueuedConnection);
    }
    throw GewijzigdElders(c.wat + QStringLiteral(" intussen door een ander gewijzigd; niet opgeslagen"));
}

} // namespace

DatasetGewijzigdElders::DatasetGewijzigdElders(std::shared_ptr<const Conflict> conflict)
    : ActieGestopt(Soort::Waarschuwing, conflict->wat + kInTransactie)
    , m_conflict(std::move(conflict))
{
}

void vraagGewijzigdElders(const DatasetGewijzigdElders &geweigerd)
{
    vertel(geweigerd.conflict());
}

void weigerGewijzigdElders(Dataset &dataset, const RowStore &store, const QSqlDatabase &db, int rowId,
                           const TableInfo &info, const std::vector<int> &keyColumns, const std::vector<int> &writable,
                           const std::vector<int> &programMoved, bool keyFound)
{
    const RowChange &change = store.changes.at(rowId);
    const char *gelezen = store.originalRow(rowId);
    const char *invoer = store.row(rowId);
    const auto naam = [&store](int c) { return store.columns[std::size_t(c)].name; };

    auto c = std::make_shared<DatasetGewijzigdElders::Conflict>();
    c->dataset = &dataset;
    c->verbinding = db.connectionName();
    c->tabel = info.table;
    c->keyFound = keyFound;
    c->eigenVerwijdering = change.kind == RowChange::Deleted;
    QStringList sleutel;
    for (int k : keyColumns) {
        const QVariant waarde = celwaarde(store, gelezen, k);
        sleutel.append(naam(k) + u' ' + leesbaar(waarde));
        if (waarde.isNull()) {
            c->voorwaarden.append(sqltext::quotedName(naam(k)) + QStringLiteral(" is null"));
        } else {
            c->voorwaarden.append(sqltext::quotedName(naam(k)) + QStringLiteral(" = ?"));
            c->waarden.append(waarde);
        }
    }
    c->wat = keyFound ? QStringLiteral("Het record %1 (%2)").arg(info.table, sleutel.join(QStringLiteral(", ")))
                      : QStringLiteral("Een record van %1").arg(info.table);
    for (int k : writable) {
        c->gelezenKolommen.append(sqltext::quotedName(naam(k)));
        // A coded column (a password) is shown neither stored nor typed.
        if (kolomcodering(info.table, naam(k)))
            continue;
        c->kolommen.push_back({naam(k), celwaarde(store, gelezen, k), celwaarde(store, invoer, k)});
        c->doorProgramma.push_back(std::find(programMoved.begin(), programMoved.end(), k) != programMoved.end());
    }
    c->metWie = info.columns.contains(kDoor) && info.columns.contains(kOp);
    if (c->metWie)
        c->gelezenKolommen << kDoor << kOp;
    Log::warning(LogChannel::Sql, QStringLiteral("%1: %2 niet opgeslagen, intussen door een ander gewijzigd")
                                      .arg(dataset.objectName(), c->wat));

    // Inside the caller's transaction its snapshot may still show the row as
    // it was: the action stops, the caller's writes roll back, the input
    // stays, and the caller may ask with what is stored then
    // (vraagGewijzigdElders).
    if (Transactions::inTransaction(db.connectionName()))
        throw DatasetGewijzigdElders(std::move(c));
    vertel(*c);
}

} // namespace platform
