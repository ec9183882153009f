#pragma once
// The note editor as the grower opens and leaves it from the delivery-note
// page of the main window: the list on "geen (alle EAB's weergeven)", a
// double click on the note's row, and the editor closed without a change,
// "Nee" to keeping the data. Opening counts from the double click to the
// editor shown and painted; closing from the grower's close to the page
// usable again (the list as it is then shown).
#include "bench/hoofdvenster.h"
#include "bench/tijd.h"
#include "platform/dataset/dataset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace bench {

struct Editortijd {
    Tijd openen, sluiten;
};

namespace editor {

template <typename T>
T &kind(QWidget &venster, const char *naam)
{
    T *w = venster.findChild<T *>(QString::fromLatin1(naam));
    if (!w)
        throw std::runtime_error(std::string("no ") + naam + " in the main window");
    return *w;
}

// One open and close of the note in `lijst`'s current row.
inline std::pair<Meting, Meting> openEnSluit(QTableView &lijst)
{
    std::optional<Meter> meter;
    std::optional<Meting> geopend;
    QString fout;
    // Open once the editor has painted on the screen, the round of events
    // in which it painted done.
    const Verfwacht verf([](const QWidget &venster) { return venster.objectName() == QLatin1String("frmAanvoerbrief"); });
    // The editor runs its own event loop: this watches it from inside,
    // as the grower's eyes and hands would.
    QTimer hand;
    hand.setInterval(1);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        QWidget *modaal = QApplication::activeModalWidget();
        if (auto *vraag = qobject_cast<QMessageBox *>(modaal)) {
            if (QAbstractButton *ok = vraag->button(QMessageBox::Ok); ok && !geopend) {
                // A message on the way in is read and taken away, as the grower does.
                std::fprintf(stderr, "the note editor told on opening: %s\n", qPrintable(vraag->text()));
                ok->click();
            } else if (!geopend) {
                fout = vraag->text();
                vraag->reject();
            } else if (QAbstractButton *nee = vraag->button(QMessageBox::No)) {
                nee->click();
            } else {
                fout = vraag->text();
                vraag->reject();
            }
            return;
        }
        auto *dialoog = qobject_cast<QDialog *>(modaal);
        if (geopend || !dialoog || !dialoog->isVisible() || !verf.geverfd())
            return;
        geopend = meter->stop();
        meter->begin();
        // Posted, so that this hand is free to answer the question closing asks.
        QMetaObject::invokeMethod(dialoog, &QDialog::reject, Qt::QueuedConnection);
    });
    hand.start();
    meter.emplace();
    emit lijst.doubleClicked(lijst.currentIndex());
    QApplication::processEvents();
    const Meting gesloten = meter->stop();
    hand.stop();
    if (!fout.isEmpty())
        throw std::runtime_error("the note editor asked: " + fout.toStdString());
    if (!geopend)
        throw std::runtime_error("the note editor did not open");
    return {*geopend, gesloten};
}

} // namespace editor

// Three opens and closes of note `nota` on the delivery-note page of
// `venster`, whose note list is `notas`.
inline Editortijd notaOpenenEnSluiten(QMainWindow &venster, const platform::Dataset &notas, int nota)
{
    auto &paginas = editor::kind<QTabWidget>(venster, "pcMain");
    auto &lijst = editor::kind<QTableView>(venster, "dbgEABinfo");
    for (int i = 0; i < paginas.count(); ++i)
        if (paginas.widget(i)->isAncestorOf(&lijst))
            paginas.setCurrentIndex(i);
    auto &periode = editor::kind<QComboBox>(venster, "cbEABFilter_Periode");
    const int alle = periode.findText(QStringLiteral("geen (alle EAB's weergeven)"));
    periode.setCurrentIndex(alle);
    emit periode.activated(alle);
    QApplication::processEvents();
    const int kolom = notas.fieldByName(QStringLiteral("NUMMER")).index();
    std::array<Meting, 3> openen{}, sluiten{};
    for (std::size_t run = 0; run < openen.size(); ++run) {
        int rij = 0;
        while (rij < notas.viewRowCount() && notas.valueAt(rij, kolom).toInt() != nota)
            ++rij;
        lijst.setCurrentIndex(lijst.model()->index(rij, 1));
        if (notas.integer("NUMMER") != nota)
            throw std::runtime_error("note " + std::to_string(nota) + " is not in the list");
        std::tie(openen[run], sluiten[run]) = editor::openEnSluit(lijst);
    }
    return {uitRuns(openen), uitRuns(sluiten)};
}

} // namespace bench
