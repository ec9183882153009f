#pragma once
// The main window's page "Factuurarchief": the invoices sent to growers, each
// opening its invoice file.
#include <QWidget>

class QPushButton;
class QTableView;

namespace core {
class Shell;
}

namespace orders {

class TfrmFactuurarchiefPagina : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFactuurarchiefPagina(QWidget *parent = nullptr);

    // Opens the current invoice's file, only from the program's invoice folder.
    void BestandOpenen();
    void Verversen();

    QTableView *wwDBGrid4;
    QPushButton *btnVerversen;
    QPushButton *btnBestandOpenen;

protected:
    // The archive is read the first time the page is shown, not at start-up.
    void showEvent(QShowEvent *event) override;
};

void installeerFactuurarchiefPagina(core::Shell &shell);

} // namespace orders
