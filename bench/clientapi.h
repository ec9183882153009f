/*
 * Runs one SQL statement through the raw client API and copies its whole result into memory. Named
 * parameters are rewritten to question marks, the statement is prepared, and the engine's
 * description of its columns and parameters sizes the descriptor areas that carry values in and
 * out. The steps must keep their order: transaction, statement, prepare, describe, bind, execute,
 * fetch. The engine writes each fetched row over the previous one in a shared buffer, so a row is
 * converted to Waarde values before the next fetch. Engine errors become exceptions through
 * controleer, and local guards release the statement and transaction.
 */
#pragma once
// The yardstick of every list: the same statement through the Firebird
// client API alone, on the same connection, every row fetched and kept as
// plain values (integers, doubles, the text's bytes, a blob's contents), in
// a read-only snapshot of its own. Nothing of a list can be faster than this.
#include "platform/database/firebirdstatus.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bench {

using Waarde = std::variant<std::monostate, std::int64_t, double, std::string>;

namespace clientapi {

inline void controleer(const ISC_STATUS *status, const QString &wat)
{
    // A status vector reports an error when it opens with 1 and a nonzero code follows. Anything
    // else returns normally, so callers carry on after this call unless it throws.
    if (status[0] == 1 && status[1] != 0)
        throw std::runtime_error((wat + QStringLiteral(": ") + platform::statusText(status)).toStdString());
}

// A descriptor area of `aantal` variables.
inline std::unique_ptr<char[]> beschrijving(short aantal)
{
    // XSQLDA ends in an array of variables, so its size depends on the count. At least one is
    // reserved, which keeps the area valid for a statement without parameters.
    auto da = std::make_unique<char[]>(XSQLDA_LENGTH(std::max<short>(aantal, 1)));
    auto *d = reinterpret_cast<XSQLDA *>(da.get());
    // The engine reads version and sqln before it fills the area: sqln is the room available,
    // while sqld comes back as the number really needed.
    d->version = SQLDA_VERSION1;
    d->sqln = std::max<short>(aantal, 1);
    return da;
}

inline XSQLDA *als(const std::unique_ptr<char[]> &da) { return reinterpret_cast<XSQLDA *>(da.get()); }

// A value of type T as the engine wrote it at `p`.
template <typename T>
T gelezen(const char *p)
{
    T waarde;
    // Copying the bytes avoids reading through a cast pointer, so `p` needs no particular
    // alignment.
    std::memcpy(&waarde, p, sizeof waarde);
    return waarde;
}

// A parameter as the engine reads it from text: it converts to the column's type.
inline std::string alsTekst(const QVariant &waarde)
{
    // Dates and times get a fixed notation, independent of locale, with milliseconds kept. A null
    // value gives empty text here; the caller's null indicator is what makes it NULL.
    if (waarde.typeId() == QMetaType::QDateTime)
        return waarde.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
    if (waarde.typeId() == QMetaType::QDate)
        return waarde.toDate().toString(Qt::ISODate).toStdString();
    return waarde.toString().toUtf8().toStdString();
}

inline std::string blob(ISC_STATUS *status, isc_db_handle &db, isc_tr_handle &tr, ISC_QUAD id)
{
    isc_blob_handle handle = 0;
    if (isc_open_blob2(status, &db, &tr, &handle, &id, 0, nullptr))
        controleer(status, QStringLiteral("open blob"));
    std::string inhoud;
    char segment[16384];
    for (;;) {
        unsigned short lengte = 0;
        // A segment larger than the buffer comes in parts, each but the last reported as
        // isc_segment, which is not a failure. A segment of 40000 bytes arrives as 16384, 16384
        // and 7232.
        const ISC_STATUS uitkomst = isc_get_segment(status, &handle, &lengte, sizeof segment, segment);
        if (uitkomst != 0 && uitkomst != isc_segment)
            break;
        inhoud.append(segment, lengte);
    }
    // The loop ends on the end of the blob as well as on an error; only the first is a normal
    // finish.
    if (status[1] != isc_segstr_eof)
        controleer(status, QStringLiteral("read blob"));
    // Closing gets its own status vector and its outcome is ignored, since the contents are
    // already complete.
    ISC_STATUS_ARRAY sluiten{};
    isc_close_blob(sluiten, &handle);
    return inhoud;
}

// `sql` with its named parameters (":NAAM", bound in order as the driver
// binds them) as the engine's own "?"; quoted text stays as it is.
inline QByteArray alsVraagtekens(const QString &sql)
{
    QString uit;
    // A null character means outside quotes; otherwise it holds the quote that must close the
    // text. A doubled quote closes and reopens at once, so it passes through unchanged.
    QChar aanhalingsteken;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!aanhalingsteken.isNull()) {
            if (c == aanhalingsteken)
                aanhalingsteken = QChar();
        } else if (c == u'\'' || c == u'"') {
            aanhalingsteken = c;
        } else if (c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            // Skips the name and leaves one "?": `A = :NAAM and B = ':x'` becomes `A = ? and B =
            // ':x'`. A name used twice gives two marks and so needs two values.
            while (i + 1 < sql.size() && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_'))
                ++i;
            uit += u'?';
            continue;
        }
        uit += c;
    }
    return uit.toUtf8();
}

} // namespace clientapi

