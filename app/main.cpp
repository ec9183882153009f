// Tulvermark: the application object in Dutch, the real dialogs, then the
// start-up order (opstart.cpp) and the event loop.
#include "app/opstart.h"
#include "platform/forms/application.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "platform/forms/qtreportvensters.h"
#include "platform/system/stopsignalen.h"
#include "platform/system/tijdzone.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

void zetNederlands(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    auto *vertaling = new QTranslator(&app);
    if (vertaling->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(vertaling);
}

} // namespace

int main(int argc, char **argv)
{
    platform::TijdzoneEenmaalLezen();
    // Signals are handled in an orderly way from the first instant, so that a
    // stop during a start-up dialog ends the program cleanly.
    platform::vangStopSignalenOp();
    platform::Application app(argc, argv);
    platform::stopBijSignaal(&app);
    QApplication::setApplicationName(QStringLiteral("Tulvermark"));
    QApplication::setOrganizationName(QStringLiteral("Tulvermark"));
    QApplication::setApplicationVersion(QStringLiteral(TULVERMARK_VERSION));
    zetNederlands(app);
    platform::setDialogs(std::make_unique<platform::QtDialogs>());
    platform::setReportVensters(std::make_unique<platform::QtReportVensters>(platform::installedDialogs()));

    const auto programma = app::Opstarten(QApplication::applicationDirPath(), QApplication::arguments().mid(1));
    if (!programma)
        return platform::stopGevraagd() ? 0 : 1; // a stop asked for is no failure
    const int code = QApplication::exec();
    platform::bewaakAfsluiten(); // the modules close their connections as `programma` goes
    return code;
}
