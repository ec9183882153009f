// The libzint binding: encoding, the error texts, and drawing the modules.
#include "platform/reports/barcode.h"

#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace platform {

namespace {

int zintSymbologie(BarcodeSoort soort)
{
    switch (soort) {
    case BarcodeSoort::Code39: return BARCODE_CODE39;
    case BarcodeSoort::EAN13: return BARCODE_EANX;
    case BarcodeSoort::Code128: return BARCODE_CODE128;
    case BarcodeSoort::QR: return BARCODE_QRCODE;
    }
    return BARCODE_CODE39;
}

// Empty input is told apart before the code is looked at: CodeerBarcode passes it with
// ZINT_ERROR_INVALID_DATA, whose own text would speak of a wrong character.
BarcodeFout foutVan(int code, bool leeg)
{
    const QString barcodeFout = QStringLiteral("Barcode Error");
    if (leeg)
        return {code, QStringLiteral("No input characters"), barcodeFout};
    switch (code) {
    case ZINT_ERROR_TOO_LONG: return {code, QStringLiteral("Input string too long - reduce amount of data!"), barcodeFout};
    case ZINT_ERROR_INVALID_DATA: return {code, QStringLiteral("Wrong character for this bar code type"), barcodeFout};
    case ZINT_ERROR_INVALID_CHECK: return {code, QStringLiteral("Invalid data format. Please check the barcode data!"), barcodeFout};
    case ZINT_ERROR_INVALID_OPTION: return {code, QStringLiteral("Invalid parameter / syntax error"), QStringLiteral("Drawing Error")};
    default: return {code, QStringLiteral("Unidentified error code"), QStringLiteral("Error")};
    }
}

} // namespace

BarcodeSoort BarcodeSoortUitNaam(const QString &naam)
{
    const QString n = naam.toLower();
    if (n == QLatin1String("ean13"))
        return BarcodeSoort::EAN13;
    if (n == QLatin1String("code128"))
        return BarcodeSoort::Code128;
    if (n == QLatin1String("qr"))
        return BarcodeSoort::QR;
    return BarcodeSoort::Code39;
}

BarcodeSymbool CodeerBarcode(BarcodeSoort soort, const QByteArray &data)
{
    BarcodeSymbool symbool;
    symbool.soort = soort;
    if (data.isEmpty()) {
        symbool.fout = foutVan(ZINT_ERROR_INVALID_DATA, true);
        return symbool;
    }
    // The deleter frees the zint symbol on the error return as well; what is kept of it is copied
    // into symbool first.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
    z->symbology = zintSymbologie(soort);
    z->input_mode = DATA_MODE;
    if (soort == BarcodeSoort::QR)
        z->option_1 = 2; // error-correction level M
    const int uitkomst = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                         static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol still counts as good. On an error only
    // soort and fout are filled, and since ok() is then false both drawing functions leave out the
    // modules.
    if (uitkomst >= ZINT_ERROR) {
        symbool.fout = foutVan(uitkomst, false);
        return symbool;
    }
    symbool.rijen = z->rows;
    symbool.breedte = z->width;
    symbool.modules.assign(z->rows, std::vector<bool>(z->width, false));
    // zint packs eight modules in a byte, lowest bit first: module 10 is bit 2 of byte 1 (10 >> 3
    // = 1, 10 & 7 = 2).
    for (int r = 0; r < z->rows; ++r)
        for (int k = 0; k < z->width; ++k)
            symbool.modules[r][k] = (z->encoded_data[r][k >> 3] >> (k & 7)) & 1;
    // Code 39 shows its start and stop characters; the letters print the data only.
    symbool.leesbareTekst = soort == BarcodeSoort::Code39 ? QString::fromLatin1(data)
                                                           : QString::fromUtf8(reinterpret_cast<const char *>(z->text));
    return symbool;
}

void TekenStrepen(QPainter &painter, const BarcodeSymbool &symbool, const QRectF &rect, double smal,
                  double verhouding, bool tekstOnder)
{
    if (!symbool.ok() || symbool.rijen == 0)
        return;
    const QFontMetricsF maten(painter.font(), painter.device());
    const double tekstHoogte = tekstOnder ? maten.height() : 0.0;
    const QRectF strepen(rect.left(), rect.top(), rect.width(), rect.height() - tekstHoogte);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Only the first row is drawn, stretched over the full height left for the bars.
    const std::vector<bool> &rij = symbool.modules.front();
    double x = strepen.left();
    // A run of modules of one colour is one element: in Code 39 a run of two
    // modules is a wide element, drawn at the asked ratio.
    for (size_t k = 0; k < rij.size();) {
        size_t eind = k;
        while (eind < rij.size() && rij[eind] == rij[k])
            ++eind;
        const size_t lengte = eind - k;
        // With smal 2 and verhouding 2.5, a Code 39 run of two modules becomes 5 pixels wide; in
        // the other kinds a run of three is simply 6.
        const double breedte = symbool.soort == BarcodeSoort::Code39 && lengte > 1 ? smal * verhouding : smal * double(lengte);
        if (rij[k])
            painter.drawRect(QRectF(x, strepen.top(), breedte, strepen.height()));
        // Light runs move x as well, so that after the loop x is the right edge of the symbol and
        // the text can be centred under the bars instead of in rect.
        x += breedte;
        k = eind;
    }
    painter.restore();
    // Drawn after the restore, because the bars were painted with NoPen and the text needs the
    // caller's pen.
    if (tekstOnder)
        painter.drawText(QRectF(strepen.left(), strepen.bottom(), x - strepen.left(), tekstHoogte), Qt::AlignCenter,
                         symbool.leesbareTekst);
}

QImage TekenMatrix(const BarcodeSymbool &symbool, int grootte)
{
    QImage beeld(grootte, grootte, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    // A symbol that failed to encode gives a plain white square, not a null image.
    if (!symbool.ok() || symbool.breedte == 0)
        return beeld;
    const int rand = 4;
    const int totaal = symbool.breedte + 2 * rand;
    // Multiplying before dividing keeps rounding from adding up, and neighbouring modules share an
    // edge. For 21 modules in 100 pixels totaal is 29: the first module runs from 400 / 29 = 13 up
    // to 500 / 29 = 17, so pixels 13 to 16, and the next takes 17 to 19. The second corner of a
    // QRect is inclusive, hence the - 1 below.
    auto rooster = [&](int i) { return i * grootte / totaal; };
    QPainter painter(&beeld);
    for (int r = 0; r < symbool.rijen; ++r)
        for (int k = 0; k < symbool.breedte; ++k)
            if (symbool.modules[r][k])
                painter.fillRect(QRect(QPoint(rooster(k + rand), rooster(r + rand)),
                                       QPoint(rooster(k + rand + 1) - 1, rooster(r + rand + 1) - 1)),
                                 Qt::black);
    return beeld;
}

} // namespace platform
