#pragma once
// The SQL console "Tulvermark SQL" of the hidden test menu: two panels that
// each run a typed statement or open a table on the main database, and a way
// to run an SQL script file through the upgrade window. Running what the user
// types is its purpose; it is only reachable from the test menu.
#include "core/maintenance/sqlconsole.h"
#include "core/shell/modules.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPlainTextEdit;
class QTableView;

namespace platform {
class DatasetModel;
}

namespace core {

class TfrmSQL : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSQL(const Modules &modules, QWidget *eigenaar = nullptr);

    struct Paneel {
        QPlainTextEdit *memo = nullptr;
        QComboBox *tabel = nullptr;
        QTableView *grid = nullptr;
        std::unique_ptr<SqlPaneel> rijen; // the panel's own rows
        platform::DatasetModel *model = nullptr;
    };
    Paneel paneel1;
    Paneel paneel2;

    void Execute(int paneel);
    void Open(int paneel);
    void ScriptUitvoeren(const QString &bestand);

private:
    TDM &m_dm;
    platform::Dialogs &m_dialogs;
    QWidget *maakPaneel(Paneel &paneel, int nummer);
    void openIn(int paneel, const QString &sql);
};

} // namespace core
