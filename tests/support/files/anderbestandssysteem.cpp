/*
 * Finds a folder on another file system by comparing device numbers: with the temporary folder on
 * device 5, a candidate on 5 is passed over and one on 8 is returned.
 */
#include "tests/support/files/anderbestandssysteem.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace testsupport {

namespace {

bool apparaat(const QString &map, dev_t *uit)
{
    struct stat info {};
    // A missing path or a plain file drops out here.
    if (::stat(QFile::encodeName(map).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *uit = info.st_dev;
    return true;
}

} // namespace

QString AnderBestandssysteem()
{
    dev_t tijdelijk = 0;
    if (!apparaat(QDir::tempPath(), &tijdelijk))
        return {};
    for (const QString &map : {QStringLiteral("/dev/shm"), QStringLiteral(TULVERMARK_TEMPLATE_DIR "/..")}) {
        dev_t ander = 0;
        if (apparaat(map, &ander) && ander != tijdelijk)
            return QDir(map).absolutePath();
    }
    return {};
}

} // namespace testsupport
