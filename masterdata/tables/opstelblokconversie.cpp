/*
 * Rewrites eight block columns of PRODUKT from block numbers to block codes, with a kept copy of
 * each column as the source. Per column three statements run in a fixed order: add the copy
 * column, fill it, then convert from it. Each goes separately through one helper that logs an SQL
 * failure and lets the next statement run.
 */
#include "masterdata/tables/opstelblokconversie.h"

#include "core/database/dm.h"
#include "platform/system/logging.h"

namespace masterdata {

namespace {

struct Kolom {
    const char *naam;
    const char *oud;
};

constexpr Kolom kolommen[] = {
    {"VBA_OPSTEL", "VBA_OPSTEL_OUD"},
    {"BVH_OPSTEL", "BVH_OPSTEL_OUD"},
    {"PLANTION_OPSTEL", "PLANTION_OPSTEL_OUD"},
    {"VEILGROEP_RIJNSBURG", "VEILGROEP_RIJNSBURG_OUD"},
    {"VEILGROEP_NAALDWIJK", "VEILGROEP_NAALDWIJK_OUD"},
    {"VEILGROEP_BLEISWIJK", "VEILGROEP_BLEISWIJK_OUD"},
    {"VEILGROEP_EELDE", "VEILGROEP_EELDE_OUD"},
    {"VEILGROEP_RHEINMAAS", "VEILGROEP_RHEINMAAS_OUD"},
};

// Only SqlFout is absorbed; another exception ends the whole conversion.
void uitvoerenOfOverslaan(core::TDM &dm, const QString &sql)
{
    try {
        platform::SqlOpdracht(dm.sqlConn(), sql).voerUit();
    } catch (const platform::SqlFout &fout) {
        // A column that is there already, or a step done before: the next one runs.
        platform::Log::warning(platform::LogChannel::Sql, QStringLiteral("%1 : %2").arg(sql, fout.reden()));
    }
}

} // namespace

void OpstelblokkenConverteren(core::TDM &dm)
{
    for (const Kolom &k : kolommen) {
        const QString naam = QString::fromLatin1(k.naam);
        const QString oud = QString::fromLatin1(k.oud);
        uitvoerenOfOverslaan(dm, QStringLiteral("alter table PRODUKT add %1 INTEGER").arg(oud));
        // Must run before the conversion below. Only empty copies are filled, so a column that
        // went from number 12 to code 305 still has 12 in its copy on a second run, and is looked
        // up by 12 again.
        uitvoerenOfOverslaan(dm, QStringLiteral("update PRODUKT set %1 = %2 where %1 is null").arg(oud, naam));
        // A value that names no block stays as it is.
        uitvoerenOfOverslaan(dm, QStringLiteral("update PRODUKT p set p.%1 = (select o.OPSTELBLOK from OPSTELBLOK o where o.NUMMER = p.%2) "
                                            "where exists (select 1 from OPSTELBLOK o where o.NUMMER = p.%2)")
                                 .arg(naam, oud));
    }
}

} // namespace masterdata
