#pragma once
// The totals under a grid's columns, kept in line with the columns as they
// are resized or scrolled.
#include <QHash>
#include <QString>
#include <QWidget>

class QTableView;

namespace orders {

class Voetregel : public QWidget {
public:
    explicit Voetregel(QTableView *grid);

    // The text under the column of field `veld`.
    void zet(const QString &veld, const QString &tekst);
    QString tekst(const QString &veld) const { return m_teksten.value(veld); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QTableView *m_grid;
    QHash<QString, QString> m_teksten;
};

} // namespace orders
