#include "tests/support/files/pdfsymbolen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

// The first page of `pdf` rendered at 200 dpi, once per content: a test that
// reads two kinds of symbols from one PDF renders it once.
QString gerenderdePagina(const QString &pdf, const QString &werkmap)
{
    QFile bestand(pdf);
    const QByteArray inhoud = bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    const QString basis = QDir(werkmap).filePath(
        QStringLiteral("pagina-") + QString::fromLatin1(QCryptographicHash::hash(inhoud, QCryptographicHash::Sha1).toHex()));
    const QString png = basis + QStringLiteral(".png");
    if (!QFile::exists(png))
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, basis});
    return png;
}

} // namespace

QList<QByteArray> leesSymbolen(const QString &pdf, const char *symbologie, const QString &werkmap)
{
    const QString png = gerenderdePagina(pdf, werkmap);
    QProcess zbar;
    const bool qr = QByteArray(symbologie) == "qrcode";
    QStringList argumenten{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                           QStringLiteral("-S%1.enable").arg(QLatin1String(symbologie))};
    if (qr)
        argumenten << QStringLiteral("-Sbinary");
    zbar.start(QStringLiteral("zbarimg"), argumenten << png);
    zbar.waitForFinished(60000);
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
