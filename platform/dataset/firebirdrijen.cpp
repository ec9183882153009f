// Reading a Firebird query's rows with the client API (see firebirdrijen.h).
#include "platform/dataset/firebirdrijen.h"

#include "platform/database/firebirdstatus.h"
#include "platform/database/transactions.h"
#include "platform/dataset/kolomcodering.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <cstring>
#include <type_traits>

namespace platform {

static_assert(std::is_same_v<isc_stmt_handle, unsigned int>, "FirebirdRijen keeps the handle as unsigned int");
static_assert(std::is_same_v<isc_db_handle, unsigned int>, "FirebirdRijen keeps the handle as unsigned int");
static_assert(std::is_same_v<isc_tr_handle, unsigned int>, "FirebirdRijen keeps the handle as unsigned int");

namespace {

// ISC dates count days from 17 November 1858, Julian day 2400001.
constexpr qint32 kIscDateToJulianDay = 2400001;

// The most a blob read asks the engine for at once; a longer segment comes
// in parts.
constexpr unsigned short kSegment = 16384;

template <typename T>
T lees(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

QSqlError engineFout(const ISC_STATUS *status)
{
    return QSqlError(QString(), statusText(status), QSqlError::StatementError, QString::number(isc_sqlcode(status)));
}

template <typename T>
bool heeftHandle(const QVariant &handle)
{
    return handle.metaType() == QMetaType::fromType<T>() && *static_cast<const T *>(handle.constData()) != 0;
}

} // namespace

// How one column's engine value becomes its cell.
struct FirebirdRijen::Kolom {
    enum Soort { Klein, Geheel, Groot, Float, Double, Datum, Tijd, Tijdstip, Tekst, VariabeleTekst, Waarheid, Blob };
    Soort soort = Geheel;
    bool geschaald = false; // NUMERIC/DECIMAL: integer units of 10^-schaal
    int schaal = 0;
    std::size_t plek = 0;   // of the value in m_buffer
    std::size_t lengte = 0; // the engine's length in bytes
    bool kanNull = false;
    const Kolomcodering *codering = nullptr;
};

std::unique_ptr<FirebirdRijen> FirebirdRijen::voor(const QSqlDatabase &db, const QSqlQuery &query,
                                                   const rowcodec::Layout &layout,
                                                   const std::vector<const Kolomcodering *> &coderingen)
{
    const QVariant statement = query.result()->handle();
    const QVariant database = db.driver()->handle();
    const int aantal = layout.columnCount();
    if (!heeftHandle<isc_stmt_handle>(statement) || !heeftHandle<isc_db_handle>(database) || aantal == 0)
        return nullptr;
    std::unique_ptr<FirebirdRijen> rijen(new FirebirdRijen);
    rijen->m_statement = *static_cast<const isc_stmt_handle *>(statement.constData());
    rijen->m_database = *static_cast<const isc_db_handle *>(database.constData());

    rijen->m_beschrijving = std::make_unique<char[]>(XSQLDA_LENGTH(aantal));
    auto *da = reinterpret_cast<XSQLDA *>(rijen->m_beschrijving.get());
    da->version = SQLDA_VERSION1;
    da->sqln = short(aantal);
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_describe(status, &rijen->m_statement, SQL_DIALECT_V6, da) || da->sqld != aantal)
        return nullptr;

