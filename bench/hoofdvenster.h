#pragma once
// The main window's pages as the grower turns to them: the start in this
// process to the main window's first paint, each page the first time after a
// start (a fresh start for each of the three runs), turning back to it
// afterwards, and each tab inside a page.
#include "bench/tijd.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct Paginatijd {
    QString naam;
    Tijd eerste; // negative: not measured (the page or tab the program starts on)
    Tijd terug;
};

struct Hoofdvenstertijden {
    Tijd getekend; // from the start to the main window painted
    std::vector<Paginatijd> paginas;
};

// Notes whether a window that `is` picks has painted, from its making on.
class Verfwacht : public QObject {
public:
    explicit Verfwacht(std::function<bool(const QWidget &venster)> is) : m_is(std::move(is))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Verfwacht() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Handles the events until such a window has painted and the round of
    // events in which it painted is done.
    void wacht()
    {
        while (!m_geverfd)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    bool geverfd() const { return m_geverfd; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && m_is(*static_cast<QWidget *>(object)->window()))
            m_geverfd = true;
        return false;
    }

private:
    std::function<bool(const QWidget &)> m_is;
    bool m_geverfd = false;
};

// The main window `start` gives, once it has painted.
inline QMainWindow &totGeverfd(const std::function<QMainWindow &()> &start)
{
    Verfwacht wacht([](const QWidget &venster) { return qobject_cast<const QMainWindow *>(&venster) != nullptr; });
    QMainWindow &venster = start();
    wacht.wacht();
    return venster;
}

// `venster` shown, once it has painted on the screen.
inline void toonGeverfd(QWidget &venster)
{
    Verfwacht wacht([&venster](const QWidget &w) { return &w == &venster; });
    venster.show();
    wacht.wacht();
}

inline void toon(QTabWidget &tabs, int tab)
{
    tabs.setCurrentIndex(tab);
    QApplication::processEvents();
}

// `start` starts the program and gives its main window; the program ends
// with the next start or when `start` is given nothing more to do.
inline Hoofdvenstertijden paginas(const std::function<QMainWindow &()> &start)
{
    constexpr Meting nietGemeten{-1, {}};
    std::vector<QString> namen;
    std::vector<std::array<Meting, 3>> eerste, terug;
    std::vector<std::array<Meting, 3>> binnen, binnenEerste; // the tabs inside the pages, in order
    std::vector<QString> binnenNamen;
    std::array<Meting, 3> getekend{};
    for (int run = 0; run < 3; ++run) {
        QMainWindow *gestart = nullptr;
        getekend[run] = meet([&] { gestart = &totGeverfd(start); });
        QMainWindow &venster = *gestart;
        QTabWidget &pagina = *venster.findChild<QTabWidget *>(QStringLiteral("pcMain"));
        const int beginpagina = pagina.currentIndex();
        std::vector<int> zichtbaar;
        for (int i = 0; i < pagina.count(); ++i)
            if (pagina.isTabVisible(i))
                zichtbaar.push_back(i);
        if (run == 0) {
            for (const int i : zichtbaar)
                namen.push_back(pagina.tabText(i));
            eerste.resize(zichtbaar.size(), {nietGemeten, nietGemeten, nietGemeten});
            terug.resize(zichtbaar.size());
        }
        // Each page the first time, and each tab inside it the first time
        // while the page shows.
        std::size_t n = 0;
        for (std::size_t p = 0; p < zichtbaar.size(); ++p) {
            if (zichtbaar[p] != beginpagina)
                eerste[p][run] = meet([&] { toon(pagina, zichtbaar[p]); });
            else
                toon(pagina, zichtbaar[p]);
            for (QTabWidget *tabs : pagina.widget(zichtbaar[p])->findChildren<QTabWidget *>()) {
                const int begintab = tabs->currentIndex();
                for (int t = 0; t < tabs->count(); ++t) {
                    if (!tabs->isTabVisible(t))
                        continue;
                    if (run == 0) {
                        binnen.push_back({});
                        binnenEerste.push_back({nietGemeten, nietGemeten, nietGemeten});
                        binnenNamen.push_back(pagina.tabText(zichtbaar[p]) + QStringLiteral(": tab ") + tabs->tabText(t));
                    }
                    if (t != begintab)
                        binnenEerste[n][run] = meet([&] { toon(*tabs, t); });
                    ++n;
                }
            }
        }
        // Turning back to each page and to each tab inside it.
        n = 0;
        for (std::size_t p = 0; p < zichtbaar.size(); ++p) {
            toon(pagina, zichtbaar[(p + 1) % zichtbaar.size()]);
            terug[p][run] = meet([&] { toon(pagina, zichtbaar[p]); });
            for (QTabWidget *tabs : pagina.widget(zichtbaar[p])->findChildren<QTabWidget *>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    if (!tabs->isTabVisible(t))
                        continue;
                    toon(*tabs, (t + 1) % tabs->count());
                    binnen[n++][run] = meet([&] { toon(*tabs, t); });
                }
            }
        }
    }
    Hoofdvenstertijden uit{uitRuns(getekend), {}};
    for (std::size_t p = 0; p < namen.size(); ++p)
        uit.paginas.push_back({namen[p], eerste[p][0].seconden < 0 ? Tijd{} : uitRuns(eerste[p]), uitRuns(terug[p])});
    for (std::size_t n = 0; n < binnen.size(); ++n)
        uit.paginas.push_back({binnenNamen[n], binnenEerste[n][0].seconden < 0 ? Tijd{} : uitRuns(binnenEerste[n]), uitRuns(binnen[n])});
    return uit;
}

} // namespace bench
