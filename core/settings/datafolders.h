#pragma once
// Where the program and its data live: the four process-wide folder globals,
// set once at start-up from the data-folder file "Tulvermark_DB.ini" next to
// the executable, and the paths of the two database files with the one-time
// rename of a legacy ".gdb" file.
#include <QString>
#include <QStringList>

namespace core {

// A data folder as the data-folder file names it: a folder on this machine,
// or a folder on a Firebird server ("host:/path/" or "host/port:/path/").
// It names the databases in it. Only a folder on this machine is a path the
// file system may see, and the type has no conversion to text: a file name
// joined to a server's folder cannot reach QFile, QDir, a key file or a
// tool's working folder by accident.
class DataLocatie {
public:
    DataLocatie() = default;
    // `map` gets a trailing '/'; an empty text stays empty.
    explicit DataLocatie(const QString &map);

    bool isEmpty() const { return m_map.isEmpty(); }
    bool opServer() const;
    // The Firebird name of the file `naam` in this folder: a path on this
    // machine, or "host[/port]:/path/naam" on a server.
    QString database(const QString &naam) const;
    // The folder on this machine; empty for a folder on a server.
    QString lokaleMap() const;
    // The folder as the server sees it (the path part); the folder itself here.
    QString serverMap() const;
    // The folder as the data-folder file names it, for messages.
    QString tekst() const { return m_map; }

    bool operator==(const DataLocatie &) const = default;

private:
    QString m_map;
};

// Folders always end with a '/'.
extern QString ProgrammaMap;
extern DataLocatie DataMap;
extern DataLocatie VBNDataMap;
extern bool DataMapUitIni;
// The folder on this machine for what this workstation writes: letters as
// PDF, the overviews' presets, downloads, backups made here. The data folder
// itself when that is on this machine; with the data on a server the user's
// own data folder (~/.local/share/Tulvermark/Tulvermark/).
extern QString LokaleMap;

struct DataFolders {
    DataLocatie dataMap;
    DataLocatie vbnDataMap;
    bool uitIni = false;
};

// The local folder for the data folder `dataMap`.
QString LokaleMapVoor(const DataLocatie &dataMap);

// The lines of a data-folder file as a line-based text reader gives them:
// CR LF, LF and CR all end a line; a final line end adds no empty line.
QStringList iniRegels(const QByteArray &content);

// The folders for a program folder and the lines of its data-folder file
// (no lines: the file is absent, empty, or its first line is empty). Blank
// lines at the end and blanks around a line do not count; a relative folder
// is taken from the program folder.
DataFolders dataMappenUitRegels(const QString &programmaMap, QStringList regels);

// Why the lines of a data-folder file name no folder at all (bytes that are
// no text, characters no folder name holds, a line longer than any path);
// empty when they can be used.
QString iniRegelsFout(const QStringList &regels);

// Reads "Tulvermark_DB.ini" in the program folder and sets the four globals.
// Returns why the file cannot be used, naming it (empty when it can, or when
// there is none): the program must not look for its databases in a folder
// made of damaged bytes.
[[nodiscard]] QString BepaalDataMappen(const QString &programmaMap);

// Path of a database file in `map`: the current name when the data folders
// come from the ini file or the file exists; otherwise a legacy file is moved
// to the current name; empty when neither exists.
// A server's folder is never looked at: the current name.
QString databasePadIn(const DataLocatie &map, const QString &naam, const QString &oudeNaam, bool uitIni);

QString Get_DatabasePad();
QString Get_VBNDatabasePad();

QString metSlash(const QString &map);

} // namespace core
