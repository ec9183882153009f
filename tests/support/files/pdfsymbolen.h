#pragma once
// Reads back the codes printed in a PDF: the first page is rendered at
// 200 dpi in grey (pdftoppm, once for each content of the file) and zbarimg
// reads the symbols of one kind.
#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

// The symbols of `symbologie` (a zbar name: code39, ean13, qrcode) on the
// first page of `pdf`, each as its raw bytes; a QR code is read whole (GS
// included), one symbol per page. `werkmap` holds the rendered page.
QList<QByteArray> leesSymbolen(const QString &pdf, const char *symbologie, const QString &werkmap);

} // namespace testsupport
