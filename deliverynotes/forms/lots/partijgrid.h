#pragma once
// The lot grid's view: typed in all day, so Enter moves on like Tab (to the
// next cell, and past the last one to the next lot), and a finished cell
// edit moves on too, straight into the next cell. Numbers, prices in cents
// included, are typed in Dutch form over the value. Insert, and Down on the
// last lot, ask for a new lot.
#include <QTableView>

namespace deliverynotes {

class PartijGrid : public QTableView {
    Q_OBJECT
public:
    explicit PartijGrid(QWidget *parent = nullptr);

signals:
    void nieuwePartij();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace deliverynotes
