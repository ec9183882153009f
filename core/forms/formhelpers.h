#pragma once
// Small helpers the forms share: ticking every item of a check list, and
// opening a file or web address with the program the desktop associates with
// it (a PDF in the viewer, a spreadsheet in the office suite, a site in the
// browser).
#include <QString>
#include <QStringList>
#include <QUrl>

class QListWidget;
class QWidget;

namespace platform {
class Dialogs;
}

namespace core {

// Sets every item of the list to checked or unchecked (the list's itemChanged
// fires for each item that changes).
void CheckListBoxAlles(QListWidget *lijst, bool aangevinkt);

// What ShellOpen hands to the desktop: an absolute or existing path as a file
// URL; a text with "://" or starting with "mailto:" as it stands; any other
// text as a web address ("www.voorbeeld.nl" becomes http://www.voorbeeld.nl).
// Empty input gives an empty URL.
QUrl ShellOpenUrl(const QString &bestandOfAdres);

// Opens the file or web address with its associated program. `venster` is the
// window that asks (the desktop needs none). The result is false when nothing
// could be opened; callers that need no answer ignore it. Failures are logged.
bool ShellOpen(QWidget *venster, const QString &bestandOfAdres);

// Tells the grower where the files the program wrote for him are, each with
// its full path: in the status bar of `venster`'s window when it has one,
// otherwise in one message.
void MeldGeschrevenBestand(QWidget *venster, const QString &bestand, platform::Dialogs &dialogs);
void MeldGeschrevenBestanden(QWidget *venster, const QStringList &bestanden, platform::Dialogs &dialogs);
QString GeschrevenBestandTekst(const QString &bestand);
// One file: "Bestand opgeslagen: <path>"; several: "Bestanden opgeslagen:"
// with each path after `scheiding`.
QString GeschrevenBestandenTekst(const QStringList &bestanden, const QString &scheiding = QStringLiteral("\n"));

} // namespace core
