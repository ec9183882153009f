#pragma once
// The windows timed in this process: the program started as a grower
// starts it, on a copy of the benchmark's database, its main window's pages
// and the note editor on chosen notes.
#include "app/opstart.h"
#include "bench/hoofdvenster.h"
#include "bench/notaeditor.h"
#include "core/database/databaselogin.h"
#include "core/database/nieuwedatabase.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "platform/system/registrystate.h"
#include "tests/support/database/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

// The start-up takes its Firebird root under the user's cache folder and
// works in the program folder; both come back afterwards.
class EigenOmgeving {
public:
    EigenOmgeving()
        : m_firebird(qgetenv("FIREBIRD"))
        , m_lock(qgetenv("FIREBIRD_LOCK"))
        , m_cache(qgetenv("XDG_CACHE_HOME"))
        , m_werkmap(QDir::currentPath())
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_map.path()));
    }
    ~EigenOmgeving()
    {
        qputenv("FIREBIRD", m_firebird);
        qputenv("FIREBIRD_LOCK", m_lock);
        qputenv("XDG_CACHE_HOME", m_cache);
        QDir::setCurrent(m_werkmap);
    }

private:
    QTemporaryDir m_map;
    QByteArray m_firebird, m_lock, m_cache;
    QString m_werkmap;
};

struct Venstertijden {
    bench::Hoofdvenstertijden hoofdvenster;
    std::vector<bench::Editortijd> editor; // per note of `notas`
};

// The main window's pages and then the note editor on each of `notas`, in
// this process, on a copy of `database` as the program's data with the
// sample code lists, in a program folder of its own.
inline Venstertijden vensters(const QString &database, const std::vector<int> &notas)
{
    QTemporaryDir programma;
    QTemporaryDir instellingen;
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    const QString data = programma.filePath(QStringLiteral("Data/"));
    if (!QDir().mkpath(data) || !QFile::copy(database, data + QStringLiteral("QXData.fdb")))
        throw std::runtime_error("cannot make the program folder: cannot copy the database");
    if (const auto fout = core::MaakNieuweDatabase(data + QStringLiteral("QX_VBN.fdb"),
                                                   testsupport::schemaScript(QStringLiteral("vbn_sample.sql")), core::DatabaseLogin()))
        throw std::runtime_error("cannot make the program folder: " + fout->toStdString());
    EigenOmgeving omgeving;
    std::unique_ptr<app::Programma> p;
    Venstertijden uit;
    uit.hoofdvenster = bench::paginas([&]() -> QMainWindow & {
        p.reset();
        p = app::Opstarten(programma.path(), {});
        if (!p)
            throw std::runtime_error("the program did not start");
        return *p->frmMain;
    });
    // The editor's questions as the grower sees them: its close is answered
    // "Nee" on its own box, not by the answerer the builder installed.
    struct Vragen {
        std::unique_ptr<platform::Dialogs> vorige = platform::setDialogs(std::make_unique<platform::QtDialogs>());
        ~Vragen() { platform::setDialogs(std::move(vorige)); }
    } vragen;
    for (const int nota : notas)
        uit.editor.push_back(bench::notaOpenenEnSluiten(*p->frmMain, *p->dmEab->overzicht().cdsEABInfo, nota));
    return uit;
}

} // namespace bench
