#pragma once
// "Partijdetails ": every field of one lot of the current note, with its
// photos and its extra sort codes; a navigator moves between the lots.
#include <QDialog>

#include <memory>

class QGroupBox;
class QTableView;

namespace platform {
class DataBinder;
}

namespace deliverynotes {

class TfrmEABPartijdetails : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEABPartijdetails(QWidget *eigenaar);
    ~TfrmEABPartijdetails() override;

    // "Wijzigen" under the extra sort codes: the list dialog of this lot.
    void SorteerkodenWijzigen();

private:
    // Order group and the lot's photos and extra sort codes follow the lot.
    void lotGewisseld();
    QGroupBox *groep(const char *naam, const QString &titel, const QList<std::pair<QString, QString>> &velden);

    std::unique_ptr<platform::DataBinder> m_binder;
    QGroupBox *gbBestelling = nullptr;
    QTableView *dbgSorteerkoden = nullptr;
    int m_lot = -1;
};

} // namespace deliverynotes
