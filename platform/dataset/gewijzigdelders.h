#pragma once
// A row another workstation changed or deleted since a dataset read it: the
// write-back refused the grower's update or delete (UpdateWriter), and this
// tells him so through the dataset's answerer, with the values stored now (and
// who stored them, where the row names that), and lets him choose between
// reading the rows again (his change dropped) and keeping his input on screen
// to copy it. Either way the action then stops (GewijzigdElders, a
// SilentAbort: he has been told, nobody tells him again). For a dataset
// nobody handed an answerer the action stops with the message instead
// (ActieGestopt); his input stays. Inside a caller's transaction the action
// stops first (DatasetGewijzigdElders), so that the caller's writes roll
// back; the caller then asks the same (vraagGewijzigdElders).
//
// Rows written by statements of their own instead of through a dataset are
// refused the same way (weigerRijGewijzigdElders): the statement finds the row
// only as it was read, and a row not found is told with what is stored now.
//
// The tables another workstation may change while this one has them on
// screen, and how each write over them is guarded:
// - every table a window or action writes through a dataset (PRODUKT,
//   KOPERS, NAW, ALGINST, ORDERS_ITEMS, FACTUURITEMS, ...): the dataset's
//   write-back (updatewriter.h) finds the row only as it was read;
// - the note and its rows (EAB, lots, trolleys, letters, the pictures of a
//   lot and of the sample trolley): the note's write count
//   (deliverynotes/notes/dmeabversie.h), raised by every write of it;
// - an answer to an order line: the status the order list read
//   (orders/orders/orderoverzicht.h);
// - EAB_PRODUKT_SORTEERKODE, a product's sort codes, and
//   EAB_PARTIJ_SORTEERKODEN positions 5 and up, a lot's further ones: each
//   position only over the type and value it was read as
//   (masterdata/products/sorteerkodenopslag.h);
// - PRODUCT_BEELDEN, a product's pictures: a replaced or removed picture
//   only over the one read at its place, a move only over the places read,
//   the default mark only on a link still there
//   (masterdata/products/produktbeelden.h, and the product pictures' grid of
//   imagebank/storage/beeldbank.h);
// - INFOKODE updated from a file: each code only over what the comparison
//   read (masterdata/tables/infokodes.h).
// Columns the program itself rewrites from other tables or the code lists
// (a product's summaries and code-list sort-code types, the settings'
// counters and dates) are the program's own: another workstation's move of
// them refuses no save (Dataset::setProgramMovedFields).
#include "platform/actions/abort.h"
#include "platform/dataset/tableinfo.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Dataset;
class Dialogs;
class RowStore;

// A save refused because another workstation changed the row; already told.
class GewijzigdElders : public SilentAbort {
public:
    using SilentAbort::SilentAbort;
};

// `programMoved`: the writable columns the program itself moves; shown only
// where the grower typed over them.
[[noreturn]] void weigerGewijzigdElders(Dataset &dataset, const RowStore &store, const QSqlDatabase &db, int rowId,
                                        const TableInfo &info, const std::vector<int> &keyColumns,
                                        const std::vector<int> &writable, const std::vector<int> &programMoved,
                                        bool keyFound);

// A row written by a statement of its own, refused because another
// workstation changed or deleted it since it was read. Thrown inside the
// write, so that its transaction rolls back first; the action guard then
// shows it as a warning, or a window that can read its rows again asks with
// vraagOpnieuwInlezen.
class RijGewijzigdElders : public ActieGestopt {
public:
    RijGewijzigdElders(const QString &tekst, bool verwijdering);
    // The message without what the guard adds to it.
    const QString &tekst() const { return m_tekst; }
    bool verwijdering() const { return m_verwijdering; }

private:
    QString m_tekst;
    bool m_verwijdering;
};

// A column of the refused row: its value as read and as the grower left it.
struct Kolominvoer {
    QString kolom;
    QVariant gelezen;
    QVariant invoer;
};

// Reads what is stored now under `sleutel` (column, value) in `tabel` and
// throws RijGewijzigdElders with it beside the grower's `kolommen`.
// `verwijdering`: the grower's write was a delete.
[[noreturn]] void weigerRijGewijzigdElders(const QSqlDatabase &db, const QString &tabel,
                                           const std::vector<std::pair<QString, QVariant>> &sleutel,
                                           const std::vector<Kolominvoer> &kolommen, bool verwijdering);

// Asks the grower, after the refused write ended, whether to read the rows
// again (`opnieuwInlezen`, his change dropped) or to keep his input on
// screen; either way the action then stops (GewijzigdElders).
[[noreturn]] void vraagOpnieuwInlezen(Dialogs &vragen, const RijGewijzigdElders &geweigerd,
                                      const std::function<void()> &opnieuwInlezen);

// A dataset's write-back refused inside a caller's transaction because
// another workstation changed the row (weigerGewijzigdElders): the action
// stops, so that the caller's writes roll back first. Uncaught, the action
// guard shows it as a warning; a caller that catches it once its
// transaction has ended asks the full question with vraagGewijzigdElders.
class DatasetGewijzigdElders : public ActieGestopt {
public:
    struct Conflict;
    explicit DatasetGewijzigdElders(std::shared_ptr<const Conflict> conflict);
    const Conflict &conflict() const { return *m_conflict; }

private:
    std::shared_ptr<const Conflict> m_conflict;
};

// Asks, after the caller's transaction ended, what the dataset asks outside
// one: what is stored now beside what the grower typed, and whether to read
// the dataset again (his change dropped) or keep his input on screen;
// either way the action then stops (GewijzigdElders).
[[noreturn]] void vraagGewijzigdElders(const DatasetGewijzigdElders &geweigerd);

} // namespace platform
