#pragma once
// The rows of a Firebird query read straight from the engine: after the
// driver has run the statement and read its first row, the rest is fetched
// with the client API into buffers of our own and written cell by cell into
// the row codec, without a QVariant per cell. Each cell is encoded exactly as
// the driver's value would be.
//
// A blob's contents need a transaction to be read, and the driver does not
// give out its own. Outside an explicit transaction the driver's is one of its
// own that has written nothing, so the reader starts a read-only snapshot of
// its own on the connection and reads every row's blob by its ID in that;
// inside an explicit transaction the rows go the driver's way, which reads
// them in the transaction that may have written them. A blob the statement
// makes itself (LIST, a blob expression) lives only in the driver's
// transaction: such a column goes the driver's way too, and where one shows up
// only among the rows (a union, a view), the read stops for the caller to
// read it again through the driver.
#include "platform/dataset/rowcodec.h"

#include <QSqlError>

#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace platform {

class Kolomcodering;

class FirebirdRijen {
public:
    // A reader for the rows after the current one of `query` (a QIBASE query
    // on a row of connection `db`), whose columns are laid out as `layout` and
    // decoded by `coderingen` (nullptr for a column without a coding). Null
    // when a column cannot be read exactly this way (arrays, blobs inside an
    // explicit transaction, a coded column that is not text, a type the
    // layout does not expect): the caller then reads on through the query.
    static std::unique_ptr<FirebirdRijen> voor(const QSqlDatabase &db, const QSqlQuery &query,
                                               const rowcodec::Layout &layout,
                                               const std::vector<const Kolomcodering *> &coderingen);
    ~FirebirdRijen();
    FirebirdRijen(const FirebirdRijen &) = delete;
    FirebirdRijen &operator=(const FirebirdRijen &) = delete;

    // Fetches the next row and writes it into `writer` (from begin() on).
    // False after the last row, when the fetch failed (fout() then holds the
    // engine's reason), and at a blob only the driver can read
    // (alleenViaDriver()).
    bool volgende(rowcodec::RowWriter &writer);
    bool alleenViaDriver() const { return m_alleenViaDriver; }
    bool mislukt() const { return m_fout.type() != QSqlError::NoError; }
    const QSqlError &fout() const { return m_fout; }

private:
    struct Kolom;
    FirebirdRijen() = default;
    // False when a blob could not be read: m_fout then holds the reason, or
    // m_alleenViaDriver is set.
    bool schrijf(const Kolom &kolom, rowcodec::RowWriter &writer);
    bool leesBlob(const Kolom &kolom);

    unsigned int m_statement = 0; // the driver's isc_stmt_handle
    unsigned int m_database = 0;  // the driver's isc_db_handle
    unsigned int m_transactie = 0; // our own isc_tr_handle for the blobs, 0 without blobs
    std::unique_ptr<char[]> m_beschrijving; // the XSQLDA of the output columns
    std::vector<char> m_buffer;             // every column's value, as the engine writes it
    std::vector<short> m_nulls;             // every column's null indicator
    std::vector<char> m_blob;               // the current blob's contents, reused row after row
    std::size_t m_blobLengte = 0;
    bool m_alleenViaDriver = false;
    std::vector<Kolom> m_kolommen;
    QSqlError m_fout;
};

} // namespace platform
