#pragma once
// Template database files for the test fixtures, built once from a schema
// script and shared by every test process of the build folder.
//
// A template is named after its script and the script's content hash, so a
// test run after editing the script builds (and uses) a new one. Test
// processes that start together wait on a lock while one of them builds it;
// the file appears under its final name only when complete. The templates
// have forced writes off: a test's copy is thrown away, so waiting for the
// disk at every commit buys nothing.
#include <QByteArray>
#include <QString>

#include <functional>

namespace testsupport {

// Forced writes of the database file at `path` on (as a grower's database
// has them: every commit waits for the disk) or off. Throws on failure.
void setForcedWrites(const QString &path, bool on);

// The template `base`-<hash of `content`>.fdb of the build, which `make`
// writes at the path it is given when it is missing (the others wait).
// `content` is what the file is made from: another content, another file.
QString buildTemplate(const QString &base, const QByteArray &content, const std::function<void(const QString &path)> &make);

// The template made from schema/<scriptName>; builds it when it is missing.
// Throws when it cannot be built.
QString templateDatabase(const QString &scriptName);

// The file core::MaakNieuweDatabase's first step makes from schema/<scriptName>
// (forced writes on, as a grower's new database has them), made once per
// build and script like the templates above.
QString newInstallationTemplate(const QString &scriptName);

} // namespace testsupport
