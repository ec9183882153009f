// The main of every GoogleTest executable. The window tests run inside the
// program's QApplication (offscreen); the tests of the logic need no windows
// and run inside a QCoreApplication.
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testthuis.h"
#include "platform/system/tijdzone.h"

#ifdef TULVERMARK_TEST_VENSTERS
#include "platform/forms/application.h"
using TestApplicatie = platform::Application;
#else
#include <QCoreApplication>
using TestApplicatie = QCoreApplication;
#endif
#include <QLocale>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    platform::TijdzoneEenmaalLezen();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The tests' files are thrown away after them: in a file system in memory
    // the forced writes of their databases (and of isql and gbak) do not wait
    // for the disk. A temporary folder given by the caller is kept, and a
    // small one (a container's default of 64 MB) is not used: eight test
    // programs side by side would fill it.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0) {
        struct statvfs ruimte {};
        constexpr unsigned long long kGenoeg = 4ULL << 30;
        if (::statvfs("/dev/shm", &ruimte) == 0 && static_cast<unsigned long long>(ruimte.f_bavail) * ruimte.f_frsize >= kGenoeg)
            qputenv("TMPDIR", "/dev/shm");
    }
    // Every test executable has an engine lock folder of its own (its
    // databases are private copies): a stuck engine elsewhere on the machine
    // cannot hold it up. Child processes inherit it.
    QTemporaryDir lockFolder;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && lockFolder.isValid()
        && ::chmod(QFile::encodeName(lockFolder.path()).constData(), 01777) == 0)
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder.path()));
    TestApplicatie app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    ::testing::InitGoogleTest(&argc, argv);
    const int uitkomst = RUN_ALL_TESTS();
    testsupport::StopTestServer();
    testsupport::WachtOpGestoptePop3Servers();
    return uitkomst;
}