// Runs `sql` with `waarden` bound on `db`'s connection through the client
// API and returns every value of every row.
inline std::vector<std::vector<Waarde>> viaClientApi(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden = {})
{
    using namespace clientapi;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        throw std::runtime_error("not a Firebird connection");
    // Only the handle is copied: the connection stays the driver's and is not detached here.
    isc_db_handle database = *static_cast<const isc_db_handle *>(handle.constData());
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &database, short(sizeof tpb), tpb))
        controleer(status, QStringLiteral("start"));
    // Ends the transaction on every way out, exceptions included. It is declared before Vrij and
    // therefore destroyed after it, so the statement is dropped before the commit.
    struct Einde {
        isc_tr_handle &tr;
        ~Einde()
        {
            ISC_STATUS_ARRAY s{};
            isc_commit_transaction(s, &tr);
        }
    } einde{tr};
    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(status, &database, &stmt))
        controleer(status, QStringLiteral("allocate"));
    struct Vrij {
        isc_stmt_handle &stmt;
        ~Vrij()
        {
            ISC_STATUS_ARRAY s{};
            isc_dsql_free_statement(s, &stmt, DSQL_drop);
        }
    } vrij{stmt};
    const QByteArray tekst = alsVraagtekens(sql);
    auto uit = beschrijving(1);
    if (isc_dsql_prepare(status, &tr, &stmt, 0, tekst.constData(), SQL_DIALECT_V6, als(uit)))
        controleer(status, sql);
    // The first area has room for one column. With 12 columns sqld comes back as 12, more than
    // sqln, so a larger area is made and described again, without a second prepare.
    if (als(uit)->sqld > als(uit)->sqln) {
        uit = beschrijving(als(uit)->sqld);
        if (isc_dsql_describe(status, &stmt, SQL_DIALECT_V6, als(uit)))
            controleer(status, sql);
    }
    auto in = beschrijving(short(waarden.size()));
    if (isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, als(in)))
        controleer(status, sql);
    // The engine's count of question marks must equal the number of values, or the loop below
    // would leave variables unset or run past them.
    if (als(in)->sqld != waarden.size())
        throw std::runtime_error("parameters do not match: " + sql.toStdString());
    std::vector<std::string> parameters;
    // The descriptors point into these strings, and short texts live inside the string object
    // itself. Without the reserve, a growing vector would move them and leave sqldata dangling.
    parameters.reserve(std::size_t(waarden.size()));
    std::vector<short> parameterNulls(static_cast<std::size_t>(waarden.size()));
    for (int i = 0; i < waarden.size(); ++i) {
        XSQLVAR &var = als(in)->sqlvar[i];
        parameters.push_back(alsTekst(waarden[i]));
        parameterNulls[std::size_t(i)] = waarden[i].isNull() ? -1 : 0;
        // The lowest bit marks the variable as nullable, which makes the engine look at sqlind; -1
        // there means NULL.
        var.sqltype = SQL_TEXT | 1;
        var.sqlsubtype = 0;
        var.sqlscale = 0;
        var.sqllen = short(parameters.back().size());
        var.sqldata = parameters.back().data();
        var.sqlind = &parameterNulls[std::size_t(i)];
    }
    // Every output value in one buffer, as the engine writes it.
    const short kolommen = als(uit)->sqld;
    std::vector<std::size_t> plek(static_cast<std::size_t>(kolommen));
    std::size_t grootte = 0;
    for (short k = 0; k < kolommen; ++k) {
        const XSQLVAR &var = als(uit)->sqlvar[k];
        plek[std::size_t(k)] = grootte;
        // A VARYING value has a two-byte length in front, which sqllen leaves out. Rounding up to
        // 8 keeps each column aligned: a VARCHAR of 10 bytes takes 12, so the next column starts
        // at offset 16.
        grootte += ((var.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0) + std::size_t(var.sqllen);
        grootte = (grootte + 7) & ~std::size_t(7);
    }
    std::vector<char> buffer(grootte);
    std::vector<short> nulls(static_cast<std::size_t>(kolommen));
    for (short k = 0; k < kolommen; ++k) {
        als(uit)->sqlvar[k].sqldata = buffer.data() + plek[std::size_t(k)];
        als(uit)->sqlvar[k].sqlind = &nulls[std::size_t(k)];
    }
    if (isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, als(in)))
        controleer(status, sql);
    std::vector<std::vector<Waarde>> rijen;
    for (;;) {
        const ISC_STATUS uitkomst = isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, als(uit));
        // 100 is the fetch's end of rows, not an error.
        if (uitkomst == 100)
            break;
        if (uitkomst)
            controleer(status, sql);
        // Each value starts as monostate, and a NULL column simply stays that way.
        std::vector<Waarde> &rij = rijen.emplace_back(std::size_t(kolommen));
        for (short k = 0; k < kolommen; ++k) {
            const XSQLVAR &var = als(uit)->sqlvar[k];
            if ((var.sqltype & 1) && nulls[std::size_t(k)] < 0)
                continue;
            const char *p = var.sqldata;
            Waarde &w = rij[std::size_t(k)];
            switch (var.sqltype & ~1) {
            case SQL_BOOLEAN:
                w = std::int64_t(*p != 0);
                break;
            case SQL_SHORT:
                w = std::int64_t(gelezen<std::int16_t>(p));
                break;
            case SQL_LONG:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
                // Dates and times stay the engine's raw integers, and sqlscale is not applied:
                // 12.50 in a NUMERIC with two decimals is kept as 1250.
                w = std::int64_t(gelezen<std::int32_t>(p));
                break;
            case SQL_INT64:
            case SQL_TIMESTAMP:
                w = gelezen<std::int64_t>(p);
                break;
            case SQL_FLOAT:
                w = double(gelezen<float>(p));
                break;
            case SQL_DOUBLE:
                w = gelezen<double>(p);
                break;
            case SQL_TEXT: {
                // CHAR values come padded with spaces to their full length. These are cut off, so
                // a wholly blank value becomes an empty text, distinct from NULL.
                std::size_t n = std::size_t(var.sqllen);
                while (n > 0 && p[n - 1] == ' ')
                    --n;
                w = std::string(p, n);
                break;
            }
            case SQL_VARYING:
                w = std::string(p + sizeof(unsigned short), gelezen<unsigned short>(p));
                break;
            case SQL_BLOB:
                // The row holds only the blob's id; the contents take further calls, within the
                // same transaction.
                w = blob(status, database, tr, gelezen<ISC_QUAD>(p));
                break;
            default:
                throw std::runtime_error("a column type the yardstick does not read: " + sql.toStdString());
            }
        }
    }
    return rijen;
}

} // namespace bench
