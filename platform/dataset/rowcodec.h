#pragma once
// Compact encoding of dataset rows. A row is one run of bytes: a null bitmap
// (one bit per column) followed by the non-null cells in column order, each in
// the smallest form its column type needs (int32, int64, double, decimal as its
// scale byte + int64 units, date as day number, time as milliseconds, date-time
// as day number + milliseconds, texts and blobs as a varint length plus bytes,
// texts in UTF-8). The dataset keeps
// its rows in this form and decodes a row into QVariants only when it becomes
// current, or single cells for sorting, filtering and the grids.
#include "platform/dataset/decimal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::rowcodec {

enum class CellKind : quint8 { Int32, Int64, Double, Decimal, Bool, Date, Time, DateTime, Text, Bytes, Variant };

// The storage kind of a column of QMetaType `metaTypeId`; numbers with a
// scale (NUMERIC/DECIMAL columns) are kept as exact decimals.
CellKind kindFor(int metaTypeId, int scale = 0);

// What the codec needs to know about the columns of a row.
struct Layout {
    std::vector<CellKind> kinds;
    std::vector<bool> trimTrailingBlanks; // CHAR columns: stored without the padding
    std::vector<int> scales;              // Decimal columns: their decimals
    int bitmapBytes = 0;

    void set(std::vector<CellKind> columnKinds, std::vector<bool> trim, std::vector<int> columnScales = {});
    int columnCount() const { return int(kinds.size()); }
};

// Builds the bytes of one row, cell after cell in column order.
class RowWriter {
public:
    explicit RowWriter(const Layout &layout) : m_layout(layout) {}
    void begin();
    void addNull();
    // Null or unconvertible values become null; decimals are rounded half
    // away from zero to the column's scale.
    void add(const QVariant &value);
    // The next cell from a value already in its column's form, as a reader
    // that gets the engine's own values writes it: each for the kind its
    // name says.
    void addInt32(qint32 value);
    void addInt64(qint64 value);
    void addDouble(double value);
    // `units` of 10^-scale, rescaled to the column's scale (rounded half away
    // from zero); null when it does not fit.
    void addDecimal(qint64 units, int scale);
    void addBool(bool value);
    void addDate(qint32 julianDay);
    void addTime(qint32 msecsSinceMidnight);
    void addDateTime(qint32 julianDay, qint32 msecsSinceMidnight);
    // UTF-8 bytes; a CHAR column's padding is dropped. Bytes that are not
    // UTF-8 are read as QString::fromUtf8 reads them.
    void addText(const char *utf8, std::size_t size);
    void addText(QStringView text);
    // Copies an already encoded cell (p from cellPointer, nullptr for null).
    void addEncoded(const char *cell);
    const char *data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }
    QByteArray toByteArray() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }

private:
    void setNullBit();
    void appendText(const char *utf8, std::size_t size);
    const Layout &m_layout;
    std::string m_bytes;
    int m_column = 0;
};

// Pointer to the payload of cell `column` in `row`, or nullptr when it is null.
const char *cellPointer(const Layout &layout, const char *row, int column);
// The offset of every cell's payload from the start of `row` (kNullCell for a
// null cell), into out[0..columnCount): one step over the row finds them all,
// and they hold when the row's bytes move.
constexpr std::uint32_t kNullCell = UINT32_MAX;
void cellOffsets(const Layout &layout, const char *row, std::uint32_t *out);
// Byte size of the payload at `cell`.
std::size_t cellSize(CellKind kind, const char *cell);
// Byte size of a whole row.
std::size_t rowSize(const Layout &layout, const char *row);

// The value of a payload as a QVariant of the column's type (decimals as the
// nearest double).
QVariant decodeCell(CellKind kind, const char *cell);
// The exact value of a Decimal payload.
Decimal decodeDecimal(const char *cell);
QVariant nullOf(int metaTypeId);
// Decodes every cell into out[0..columnCount); nulls become typed null variants.
void decodeRow(const Layout &layout, const std::vector<int> &metaTypes, const char *row, QVariant *out);

// Text payloads without decoding: pointer to the UTF-8 bytes and their length.
const char *textBytes(const char *cell, std::size_t *length);

// Order of two cells of one kind (nullptr = null, sorts first). Texts compare
// by UTF-8 bytes (code point order, case-sensitive).
int compareCells(CellKind kind, const char *a, const char *b);
bool cellsEqual(CellKind kind, const char *a, const char *b);

// UTF-8 byte length of `text` and encoding into `out` (which must have room).
std::size_t utf8Length(QStringView text);
char *writeUtf8(QStringView text, char *out);

} // namespace platform::rowcodec
