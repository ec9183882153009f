// Check-list ticking and opening files through QDesktopServices.
#include "core/forms/formhelpers.h"

#include "platform/dialogs.h"
#include "platform/logging.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStatusBar>
#include <QWidget>

namespace core {

void CheckListBoxAlles(QListWidget *lijst, bool aangevinkt)
{
    if (!lijst)
        return;
    const Qt::CheckState staat = aangevinkt ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lijst->count(); ++i)
        lijst->item(i)->setCheckState(staat);
}

QUrl ShellOpenUrl(const QString &bestandOfAdres)
{
    const QString tekst = bestandOfAdres.trimmed();
    if (tekst.isEmpty())
        return {};
    if (QDir::isAbsolutePath(tekst) || QFileInfo::exists(tekst))
        return QUrl::fromLocalFile(QFileInfo(tekst).absoluteFilePath());
    if (tekst.contains(QLatin1String("://")) || tekst.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(tekst);
    return QUrl::fromUserInput(tekst);
}

bool ShellOpen(QWidget *venster, const QString &bestandOfAdres)
{
    Q_UNUSED(venster);
    const QUrl url = ShellOpenUrl(bestandOfAdres);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return true;
    platform::Log::warning(platform::LogChannel::General,
                           QStringLiteral("Openen van \"%1\" mislukt").arg(bestandOfAdres));
    return false;
}

QString GeschrevenBestandTekst(const QString &bestand)
{
    return QStringLiteral("Bestand opgeslagen: ") + QDir::toNativeSeparators(QFileInfo(bestand).absoluteFilePath());
}

void MeldGeschrevenBestand(QWidget *venster, const QString &bestand)
{
    QStatusBar *balk = venster ? venster->window()->findChild<QStatusBar *>() : nullptr;
    if (balk && !balk->isHidden())
        balk->showMessage(GeschrevenBestandTekst(bestand));
    else
        platform::dialogs().showMessage(GeschrevenBestandTekst(bestand));
}

} // namespace core
