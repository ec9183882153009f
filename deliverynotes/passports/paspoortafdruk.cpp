// Plant-passport layouts and print runs.
#include "deliverynotes/passports/paspoortafdruk.h"

#include "core/settings/datafolders.h"
#include "platform/reports/reportuitvoer.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace deliverynotes {

QString PaspoortLayoutMap()
{
    return core::ProgrammaMap + QStringLiteral("PPLayouts/");
}

bool ZorgVoorPaspoortLayoutMap(const QString &map)
{
    // An existing folder is left alone even when it is empty, so the built-in layout is written
    // only together with a new folder.
    if (QDir(map).exists())
        return false;
    if (!QDir().mkpath(map))
        throw std::runtime_error(
            QStringLiteral("De map voor de paspoort-lay-outs %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(map)).toStdString());
    const QString doel = QDir(map).filePath(QStringLiteral("pp01.rtm"));
    QFile ingebouwd(QStringLiteral(":/paspoortlayouts/pp01.rtm"));
    if (!ingebouwd.copy(doel))
        throw std::runtime_error(QStringLiteral("De lay-out %1 is niet geschreven: %2")
                                     .arg(QDir::toNativeSeparators(doel), ingebouwd.errorString())
                                     .toStdString());
    // A file copied out of the Qt resources is read-only; without this the owner could not change
    // the layout.
    QFile::setPermissions(doel, QFile::permissions(doel) | QFileDevice::WriteOwner);
    return true;
}

QStringList PaspoortLayouts(const QString &map)
{
    return QDir(map).entryList({QStringLiteral("*.rtm")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QList<platform::Report> PaspoortPaginas(const QString &layoutBestand, const QList<std::pair<QString, QString>> &velden, int aantal)
{
    const platform::Report leeg(platform::ReportLayout::Laad(layoutBestand));
    QList<platform::Report> paginas;
    // The path decides: with "A4" in it the layout is a sheet with numbered boxes, otherwise each
    // passport gets its own page with the plain field names.
    if (!layoutBestand.contains(QLatin1String("A4"))) {
        platform::Report pagina = leeg;
        for (const auto &[naam, waarde] : velden)
            pagina.setTekst(naam, waarde);
        for (int i = 0; i < aantal; ++i)
            paginas << pagina;
        return paginas;
    }
    // Boxes are counted by their field A_1, A_2 and so on; the first missing number ends the
    // count.
    int vakken = 0;
    while (leeg.heeft(QStringLiteral("A_%1").arg(vakken + 1)))
        ++vakken;
    for (int gedaan = 0; gedaan < aantal;) {
        platform::Report pagina = leeg;
        // A sheet without numbered boxes takes one passport per page; counting it here is what
        // lets the outer loop end.
        if (vakken == 0) {
            for (const auto &[naam, waarde] : velden)
                pagina.setTekst(naam, waarde);
            ++gedaan;
        }
        // With 4 boxes and 10 passports the pages carry 4, 4 and 2; boxes 3 and 4 of the last page
        // are not filled.
        for (int vak = 1; vak <= vakken && gedaan < aantal; ++vak, ++gedaan) {
            for (const auto &[naam, waarde] : velden)
                pagina.setTekst(naam + QStringLiteral("_%1").arg(vak), waarde);
        }
        paginas << pagina;
    }
    return paginas;
}

bool DrukPaspoorten(const QList<platform::Report> &paginas, const QString &printer)
{
    // Any outcome other than Afgedrukt gives false.
    return platform::reportVensters().Afdrukken(paginas, printer) == platform::Afdruk::Afgedrukt;
}

} // namespace deliverynotes
