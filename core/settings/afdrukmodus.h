#pragma once
// A program-wide value the letter print forms read: the size of the QR picture.
namespace core {

// Width and height in pixels of the QR picture on printed letters.
inline constexpr int QRBeeldGrootte = 400;

} // namespace core
