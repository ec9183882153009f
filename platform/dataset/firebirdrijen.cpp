// Reading a Firebird query's rows with the client API (see firebirdrijen.h).
#include "platform/dataset/firebirdrijen.h"

#include "platform/database/firebirdstatus.h"
#include "platform/dataset/kolomcodering.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <cstring>
#include <type_traits>

namespace platform {

static_assert(std::is_same_v<isc_stmt_handle, unsigned int>, "FirebirdRijen keeps the handle as unsigned int");

namespace {

// ISC dates count days from 17 November 1858, Julian day 2400001.
constexpr qint32 kIscDateToJulianDay = 2400001;

template <typename T>
T lees(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace

// How one column's engine value becomes its cell.
struct FirebirdRijen::Kolom {
    enum Soort { Klein, Geheel, Groot, Float, Double, Datum, Tijd, Tijdstip, Tekst, VariabeleTekst, Waarheid };
    Soort soort = Geheel;
    bool geschaald = false; // NUMERIC/DECIMAL: integer units of 10^-schaal
    int schaal = 0;
    std::size_t plek = 0;   // of the value in m_buffer
    std::size_t lengte = 0; // the engine's length in bytes
    bool kanNull = false;
    const Kolomcodering *codering = nullptr;
};

std::unique_ptr<FirebirdRijen> FirebirdRijen::voor(const QSqlQuery &query, const rowcodec::Layout &layout,
                                                   const std::vector<const Kolomcodering *> &coderingen)
{
    const QVariant handle = query.result()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return nullptr;
    std::unique_ptr<FirebirdRijen> rijen(new FirebirdRijen);
    rijen->m_statement = *static_cast<const isc_stmt_handle *>(handle.constData());
    const int aantal = layout.columnCount();
    if (rijen->m_statement == 0 || aantal == 0)
        return nullptr;

    rijen->m_beschrijving = std::make_unique<char[]>(XSQLDA_LENGTH(aantal));
    auto *da = reinterpret_cast<XSQLDA *>(rijen->m_beschrijving.get());
    da->version = SQLDA_VERSION1;
    da->sqln = short(aantal);
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_describe(status, &rijen->m_statement, SQL_DIALECT_V6, da) || da->sqld != aantal)
        return nullptr;

    using rowcodec::CellKind;
    std::size_t grootte = 0;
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
        default: // blobs (their text needs the driver's transaction), arrays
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
    return rijen;
}

FirebirdRijen::~FirebirdRijen() = default;

bool FirebirdRijen::volgende(rowcodec::RowWriter &writer)
{
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS uitkomst = isc_dsql_fetch(status, &m_statement, SQL_DIALECT_V6,
                                               reinterpret_cast<XSQLDA *>(m_beschrijving.get()));
    if (uitkomst == 100)
        return false;
    if (uitkomst != 0) {
        m_fout = QSqlError(QString(), statusText(status), QSqlError::StatementError,
                           QString::number(isc_sqlcode(status)));
        return false;
    }
    writer.begin();
    for (std::size_t i = 0; i < m_kolommen.size(); ++i) {
        const Kolom &kolom = m_kolommen[i];
        if (kolom.kanNull && m_nulls[i] < 0)
            writer.addNull();
        else
            schrijf(kolom, writer);
    }
    return true;
}

void FirebirdRijen::schrijf(const Kolom &kolom, rowcodec::RowWriter &writer) const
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
        return;
    }
    case Kolom::Float:
        writer.addDouble(double(lees<float>(p)));
        return;
    case Kolom::Double:
        writer.addDouble(lees<double>(p));
        return;
    case Kolom::Datum:
        writer.addDate(lees<ISC_DATE>(p) + kIscDateToJulianDay);
        return;
    case Kolom::Tijd:
        // Tenths of milliseconds, cut to whole ones as QTime takes them.
        writer.addTime(qint32(lees<ISC_TIME>(p) / 10));
        return;
    case Kolom::Tijdstip: {
        const auto tijdstip = lees<ISC_TIMESTAMP>(p);
        writer.addDateTime(tijdstip.timestamp_date + kIscDateToJulianDay, qint32(tijdstip.timestamp_time / 10));
        return;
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
        return;
    }
    case Kolom::Waarheid:
        writer.addBool(*p != 0);
        return;
    }
}

} // namespace platform
