// Check-list ticking and opening files through QDesktopServices.
#include "core/forms/formhelpers.h"

#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStatusBar>
#include <QWidget>

namespace core {

void CheckListBoxAlles(QListWidget *lijst, bool aangevinkt)
{
    // A null list is accepted and nothing happens.
    if (!lijst)
        return;
    const Qt::CheckState staat = aangevinkt ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lijst->count(); ++i)
        lijst->item(i)->setCheckState(staat);
}

// The tests run from most to least certain: the file system is asked first, so a text that names
// an existing file opens that file even when it also looks like a web address.
QUrl ShellOpenUrl(const QString &bestandOfAdres)
{
    const QString tekst = bestandOfAdres.trimmed();
    if (tekst.isEmpty())
        return {};
    // An absolute path counts as a file even when nothing is there; a relative one has to exist,
    // seen from the working directory, or it falls through to the address tests.
    if (QDir::isAbsolutePath(tekst) || QFileInfo::exists(tekst))
        return QUrl::fromLocalFile(QFileInfo(tekst).absoluteFilePath());
    if (tekst.contains(QLatin1String("://")) || tekst.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(tekst);
    return QUrl::fromUserInput(tekst);
}

bool ShellOpen(QWidget *venster, const QString &bestandOfAdres)
{
    Q_UNUSED(venster);
    // Blank input gives an empty QUrl, which is not valid, so it ends in the warning and false
    // without reaching the desktop.
    const QUrl url = ShellOpenUrl(bestandOfAdres);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return true;
    platform::Log::warning(platform::LogChannel::General,
                           QStringLiteral("Openen van \"%1\" mislukt").arg(bestandOfAdres));
    return false;
}

QString GeschrevenBestandenTekst(const QStringList &bestanden, const QString &scheiding)
{
    // Callers pass at least one file: an empty list would give the plural heading with nothing
    // behind it.
    QStringList paden;
    for (const QString &bestand : bestanden)
        paden << QDir::toNativeSeparators(QFileInfo(bestand).absoluteFilePath());
    if (paden.size() == 1)
        return QStringLiteral("Bestand opgeslagen: ") + paden.first();
    return QStringLiteral("Bestanden opgeslagen:") + scheiding + paden.join(scheiding);
}

QString GeschrevenBestandTekst(const QString &bestand)
{
    return GeschrevenBestandenTekst({bestand});
}

void MeldGeschrevenBestanden(QWidget *venster, const QStringList &bestanden, platform::Dialogs &dialogs)
{
    if (bestanden.isEmpty())
        return;
    // The search starts at the top-level window, so any child widget may be passed. isHidden() is
    // true only for a bar that was hidden itself, not for one whose window is not on screen yet.
    QStatusBar *balk = venster ? venster->window()->findChild<QStatusBar *>() : nullptr;
    if (balk && !balk->isHidden())
        balk->showMessage(GeschrevenBestandenTekst(bestanden, QStringLiteral("  ")));
    else
        dialogs.showMessage(GeschrevenBestandenTekst(bestanden));
}

void MeldGeschrevenBestand(QWidget *venster, const QString &bestand, platform::Dialogs &dialogs)
{
    MeldGeschrevenBestanden(venster, {bestand}, dialogs);
}

} // namespace core
