#pragma once
// Where the program and its data live: the four process-wide folder globals,
// set once at start-up from the data-folder file "Tulvermark_DB.ini" next to
// the executable, and the paths of the two database files with the one-time
// rename of a legacy ".gdb" file.
#include <QString>
#include <QStringList>

namespace core {

// Folders always end with a '/'.
extern QString ProgrammaMap;
extern QString DataMap;
extern QString VBNDataMap;
extern bool DataMapUitIni;

struct DataFolders {
    QString dataMap;
    QString vbnDataMap;
    bool uitIni = false;
};

// The lines of a data-folder file as a line-based text reader gives them:
// CR LF, LF and CR all end a line; a final line end adds no empty line.
QStringList iniRegels(const QByteArray &content);

// The folders for a program folder and the lines of its data-folder file
// (no lines: the file is absent, empty, or its first line is empty). Blank
// lines at the end and blanks around a line do not count; a relative folder
// is taken from the program folder.
DataFolders dataMappenUitRegels(const QString &programmaMap, QStringList regels);

// Reads "Tulvermark_DB.ini" in the program folder and sets the four globals.
void BepaalDataMappen(const QString &programmaMap);

// Path of a database file in `map`: the current name when the data folders
// come from the ini file or the file exists; otherwise a legacy file is moved
// to the current name; empty when neither exists.
QString databasePadIn(const QString &map, const QString &naam, const QString &oudeNaam, bool uitIni);

QString Get_DatabasePad();
QString Get_VBNDatabasePad();

QString metSlash(const QString &map);

} // namespace core
