/*
 * Keeps a modal progress window responsive while its pass runs on the GUI thread. Between items
 * toon() handles waiting events; during a blocking call wacht() runs a local event loop beside a
 * worker thread. The button, the close box and Escape all end in stoppen(), which sets one atomic
 * flag that the worker gets by reference and gestopt() reads.
 */
#include "platform/forms/voortgang.h"

#include "platform/system/stopsignalen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <thread>

namespace platform {

Voortgang::Voortgang(QWidget *eigenaar, const QString &titel, int aantal)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setWindowTitle(titel);
    setWindowModality(Qt::ApplicationModal);
    m_actie = new QLabel(this);
    m_actie->setObjectName(QStringLiteral("lbActie"));
    m_balk = new QProgressBar(this);
    m_balk->setObjectName(QStringLiteral("pbVoortgang"));
    m_balk->setRange(0, aantal);
    m_balk->setValue(0);
    m_stop = new QPushButton(QStringLiteral("Stoppen"), this);
    m_stop->setObjectName(QStringLiteral("btnStoppen"));
    connect(m_stop, &QPushButton::clicked, this, &Voortgang::stoppen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_actie);
    layout->addWidget(m_balk);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
    resize(420, 110);
    show();
    QCoreApplication::processEvents();
}

Voortgang::~Voortgang() = default;

Voortgang *Voortgang::lopend()
{
    // Null as well when the newest pass is not a window of this class.
    return dynamic_cast<Voortgang *>(LopendePas::lopend());
}

void Voortgang::toon(int gedaan, const QString &actie)
{
    // A busy bar has maximum 0 and keeps its value; with 10 items, a count of 12 shows as 10.
    if (m_balk->maximum() > 0)
        m_balk->setValue(std::clamp(gedaan, 0, m_balk->maximum()));
    m_actie->setText(actie);
    QCoreApplication::processEvents();
}

bool Voortgang::gestopt() const
{
    return m_gestopt || ::platform::stopGevraagd(); // the session's, not the window's signal
}

void Voortgang::reject()
{
    stoppen(); // the close box and Escape stop the pass; the pass closes the window
}

void Voortgang::stoppen()
{
    // The exchange lets only the first call through, so the signal goes out once.
    if (m_gestopt.exchange(true))
        return;
    m_stop->setEnabled(false);
    emit stopGevraagd();
}

void Voortgang::wacht(const std::function<void(const std::atomic_bool &gestopt)> &werk)
{
    QEventLoop lus;
    std::exception_ptr fout;
    std::atomic_bool klaar{false};
    std::thread draad([&] {
        try {
            werk(m_gestopt);
        } catch (...) {
            fout = std::current_exception();
        }
        klaar = true;
        // Queued, because a quit before exec() has no effect: posted to this thread, it waits
        // until the loop runs.
        QMetaObject::invokeMethod(&lus, &QEventLoop::quit, Qt::QueuedConnection);
    });
    emit wachtBegonnen();
    if (!klaar)
        lus.exec();
    // The session's stop ends every event loop, this one too: the call is
    // asked to end as by "Stoppen", so the program need not wait for it.
    if (!klaar && ::platform::stopGevraagd())
        stoppen();
    // The worker uses this function's locals by reference, so it must end before they go and
    // before its exception is read.
    draad.join();
    if (fout)
        std::rethrow_exception(fout);
}

} // namespace platform