    using rowcodec::CellKind;
    std::size_t grootte = 0;
    bool blobs = false;
    for (int i = 0; i < aantal; ++i) {
        const XSQLVAR &var = da->sqlvar[i];
        const CellKind soort = layout.kinds[std::size_t(i)];
        Kolom k;
        k.lengte = std::size_t(var.sqllen);
        k.kanNull = var.sqltype & 1;
        k.codering = coderingen[std::size_t(i)];
        k.geschaald = var.sqlscale < 0;
        k.schaal = -var.sqlscale;
        CellKind verwacht = CellKind::Variant;
        switch (var.sqltype & ~1) {
        case SQL_SHORT:
            k.soort = Kolom::Klein;
            verwacht = k.geschaald ? CellKind::Decimal : CellKind::Int32;
            break;
        case SQL_LONG:
            k.soort = Kolom::Geheel;
            verwacht = k.geschaald ? CellKind::Decimal : CellKind::Int32;
            break;
        case SQL_INT64:
            k.soort = Kolom::Groot;
            verwacht = k.geschaald ? CellKind::Decimal : CellKind::Int64;
            break;
        case SQL_FLOAT:
            k.soort = Kolom::Float;
            verwacht = CellKind::Double;
            break;
        case SQL_DOUBLE:
            k.soort = Kolom::Double;
            verwacht = CellKind::Double;
            break;
        case SQL_TYPE_DATE:
            k.soort = Kolom::Datum;
            verwacht = CellKind::Date;
            break;
        case SQL_TYPE_TIME:
            k.soort = Kolom::Tijd;
            verwacht = CellKind::Time;
            break;
        case SQL_TIMESTAMP:
            k.soort = Kolom::Tijdstip;
            verwacht = CellKind::DateTime;
            break;
        case SQL_TEXT:
            k.soort = Kolom::Tekst;
            verwacht = CellKind::Text;
            break;
        case SQL_VARYING:
            k.soort = Kolom::VariabeleTekst;
            verwacht = CellKind::Text;
            k.lengte += sizeof(short);
            break;
        case SQL_BOOLEAN:
            k.soort = Kolom::Waarheid;
            verwacht = CellKind::Bool;
            break;
        case SQL_BLOB: // text or binary: the driver gives the stored bytes of either
            if (var.relname_length == 0) // made by the statement
                return nullptr;
            k.soort = Kolom::Blob;
            verwacht = CellKind::Bytes;
            blobs = true;
            break;
        default: // arrays
            return nullptr;
        }
        // A scale the layout does not keep, or a coding of anything but text,
        // would give another value than the driver's road: leave it to that road.
        if (verwacht != soort || (k.codering && verwacht != CellKind::Text))
            return nullptr;
        grootte = (grootte + 7) & ~std::size_t(7);
        k.plek = grootte;
        grootte += k.lengte;
        rijen->m_kolommen.push_back(k);
    }
    rijen->m_buffer.resize(grootte + 1);
    rijen->m_nulls.assign(std::size_t(aantal), 0);
    for (int i = 0; i < aantal; ++i) {
        da->sqlvar[i].sqldata = rijen->m_buffer.data() + rijen->m_kolommen[std::size_t(i)].plek;
        da->sqlvar[i].sqlind = &rijen->m_nulls[std::size_t(i)];
    }
    if (blobs) {
        // Inside an explicit transaction a blob may be one that transaction
        // wrote and has not committed: only the driver can read it. Inside a
        // read-only one the driver reads it there, without a transaction more.
        if (Transactions::inTransaction(db.connectionName()) || Transactions::leesId(db.connectionName()) != 0)
            return nullptr;
        // A snapshot, so that every row's blob is of one moment.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        if (isc_start_transaction(status, &rijen->m_transactie, 1, &rijen->m_database, short(sizeof tpb), tpb))
            return nullptr;
        rijen->m_blob.resize(kSegment);
    }
    return rijen;
}

FirebirdRijen::~FirebirdRijen()
{
    if (m_transactie == 0)
        return;
    // It wrote nothing: a refused commit (a lost connection) loses nothing,
    // and is rolled back so that the engine lets go of it.
    ISC_STATUS_ARRAY status{};
    if (isc_commit_transaction(status, &m_transactie))
        isc_rollback_transaction(status, &m_transactie);
}

bool FirebirdRijen::volgende(rowcodec::RowWriter &writer)
{
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS uitkomst = isc_dsql_fetch(status, &m_statement, SQL_DIALECT_V6,
                                               reinterpret_cast<XSQLDA *>(m_beschrijving.get()));
    if (uitkomst == 100)
        return false;
    if (uitkomst != 0) {
        m_fout = engineFout(status);
        return false;
    }
    writer.begin();
    for (std::size_t i = 0; i < m_kolommen.size(); ++i) {
        const Kolom &kolom = m_kolommen[i];
        if (kolom.kanNull && m_nulls[i] < 0)
            writer.addNull();
        else if (!schrijf(kolom, writer))
            return false;
    }
    return true;
}

bool FirebirdRijen::leesBlob(const Kolom &kolom)
{
    auto id = lees<ISC_QUAD>(m_buffer.data() + kolom.plek);
    // A stored blob's ID begins with its table's number; one the statement
    // made has none, and only the driver's transaction can open it.
    if (id.gds_quad_high == 0) {
        m_alleenViaDriver = true;
        return false;
    }
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, &m_database, &m_transactie, &blob, &id, 0, nullptr)) {
        m_fout = engineFout(status);
        return false;
    }
    m_blobLengte = 0;
    bool gelezen = true;
    for (;;) {
        if (m_blob.size() < m_blobLengte + kSegment)
            m_blob.resize(m_blobLengte + kSegment);
        unsigned short lengte = 0;
        const ISC_STATUS uitkomst = isc_get_segment(status, &blob, &lengte, kSegment, m_blob.data() + m_blobLengte);
        if (uitkomst == 0 || uitkomst == isc_segment) { // a whole segment, or as much of it as fitted
            m_blobLengte += lengte;
            continue;
        }
        if (uitkomst != isc_segstr_eof) {
            m_fout = engineFout(status);
            gelezen = false;
        }
        break;
    }
    ISC_STATUS_ARRAY sluiten{};
    if (isc_close_blob(sluiten, &blob) && gelezen) {
        m_fout = engineFout(sluiten);
        return false;
    }
    return gelezen;
}

