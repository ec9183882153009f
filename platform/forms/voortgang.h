#pragma once
// The one window of a long pass the grower starts (a bulk upload, a check of
// every picture, a long list being read): a caption, what is being done, a
// bar of one step per item and "Stoppen". The window is modal while it lives,
// so nothing else starts in the middle of the pass.
//
// A blocking call of the pass (a web request, a query) runs through wacht():
// on a worker thread while the window stays live, so "Stoppen" works during
// the call too. The call gets the stop flag and ends soon after it is set;
// each call keeps its own time-out, so one slow call fails on its own and the
// pass goes on with the next item.
#include "platform/actions/lopendepas.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {

class Voortgang : public QDialog, public LopendePas {
    Q_OBJECT
public:
    // `aantal` items; 0 shows a busy bar (an unknown amount of work).
    Voortgang(QWidget *eigenaar, const QString &titel, int aantal);
    ~Voortgang() override;

    // Item `gedaan` + 1 is under way: the bar shows `gedaan` items done and
    // the text what happens now; lets the window repaint and "Stoppen" through.
    void toon(int gedaan, const QString &actie) override;
    // "Stoppen" was pressed, or the session asks the program to end: the
    // pass ends before its next item either way.
    bool gestopt() const override;
    // What "Stoppen" does: the call in progress is asked to end, the pass ends
    // before its next item.
    void stoppen();
    void reject() override;

    // Runs `werk` on a worker thread and returns when it has ended, with the
    // window live meanwhile. An exception of `werk` is thrown here.
    void wacht(const std::function<void(const std::atomic_bool &gestopt)> &werk) override;

    // The window of the pass in progress (the newest living one), for calls
    // deep inside the pass; null when no pass runs.
    static Voortgang *lopend();

    QLabel *actieTekst() const { return m_actie; }
    QProgressBar *balk() const { return m_balk; }
    QPushButton *stopKnop() const { return m_stop; }

signals:
    void stopGevraagd();
    // A call began to wait (for tests that press "Stoppen" at that moment).
    void wachtBegonnen();

private:
    QLabel *m_actie;
    QProgressBar *m_balk;
    QPushButton *m_stop;
    std::atomic_bool m_gestopt{false};
};

} // namespace platform
