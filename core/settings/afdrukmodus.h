#pragma once
// Two program-wide values the letter print forms read: the size of the QR
// picture, and whether letters go to PDF files instead of the printer.
namespace core {

// Width and height in pixels of the QR picture on printed letters.
inline constexpr int QRBeeldGrootte = 400;

// Letters are written as PDF files instead of printed; switched in the
// delivery-note editor, off at start.
inline bool BrievenAlsPDF = false;

} // namespace core
