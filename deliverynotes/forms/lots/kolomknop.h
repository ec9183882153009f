#pragma once
// A lot-grid cell with a small button at its right edge, for the columns
// that open something for their lot. Only a click on the button counts; a
// disabled button says in its tooltip why. The cell edits as plain text.
#include <QStyledItemDelegate>

namespace deliverynotes {

class KolomKnop : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `uitleg` empty: the button works; else it is disabled and `uitleg` its tooltip.
    KolomKnop(const QString &tekst, const QString &uitleg, QObject *parent);

    // Where the button of a cell lies: at its right, as wide as its text needs.
    QRect KnopRect(const QStyleOptionViewItem &cel) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;

signals:
    void geklikt(const QModelIndex &index);

private:
    QString m_tekst;
    QString m_uitleg;
};

} // namespace deliverynotes
