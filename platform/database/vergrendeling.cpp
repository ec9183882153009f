// The lock time-out of the driver's transactions (see vergrendeling.h).
#include "platform/database/vergrendeling.h"

#include <ibase.h>

#include <cstdarg>
#include <cstring>

namespace platform {

bool isBezet(const QSqlError &fout, const qint64 gewachtMs)
{
    const QString tekst = fout.databaseText();
    if (tekst.contains(QLatin1String("lock time-out on wait transaction"), Qt::CaseInsensitive)
        || tekst.contains(QLatin1String("lock conflict on no wait transaction"), Qt::CaseInsensitive))
        return true;
    // The engine's clock ticks in whole seconds: its wait may end up to a
    // second early by ours.
    return isGelijktijdigGewijzigd(fout) && gewachtMs >= (VergrendelingWachttijd - 1) * 1000;
}

bool isGelijktijdigGewijzigd(const QSqlError &fout)
{
    return fout.databaseText().contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive);
}

namespace {

thread_local bool leestAlleen = false;

} // namespace

DriverLeestAlleen::DriverLeestAlleen()
{
    leestAlleen = true;
}

DriverLeestAlleen::~DriverLeestAlleen()
{
    leestAlleen = false;
}

} // namespace platform

namespace {

// Read only, read committed, each row as last committed, never waiting.
constexpr char AlleenLezen[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};

// One database of a transaction, as isc_start_multiple takes it.
struct TransactieDatabase {
    isc_db_handle *database;
    int parameterLengte;
    const char *parameters;
};

// The engine's default (write, snapshot, wait) plus the lock time-out.
struct Transactieparameters {
    char bytes[10] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout, 4};

    Transactieparameters()
    {
        const ISC_LONG seconden = platform::VergrendelingWachttijd;
        for (int i = 0; i < 4; ++i) // little-endian, as the engine reads every number in a parameter block
            bytes[6 + i] = char((seconden >> (8 * i)) & 0xff);
    }
    int lengte() const { return int(sizeof bytes); }
};

} // namespace

// The driver has no way to pass transaction parameters: it always calls
// isc_start_transaction without them. This definition in the program takes
// the place of the client library's for the driver (the dynamic linker binds
// the driver plugin to the program's exported symbol first) and starts such a
// transaction with the lock time-out (or, for a visit's reads, one that only
// reads: platform::DriverLeestAlleen). A caller that passes its own parameters
// gets exactly those.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS *status, isc_tr_handle *transactie,
                                                               short aantal, ...)
{
    static const Transactieparameters metWachttijd;
    constexpr short maximum = 16;
    if (aantal < 1 || aantal > maximum) {
        // The engine's own answer to a count it cannot take.
        status[0] = isc_arg_gds;
        status[1] = isc_bad_teb_form;
        status[2] = isc_arg_end;
        return status[1];
    }
    TransactieDatabase databases[maximum];
    std::va_list argumenten;
    va_start(argumenten, aantal);
    for (short i = 0; i < aantal; ++i) {
        databases[i].database = va_arg(argumenten, isc_db_handle *);
        databases[i].parameterLengte = va_arg(argumenten, int);
        databases[i].parameters = va_arg(argumenten, const char *);
        if (databases[i].parameterLengte == 0 || databases[i].parameters == nullptr) {
            databases[i].parameterLengte = platform::leestAlleen ? int(sizeof AlleenLezen) : metWachttijd.lengte();
            databases[i].parameters = platform::leestAlleen ? AlleenLezen : metWachttijd.bytes;
        }
    }
    va_end(argumenten);
    return isc_start_multiple(status, transactie, aantal, databases);
}
