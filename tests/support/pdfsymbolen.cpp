/*
 * Renders the first page of a PDF to a PNG in the work folder with pdftoppm and has zbarimg decode
 * the codes of one symbology from it.
 */
#include "tests/support/pdfsymbolen.h"

#include <QDir>
#include <QProcess>

namespace testsupport {

QList<QByteArray> leesSymbolen(const QString &pdf, const char *symbologie, const QString &werkmap)
{
    const QString basis = QDir(werkmap).filePath(QStringLiteral("pagina"));
    // With -singlefile the image name gets no page number, so it is exactly basis plus ".png", the
    // name zbarimg is given below.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, basis});
    QProcess zbar;
    const bool qr = QByteArray(symbologie) == "qrcode";
    // The order counts: everything is disabled first, then the one symbology is enabled.
    QStringList argumenten{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                           QStringLiteral("-S%1.enable").arg(QLatin1String(symbologie))};
    if (qr)
        argumenten << QStringLiteral("-Sbinary");
    zbar.start(QStringLiteral("zbarimg"), argumenten << basis + QStringLiteral(".png"));
    zbar.waitForFinished(60000);
    // Without output a QR call still returns one, empty, element; a 1D call returns an empty list.
    const QByteArray uit = zbar.readAllStandardOutput();
    // A QR code is read as raw bytes (GS included); 1D codes as text, one a line.
    if (qr)
        return {uit};
    QList<QByteArray> symbolen;
    for (const QByteArray &regel : uit.split('\n'))
        if (!regel.isEmpty())
            symbolen << regel;
    return symbolen;
}

} // namespace testsupport
