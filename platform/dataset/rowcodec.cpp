// Compact encoding of dataset rows (see rowcodec.h for the layout).
#include "platform/dataset/rowcodec.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <optional>

namespace platform::rowcodec {

namespace {

// Cells follow each other without padding, so a number may start at any address; memcpy reads it
// without needing alignment.
template <typename T>
T readRaw(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
void appendRaw(std::string &out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300 is
// written as AC 02, and lengths up to 127 take one byte.
void appendVarint(std::string &out, std::size_t value)
{
    while (value >= 0x80) {
        out.push_back(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

// Reads a varint; returns the number of bytes it took.
std::size_t readVarint(const char *p, std::size_t *value)
{
    std::size_t result = 0;
    int shift = 0;
    std::size_t i = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(p[i++]);
        // AC 02 gives 0x2c plus 2 << 7, which is 44 + 256 = 300.
        result |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
        shift += 7;
    }
    *value = result;
    return i;
}

bool isNullBit(const char *row, int column)
{
    return (static_cast<unsigned char>(row[column >> 3]) >> (column & 7)) & 1;
}

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) that does not begin with a byte order mark: exactly the bytes
// that QString::fromUtf8 takes as they are.
bool isUtf8(const char *text, std::size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + size;
    if (size >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
        return false;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int follow = 0;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte
        // The bytes C0 and C1 could only start overlong forms, so they fall through to the
        // rejection below.
        if (c >= 0xc2 && c <= 0xdf) {
            follow = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            follow = 2;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would be a surrogate.
            if (c == 0xe0)
                low = 0xa0;
            else if (c == 0xed)
                high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            follow = 3;
            // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
            // U+10FFFF.
            if (c == 0xf0)
                low = 0x90;
            else if (c == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        // The length test comes first, so that a sequence cut off at the end is refused before its
        // following bytes are read.
        if (end - p <= follow || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= follow; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
        }
        p += follow + 1;
    }
    return true;
}

// `units` times 10^shift; nothing when it does not fit.
std::optional<qint64> scaledUp(qint64 units, int shift)
{
    qint64 result = units;
    for (int i = 0; i < shift; ++i) {
        // The builtin returns true on overflow: 10^18 with shift 1 gives nothing, while 125 with
        // shift 2 gives 12500.
        if (__builtin_mul_overflow(result, qint64(10), &result))
            return std::nullopt;
    }
    return result;
}

// Only the space character goes; tabs and other white space stay, and a text of blanks alone
// becomes empty.
QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

} // namespace

// The kind fixes how a cell's bytes are written, measured and compared. A scale above zero turns
// the listed number types into Decimal, so that fractions are held as whole units.
CellKind kindFor(int metaTypeId, int scale)
{
    if (scale > 0 && (metaTypeId == QMetaType::Double || metaTypeId == QMetaType::LongLong || metaTypeId == QMetaType::Int))
        return CellKind::Decimal;
    switch (metaTypeId) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return CellKind::Int32;
    case QMetaType::LongLong:
    // Unsigned 32-bit values do not all fit a signed 32-bit cell, so they take the wider kind.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return CellKind::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Double;
    case QMetaType::Bool:
        return CellKind::Bool;
    case QMetaType::QDate:
        return CellKind::Date;
    case QMetaType::QTime:
        return CellKind::Time;
    case QMetaType::QDateTime:
        return CellKind::DateTime;
    case QMetaType::QString:
        return CellKind::Text;
    case QMetaType::QByteArray:
        return CellKind::Bytes;
    default:
        return CellKind::Variant;
    }
}

void Layout::set(std::vector<CellKind> columnKinds, std::vector<bool> trim, std::vector<int> columnScales)
{
    kinds = std::move(columnKinds);
    trimTrailingBlanks = std::move(trim);
    // Shorter lists are filled up with "no trimming" and scale 0, so every column can be looked up
    // without a size check.
    trimTrailingBlanks.resize(kinds.size(), false);
    scales = std::move(columnScales);
    scales.resize(kinds.size(), 0);
    // One bit per column, rounded up to whole bytes: 8 columns take 1 byte, 9 take 2.
    bitmapBytes = int((kinds.size() + 7) / 8);
}

// Starts a row with every null bit clear. After this the cells must be added in column order, one
// call per column, since m_column alone decides the kind, scale and trimming that apply.
void RowWriter::begin()
{
    m_bytes.assign(std::size_t(m_layout.bitmapBytes), '\0');
    m_column = 0;
}

// Column 10 has its bit in byte 1, at bit 2. The bitmap stands before the cells, so its place does
// not move while they are appended.
void RowWriter::setNullBit()
{
    m_bytes[std::size_t(m_column >> 3)] = char(static_cast<unsigned char>(m_bytes[std::size_t(m_column >> 3)])
                                               | (1u << (m_column & 7)));
}

// A null takes no bytes among the cells; readers see its bit and do not step forward.
void RowWriter::addNull()
{
    setNullBit();
    ++m_column;
}

// Converts a value to the kind of the current column, whatever type it has itself. Most cases hand
// over to a typed function that advances m_column and so return at once; Bytes and Variant write
// here and leave by break to reach the increment at the end.
void RowWriter::add(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    switch (m_layout.kinds[std::size_t(m_column)]) {
    case CellKind::Int32:
        addInt32(value.toInt());
        return;
    case CellKind::Int64:
        addInt64(value.toLongLong());
        return;
    case CellKind::Double:
        addDouble(value.toDouble());
        return;
    case CellKind::Decimal: {
        const int scale = m_layout.scales[std::size_t(m_column)];
        std::optional<Decimal> exact;
        if (value.userType() == QMetaType::QString) {
            exact = Decimal::parse(value.toString(), scale);
        } else {
            bool ok = false;
            const double d = value.toDouble(&ok);
            // Keeps the units within a qint64, whose maximum is about 9.22e18: with scale 2 the
            // value must stay below 9.2e16. Infinities and NaN are refused as well.
            if (ok && std::isfinite(d) && std::fabs(d) < 9.2e18 / std::pow(10.0, scale))
                exact = Decimal::fromDouble(d, scale);
        }
        // A text that does not parse or a number out of range is stored as null.
        if (exact)
            addDecimal(exact->units(), exact->scale());
        else
            addNull();
        return;
    }
    case CellKind::Bool:
        addBool(value.toBool());
        return;
    case CellKind::Date: {
        const QDate date = value.toDate();
        if (date.isValid())
            addDate(qint32(date.toJulianDay()));
        else
            addNull();
        return;
    }
    case CellKind::Time: {
        const QTime time = value.toTime();
        if (time.isValid())
            addTime(time.msecsSinceStartOfDay());
        else
            addNull();
        return;
    }
    // Only the date and the time of day are stored, not a time zone.
    case CellKind::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.isValid())
            addDateTime(qint32(dateTime.date().toJulianDay()), dateTime.time().msecsSinceStartOfDay());
        else
            addNull();
        return;
    }
    case CellKind::Text:
        // A QString is read in place. In the other branch the temporary lives until addText()
        // returns, so its view stays valid.
        if (value.userType() == QMetaType::QString)
            addText(QStringView(*static_cast<const QString *>(value.constData())));
        else
            addText(QStringView(value.toString()));
        return;
    case CellKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        appendVarint(m_bytes, std::size_t(bytes.size()));
        m_bytes.append(bytes.constData(), std::size_t(bytes.size()));
        break;
    }
    case CellKind::Variant: {
        // The value is streamed into a buffer of its own first, because its length must be written
        // before its bytes.
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        appendVarint(m_bytes, std::size_t(bytes.size()));
        m_bytes.append(bytes.constData(), std::size_t(bytes.size()));
        break;
    }
    }
    ++m_column;
}

void RowWriter::addInt32(qint32 value)
{
    appendRaw<qint32>(m_bytes, value);
    ++m_column;
}

void RowWriter::addInt64(qint64 value)
{
    appendRaw<qint64>(m_bytes, value);
    ++m_column;
}

void RowWriter::addDouble(double value)
{
    appendRaw<double>(m_bytes, value);
    ++m_column;
}

// Brings the units to the scale of the column, so all cells written here for one column share a
// scale: 15 at scale 1 becomes 150 in a column of scale 2. When scaling up overflows, the cell
// becomes null.
void RowWriter::addDecimal(qint64 units, int scale)
{
    const int columnScale = m_layout.scales[std::size_t(m_column)];
    if (scale > columnScale) {
        units = Decimal(units, scale).rescaled(columnScale).units();
    } else if (scale < columnScale) {
        const std::optional<qint64> scaled = scaledUp(units, columnScale - scale);
        if (!scaled) {
            addNull();
            return;
        }
        units = *scaled;
    }
    // One byte for the scale and eight for the units make the 9 bytes that cellSize() counts.
    m_bytes.push_back(char(columnScale));
    appendRaw<qint64>(m_bytes, units);
    ++m_column;
}

void RowWriter::addBool(bool value)
{
    m_bytes.push_back(value ? '\1' : '\0');
    ++m_column;
}

void RowWriter::addDate(qint32 julianDay)
{
    appendRaw<qint32>(m_bytes, julianDay);
    ++m_column;
}

void RowWriter::addTime(qint32 msecsSinceMidnight)
{
    appendRaw<qint32>(m_bytes, msecsSinceMidnight);
    ++m_column;
}

void RowWriter::addDateTime(qint32 julianDay, qint32 msecsSinceMidnight)
{
    appendRaw<qint32>(m_bytes, julianDay);
    appendRaw<qint32>(m_bytes, msecsSinceMidnight);
    ++m_column;
}

// Takes well-formed text without a detour through UTF-16. Other bytes go through QString, which
// replaces bad sequences and drops a leading byte order mark; the other overload then trims and
// stores the result.
void RowWriter::addText(const char *utf8, std::size_t size)
{
    if (!isUtf8(utf8, size)) {
        addText(QStringView(QString::fromUtf8(utf8, qsizetype(size))));
        return;
    }
    if (m_layout.trimTrailingBlanks[std::size_t(m_column)]) {
        // A byte equal to a space cannot be part of a longer UTF-8 sequence, so cutting bytes
        // never splits a character.
        while (size > 0 && utf8[size - 1] == ' ')
            --size;
    }
    appendText(utf8, size);
}

void RowWriter::addText(QStringView text)
{
    if (m_layout.trimTrailingBlanks[std::size_t(m_column)])
        text = withoutTrailingBlanks(text);
    // The length is counted beforehand, so the text can be written straight into the row.
    // utf8Length() and writeUtf8() must agree on every character, or the text would overrun or
    // leave stray bytes.
    const std::size_t length = utf8Length(text);
    appendVarint(m_bytes, length);
    const std::size_t at = m_bytes.size();
    m_bytes.resize(at + length);
    writeUtf8(text, m_bytes.data() + at);
    ++m_column;
}

void RowWriter::appendText(const char *utf8, std::size_t size)
{
    appendVarint(m_bytes, size);
    m_bytes.append(utf8, size);
    ++m_column;
}

// Copies a cell from another encoded row as it is, without trimming or rescaling, so it must have
// the kind of the current column. A null pointer, as cellPointer() gives for a null cell, is
// stored as null.
void RowWriter::addEncoded(const char *cell)
{
    if (!cell) {
        addNull();
        return;
    }
    m_bytes.append(cell, cellSize(m_layout.kinds[std::size_t(m_column)], cell));
    ++m_column;
}

// Must match what RowWriter writes for each kind, because every walk through a row steps by this
// size. The cell may not be a null pointer: for the kinds of variable length the size is read from
// it.
std::size_t cellSize(CellKind kind, const char *cell)
{
    switch (kind) {
    case CellKind::Int32:
    case CellKind::Date:
    case CellKind::Time:
        return 4;
    case CellKind::Int64:
    case CellKind::Double:
    case CellKind::DateTime:
        return 8;
    case CellKind::Decimal:
        return 9;
    case CellKind::Bool:
        return 1;
    case CellKind::Text:
    case CellKind::Bytes:
    case CellKind::Variant: {
        std::size_t length = 0;
        // The size includes the length prefix: a text of 300 bytes takes 2 + 300.
        const std::size_t head = readVarint(cell, &length);
        return head + length;
    }
    }
    return 0;
}

// Cells have no fixed place, so the ones before it are walked through and the cost grows with the
// column number. For many cells of one row cellOffsets() finds them all in a single pass.
const char *cellPointer(const Layout &layout, const char *row, int column)
{
    if (isNullBit(row, column))
        return nullptr;
    const char *p = row + layout.bitmapBytes;
    for (int c = 0; c < column; ++c) {
        if (!isNullBit(row, c))
            p += cellSize(layout.kinds[std::size_t(c)], p);
    }
    return p;
}

// The array must have room for one entry per column. Offsets count from the start of the row,
// bitmap included, so they remain right when the row is copied elsewhere.
void cellOffsets(const Layout &layout, const char *row, std::uint32_t *out)
{
    const char *p = row + layout.bitmapBytes;
    for (int c = 0; c < layout.columnCount(); ++c) {
        if (isNullBit(row, c)) {
            out[c] = kNullCell;
            continue;
        }
        out[c] = std::uint32_t(p - row);
        p += cellSize(layout.kinds[std::size_t(c)], p);
    }
}

std::size_t rowSize(const Layout &layout, const char *row)
{
    const char *p = row + layout.bitmapBytes;
    for (int c = 0; c < layout.columnCount(); ++c) {
        if (!isNullBit(row, c))
            p += cellSize(layout.kinds[std::size_t(c)], p);
    }
    return std::size_t(p - row);
}

// Returns a pointer into the row itself; the bytes have no closing zero, so the length must be
// used.
const char *textBytes(const char *cell, std::size_t *length)
{
    return cell + readVarint(cell, length);
}

// Expects a cell that is not null. The result has the type of the kind, not of the original
// column: a Short comes back as int and a Decimal as double. decodeDecimal() gives the exact
// value.
QVariant decodeCell(CellKind kind, const char *cell)
{
    switch (kind) {
    case CellKind::Int32:
        return QVariant(int(readRaw<qint32>(cell)));
    case CellKind::Int64:
        return QVariant(qlonglong(readRaw<qint64>(cell)));
    case CellKind::Double:
        return QVariant(readRaw<double>(cell));
    case CellKind::Decimal:
        return QVariant(decodeDecimal(cell).toDouble());
    case CellKind::Bool:
        return QVariant(*cell != 0);
    case CellKind::Date:
        return QVariant(QDate::fromJulianDay(readRaw<qint32>(cell)));
    case CellKind::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(readRaw<qint32>(cell)));
    case CellKind::DateTime:
        // The day number takes the first four bytes and the milliseconds the next four; the two
        // are joined as local time.
        return QVariant(QDateTime(QDate::fromJulianDay(readRaw<qint32>(cell)),
                                  QTime::fromMSecsSinceStartOfDay(readRaw<qint32>(cell + 4))));
    case CellKind::Text: {
        std::size_t length = 0;
        const char *text = textBytes(cell, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case CellKind::Bytes: {
        std::size_t length = 0;
        const char *bytes = textBytes(cell, &length);
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case CellKind::Variant: {
        std::size_t length = 0;
        const char *bytes = textBytes(cell, &length);
        // The stream reads from the row's own memory without a copy, so the row must stay in place
        // until the value is read.
        QDataStream stream(QByteArray::fromRawData(bytes, qsizetype(length)));
        QVariant value;
        stream >> value;
        return value;
    }
    }
    return {};
}

Decimal decodeDecimal(const char *cell)
{
    return Decimal(readRaw<qint64>(cell + 1), int(static_cast<unsigned char>(*cell)));
}

// Gives a null that still knows its type; an unknown type gives an invalid QVariant.
QVariant nullOf(int metaTypeId)
{
    if (metaTypeId == QMetaType::UnknownType)
        return QVariant();
    return QVariant(QMetaType(metaTypeId));
}

// Decodes in one pass, since each cell's size leads to the next. metaTypes serves the null cells
// only, and both it and out need an entry per column.
void decodeRow(const Layout &layout, const std::vector<int> &metaTypes, const char *row, QVariant *out)
{
    const char *p = row + layout.bitmapBytes;
    for (int c = 0; c < layout.columnCount(); ++c) {
        if (isNullBit(row, c)) {
            out[c] = nullOf(metaTypes[std::size_t(c)]);
            continue;
        }
        const CellKind kind = layout.kinds[std::size_t(c)];
        out[c] = decodeCell(kind, p);
        p += cellSize(kind, p);
    }
}

// Nulls come before all values and equal each other. Numbers are read back before comparing,
// because the order of their raw bytes need not be the order of their values.
int compareCells(CellKind kind, const char *a, const char *b)
{
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (kind) {
    case CellKind::Int32:
    case CellKind::Date:
    case CellKind::Time:
        return order(readRaw<qint32>(a), readRaw<qint32>(b));
    case CellKind::Int64:
        return order(readRaw<qint64>(a), readRaw<qint64>(b));
    case CellKind::Double:
        return order(readRaw<double>(a), readRaw<double>(b));
    case CellKind::Decimal:
        return order(decodeDecimal(a), decodeDecimal(b));
    case CellKind::Bool:
        return order(*a != 0, *b != 0);
    case CellKind::DateTime: {
        const int days = order(readRaw<qint32>(a), readRaw<qint32>(b));
        // The time of day counts only when the dates are the same.
        return days ? days : order(readRaw<qint32>(a + 4), readRaw<qint32>(b + 4));
    }
    case CellKind::Text:
    case CellKind::Bytes: {
        std::size_t la = 0, lb = 0;
        const char *ta = textBytes(a, &la);
        const char *tb = textBytes(b, &lb);
        // Text is ordered by its UTF-8 bytes, which is the order of code points: "Z" comes before
        // "a". When one is the beginning of the other, the shorter comes first, so "ab" precedes
        // "abc".
        const int c = std::memcmp(ta, tb, std::min(la, lb));
        return c < 0 ? -1 : (c > 0 ? 1 : order(la, lb));
    }
    case CellKind::Variant: {
        const QPartialOrdering o = QVariant::compare(decodeCell(kind, a), decodeCell(kind, b));
        // Values that QVariant cannot order count as equal.
        return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
    }
    }
    return 0;
}

// Compares stored bytes rather than values, so the doubles 0.0 and -0.0 differ here while
// compareCells() returns 0 for them. Testing the sizes first keeps memcmp within both cells.
bool cellsEqual(CellKind kind, const char *a, const char *b)
{
    if (!a || !b)
        return !a && !b;
    const std::size_t size = cellSize(kind, a);
    return size == cellSize(kind, b) && std::memcmp(a, b, size) == 0;
}

std::size_t utf8Length(QStringView text)
{
    std::size_t length = 0;
    const qsizetype n = text.size();
    const QChar *s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            length += 1;
        } else if (u < 0x800) {
            // Two UTF-16 units forming a pair become one character of four bytes, hence the extra
            // step of i.
            length += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            length += 4;
            ++i;
        } else {
            // A surrogate without its partner also counts three bytes, the size of the U+FFFD that
            // writeUtf8() puts in its place.
            length += 3;
        }
    }
    return length;
}

// Needs room for utf8Length(text) bytes at out and returns the position after the last one
// written; no closing zero is added.
char *writeUtf8(QStringView text, char *out)
{
    const qsizetype n = text.size();
    const QChar *s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = s[i].unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            u = QChar::surrogateToUcs4(char16_t(u), s[i + 1].unicode());
            ++i;
            *out++ = char(0xf0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3f));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else {
            // Only a surrogate without a partner gets here, and UTF-8 has no valid form for it;
            // U+FFFD keeps the stored text well-formed.
            if (QChar::isSurrogate(u))
                u = 0xfffd;
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    return out;
}

} // namespace platform::rowcodec
