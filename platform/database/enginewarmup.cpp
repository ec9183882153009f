// The embedded engine started on a thread of its own (see enginewarmup.h).
#include "platform/database/enginewarmup.h"

#include <QByteArray>
#include <QFile>

#include <ibase.h>

#include <chrono>

namespace platform {

namespace {

void addText(QByteArray &dpb, char item, const QByteArray &text)
{
    dpb.append(item);
    dpb.append(char(text.size()));
    dpb.append(text);
}

} // namespace

EngineWarmUp::EngineWarmUp(const QString &databasePath, const DatabaseLogin &login)
{
    if (databasePath.isEmpty() || isServerPath(databasePath))
        return;
    QByteArray dpb(1, char(isc_dpb_version1));
    addText(dpb, char(isc_dpb_user_name), login.user.toUtf8().left(255));
    addText(dpb, char(isc_dpb_password), login.password.toUtf8().left(255));
    addText(dpb, char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    std::promise<void> done;
    m_done = done.get_future();
    m_thread = std::thread([path = QFile::encodeName(databasePath), dpb, done = std::move(done)]() mutable {
        // An engine that another program holds would keep this attach
        // waiting: the caller's own attach tells the grower about it.
        if (!waitForEngine(0)) {
            ISC_STATUS_ARRAY status{};
            isc_db_handle db = 0;
            if (isc_attach_database(status, 0, path.constData(), &db, short(dpb.size()), dpb.constData()) == 0)
                isc_detach_database(status, &db);
        }
        done.set_value();
    });
}

EngineWarmUp::~EngineWarmUp()
{
    finish();
}

void EngineWarmUp::finish()
{
    if (!m_thread.joinable())
        return;
    if (m_done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        m_thread.join();
    else
        m_thread.detach();
}

} // namespace platform
