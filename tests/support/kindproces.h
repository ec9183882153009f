#pragma once
// This test program again, as a child process that runs only the tests of a
// filter, for tests that kill a road half-way: the child does the work on
// its own database and dies (killed by itself or by the parent), and the
// parent reads what the database holds afterwards. The child names the
// folders it leaves behind (its database, its output) on lines of its own,
// and they go with this object.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

namespace testsupport {

class Kindproces {
public:
    // Starts the child; `omgeving` is added to this process's environment.
    Kindproces(const QString &filter, const QProcessEnvironment &omgeving);
    ~Kindproces();
    Kindproces(const Kindproces &) = delete;
    Kindproces &operator=(const Kindproces &) = delete;

    // Waits until the child ends by itself; false after `ms` (it is killed then).
    bool wachtOpEinde(int ms = 120000);
    // Polls `klaar` until it holds, then sends the child `signaal` (SIGKILL:
    // killed at once; SIGTERM: asked to stop) and waits until it has ended;
    // false when the child ended before or `ms` passed.
    bool doodZodra(const std::function<bool()> &klaar, int ms = 120000, int signaal = SIGKILL);
    // Polls `klaar` until it holds (the child goes on); false when the child
    // ended before or `ms` passed.
    bool wachtTot(const std::function<bool()> &klaar, int ms = 120000);
    // Whether the child died of a signal rather than ending.
    bool gedood() const;
    // The exit code of a child that ended by itself; -1 while it runs or
    // when it died of a signal.
    int eindcode() const;
    // Everything the child wrote so far.
    QString uitvoer();
    // The database the child named (`MeldDatabase`); empty when none.
    QString database();

private:
    QProcess m_proces;
    QString m_uitvoer;
};

// In the child: tells the parent where its database file is, and that the
// folder holding it (and `andereMap`, when given) is left for the parent to remove.
void MeldDatabase(const QString &pad, const QString &andereMap = {});

} // namespace testsupport