bool FirebirdRijen::schrijf(const Kolom &kolom, rowcodec::RowWriter &writer)
{
    const char *p = m_buffer.data() + kolom.plek;
    switch (kolom.soort) {
    case Kolom::Klein:
    case Kolom::Geheel:
    case Kolom::Groot: {
        const qint64 waarde = kolom.soort == Kolom::Klein    ? lees<qint16>(p)
                              : kolom.soort == Kolom::Geheel ? lees<qint32>(p)
                                                             : lees<qint64>(p);
        if (kolom.geschaald)
            writer.addDecimal(waarde, kolom.schaal);
        else if (kolom.soort == Kolom::Groot)
            writer.addInt64(waarde);
        else
            writer.addInt32(qint32(waarde));
        return true;
    }
    case Kolom::Float:
        writer.addDouble(double(lees<float>(p)));
        return true;
    case Kolom::Double:
        writer.addDouble(lees<double>(p));
        return true;
    case Kolom::Datum:
        writer.addDate(lees<ISC_DATE>(p) + kIscDateToJulianDay);
        return true;
    case Kolom::Tijd:
        // Tenths of milliseconds, cut to whole ones as QTime takes them.
        writer.addTime(qint32(lees<ISC_TIME>(p) / 10));
        return true;
    case Kolom::Tijdstip: {
        const auto tijdstip = lees<ISC_TIMESTAMP>(p);
        writer.addDateTime(tijdstip.timestamp_date + kIscDateToJulianDay, qint32(tijdstip.timestamp_time / 10));
        return true;
    }
    case Kolom::Tekst:
    case Kolom::VariabeleTekst: {
        const bool variabel = kolom.soort == Kolom::VariabeleTekst;
        const char *tekst = variabel ? p + sizeof(short) : p;
        const std::size_t lengte = variabel ? std::size_t(lees<unsigned short>(p)) : kolom.lengte;
        if (kolom.codering)
            writer.add(kolom.codering->lezen(QString::fromUtf8(tekst, qsizetype(lengte))));
        else
            writer.addText(tekst, lengte);
        return true;
    }
    case Kolom::Waarheid:
        writer.addBool(*p != 0);
        return true;
    case Kolom::Blob:
        if (!leesBlob(kolom))
            return false;
        // The codec takes bytes as a QVariant; this one shares the buffer, no
        // copy. Not null, also when empty: m_blob always holds a buffer.
        writer.add(QVariant(QByteArray::fromRawData(m_blob.data(), qsizetype(m_blobLengte))));
        return true;
    }
    return true;
}

} // namespace platform
