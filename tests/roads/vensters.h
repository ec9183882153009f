#pragma once
// How the roads use a window as the grower does: type into a field or a grid
// cell, answer the modal window a step opens, and take a picture for the eye.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Types `tekst` into a field as the grower does: select all, type, Enter.
inline void typ(QWidget *veld, const QString &tekst)
{
    QApplication::setActiveWindow(veld->window());
    veld->setFocus();
    QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(veld, tekst);
    QTest::keyClick(veld, Qt::Key_Return);
}

// The item of a choice list whose text starts with `tekst`, as the grower picks it.
inline void kies(QComboBox *keuze, const QString &tekst)
{
    ASSERT_TRUE(keuze);
    for (int i = 0; i < keuze->count(); ++i) {
        if (keuze->itemText(i).startsWith(tekst)) {
            keuze->setCurrentIndex(i);
            emit keuze->activated(i);
            return;
        }
    }
    ADD_FAILURE() << keuze->objectName().toStdString() << " biedt " << tekst.toStdString() << " niet aan";
}

// Opens cell (rij, kol) of the grid with F2 and types `tekst` into it.
inline void typCel(QTableView *g, int rij, int kol, const QString &tekst)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rij, kol));
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g) << "no cell editor opened";
    typ(editor, tekst);
    QApplication::processEvents(); // the delegate commits and closes in a queued call
}

// Runs `stap` on the next modal window of type T once it is open (the step
// that opens it runs its own event loop), then closes it if `stap` did not.
// The returned flag tells whether it opened.
template <typename T>
std::shared_ptr<bool> bijVenster(std::function<void(T &)> stap)
{
    auto gezien = std::make_shared<bool>(false);
    auto *wacht = new QTimer;
    wacht->setInterval(20);
    QObject::connect(wacht, &QTimer::timeout, [wacht, gezien, stap] {
        auto *venster = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!venster)
            return;
        wacht->stop();
        wacht->deleteLater();
        *gezien = true;
        stap(*venster);
        if (venster->isVisible())
            static_cast<QDialog *>(venster)->reject(); // some windows keep their override protected
    });
    wacht->start();
    return gezien;
}
