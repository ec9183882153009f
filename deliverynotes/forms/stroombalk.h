#pragma once
// A tool bar whose buttons flow onto a new row when the window is narrower
// than the row, so that no command hides behind an overflow button. Like a
// tool bar it shows the actions added to it: a plain action as a text button
// (hidden with its action), a widget added with addWidget/insertWidget, and
// separators.
#include <QHash>
#include <QWidget>

class QAction;

namespace deliverynotes {

class StroomLayout;

class StroomBalk : public QWidget {
    Q_OBJECT
public:
    explicit StroomBalk(QWidget *ouder = nullptr);

    // The widget's action: hiding it hides the widget.
    QAction *addWidget(QWidget *widget);
    // Before `voor` (at the end when `voor` is not on this bar).
    QAction *insertWidget(QAction *voor, QWidget *widget);
    QAction *addSeparator();
    QAction *insertSeparator(QAction *voor);
    // The button or widget that shows `actie`; nullptr when it is not on this bar.
    QWidget *widgetForAction(QAction *actie) const;

protected:
    void actionEvent(QActionEvent *event) override;

private:
    StroomLayout *m_stroom;
    QHash<QAction *, QWidget *> m_widgets;
};

} // namespace deliverynotes
