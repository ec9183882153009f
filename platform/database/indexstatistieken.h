#pragma once
// Fresh selectivity for every index of the database. An index keeps the
// statistics of the moment they were last computed: one made on an empty
// table says every value is unique until told otherwise, and the optimiser
// then reads whole tables past it.
#include <QSqlDatabase>

namespace platform {

// Recomputes the statistics of every user index of `db`; throws SqlFout with
// the database's reason when that fails.
void IndexStatistiekenBijwerken(const QSqlDatabase &db);

// Counts `rijen` newly stored rows and recomputes the statistics once the
// rows stored since the last time reach a limit that doubles each time: a
// day's file costs nothing extra, a read of years of files a handful of runs.
void StatistiekenNaLezing(const QSqlDatabase &db, qint64 rijen);

} // namespace platform
