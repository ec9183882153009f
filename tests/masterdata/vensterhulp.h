#pragma once
// Small helpers for the window tests: find a named control, click a named
// button, act on the modal dialog that the next step opens, and save a
// picture of a window for a look.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vensterhulp {

template <typename T>
T *kind(QObject *ouder, const char *naam)
{
    T *w = ouder->findChild<T *>(QLatin1String(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

inline void klik(QObject *ouder, const char *knop)
{
    QTest::mouseClick(kind<QPushButton>(ouder, knop), Qt::LeftButton);
}

// Runs `actie` on the modal dialog that the next step opens.
inline void metDialoog(const std::function<void(QWidget *)> &actie)
{
    QTimer::singleShot(0, [actie] {
        QWidget *dialoog = QApplication::activeModalWidget();
        ASSERT_NE(dialoog, nullptr);
        actie(dialoog);
    });
}

inline void foto(QWidget *w, const QString &naam)
{
    w->grab().save(QStringLiteral("/tmp/tulvermark_%1.png").arg(naam));
}

} // namespace vensterhulp
