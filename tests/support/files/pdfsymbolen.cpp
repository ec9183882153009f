#include "tests/support/files/pdfsymbolen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

// The first page of `pdf` rendered at 200 dpi, once per content: a test that
// reads two kinds of symbols from one PDF renders it once. In grey, as zbar
// reads every picture, and as an uncompressed PGM: packing the page as a PNG
// and unpacking it again took most of the time of a read.
QString gerenderdePagina(const QString &pdf, const QString &werkmap)
{
    QFile bestand(pdf);
    const QByteArray inhoud = bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    const QString basis = QDir(werkmap).filePath(
        QStringLiteral("pagina-") + QString::fromLatin1(QCryptographicHash::hash(inhoud, QCryptographicHash::Sha1).toHex()));
    const QString pagina = basis + QStringLiteral(".pgm");
    if (!QFile::exists(pagina))
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("200"),
                                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, basis});
    return pagina;
}

} // namespace

QList<QByteArray> leesSymbolen(const QString &pdf, const char *symbologie, const QString &werkmap)
{
    const QString pagina = gerenderdePagina(pdf, werkmap);
    QProcess zbar;
    const bool qr = QByteArray(symbologie) == "qrcode";
    QStringList argumenten{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                           QStringLiteral("-S%1.enable").arg(QLatin1String(symbologie))};
    if (qr)
        argumenten << QStringLiteral("-Sbinary");
    zbar.start(QStringLiteral("zbarimg"), argumenten << pagina);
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
