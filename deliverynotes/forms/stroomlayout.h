#pragma once
// A layout that sets its widgets side by side in their natural size and
// starts a new row when the next one does not fit in the width it has, so
// that a row of button panels wraps on a narrow screen instead of cutting
// the buttons' captions. Hidden widgets take no place.
#include <QLayout>
#include <QList>

namespace deliverynotes {

class StroomLayout : public QLayout {
public:
    explicit StroomLayout(QWidget *ouder = nullptr);
    ~StroomLayout() override;

    void addItem(QLayoutItem *item) override;
    // `widget` at place `index` (0 is first).
    void insertWidget(int index, QWidget *widget);
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int breedte) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (or only measures) and returns the height used.
    int plaats(const QRect &rect, bool alleenMeten) const;

    QList<QLayoutItem *> m_items;
};

} // namespace deliverynotes
