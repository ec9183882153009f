#pragma once
// Barcodes and QR codes through libzint: a symbol is encoded once into its
// grid of dark and light modules, then drawn at any size with QPainter. QR
// codes take their text as raw bytes, so control characters such as the group
// separator (0x1D) travel unchanged; nothing in the data is read as an escape.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace platform {

enum class BarcodeSoort { Code39, EAN13, Code128, QR };

// "code39", "ean13", "code128", "qr" (any case); Code39 for anything else.
BarcodeSoort BarcodeSoortUitNaam(const QString &naam);

// What went wrong when a symbol could not be made: the library's code, and
// the text and caption the user is shown.
struct BarcodeFout {
    int code = 0;
    QString tekst;
    QString kop;
};

struct BarcodeSymbool {
    BarcodeSoort soort = BarcodeSoort::Code39;
    int rijen = 0;
    int breedte = 0;
    std::vector<std::vector<bool>> modules; // [rij][kolom], true = dark
    QString leesbareTekst;                  // the text printed under a 1D barcode
    BarcodeFout fout;                       // code 0: the symbol is good

    bool ok() const { return fout.code == 0; }
};

// EAN-13 takes all 13 digits, check digit included, and refuses a wrong one.
// QR uses error-correction level M.
BarcodeSymbool CodeerBarcode(BarcodeSoort soort, const QByteArray &data);

// Draws a 1D symbol in `rect` (device pixels): each module `smal` pixels wide;
// for Code 39 the wide elements are `verhouding` times the narrow ones. With
// `tekstOnder` the readable text is centred under the bars in the painter's
// font. The bars start at the left edge of `rect`.
void TekenStrepen(QPainter &painter, const BarcodeSymbool &symbool, const QRectF &rect, double smal,
                  double verhouding, bool tekstOnder);

// A square white picture of `grootte` pixels with the 2D symbol filling it,
// a quiet zone of four modules around it; modules snap to whole pixels.
QImage TekenMatrix(const BarcodeSymbool &symbool, int grootte);

} // namespace platform
