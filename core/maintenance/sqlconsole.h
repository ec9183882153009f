#pragma once
// A panel of the SQL console: the rows of a statement the user typed, or of a
// whole table, read on the central module's connection for a grid, and the
// tables the console offers. Running what the user types is the console's
// purpose; it is only reachable from the test menu.
#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace platform {
class Dataset;
class DatasetModel;
}

namespace core {

class TDM;

class SqlPaneel {
public:
    // Panel `nummer` (1 or 2), its rows named after it in the log.
    SqlPaneel(TDM &dm, int nummer);
    ~SqlPaneel();

    platform::DatasetModel *Model(QObject *ouder) const;
    // The rows of `sql` (logged on the SQL channel); a failing statement
    // leaves the panel empty and reaches the caller with the database's reason.
    void Openen(const QString &sql);

private:
    const int m_nummer;
    std::unique_ptr<platform::Dataset> m_rijen;
};

// The tables of the central module's database, for the console's choice.
QStringList SqlTabellen(TDM &dm);

} // namespace core
