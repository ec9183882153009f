#pragma once
// Plain routines of the photo book around pictures: shrinking a JPEG below
// the upload size, new and unique picture codes, the letter of a picture
// kind, the boxes in which a logo or a banner is drawn onto a picture, and a
// file read or written as bytes. They keep no state.
#include "core/helpers/utype.h"

#include <QByteArray>
#include <QImage>
#include <QDate>
#include <QRect>
#include <QSize>
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace core {
class TDM;
}

namespace imagebank {

// A picture file could not be read, decoded or written.
class BeeldFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Files are shrunk below this size before they are stored and uploaded.
inline constexpr qint64 MaxUploadBytes = 1000000;

enum class JPEGSchaal { Volledig = 1, Half = 2, Kwart = 4, Achtste = 8 };

// Decodes `bestand` at the scale and writes it back as a JPEG of quality 90.
void JPEGSchalen(const QString &bestand, JPEGSchaal schaal);
// Halves the picture until the file holds at most 1,000,000 bytes; a file
// below 1,000,000 bytes is left alone.
void JPEGVerkleinen(const QString &bestand);
// Writes `beeld` as a JPEG (quality 90) to `bestand`, whole and kept from the
// other users of the machine; throws BeeldFout with the reason (a full disk
// as "schijf vol").
void JPEGBewaren(const QImage &beeld, const QString &bestand);

// A picture code not yet in BEELDEN: the last six characters of the product
// code (padded with "0"), the year's last digit, "ddmm" and a counter 01, 02, ...
// The photo book is read on `db`.
QString NieuwBeeldID(const QSqlDatabase &db, const QString &productcode, const QDate &vandaag = QDate::currentDate());
// Stops the action with a message when another picture (not number
// `beeldNummer`) of the account has the code in the photo book on `db`.
void ControleerBeeldIDUniek(const QSqlDatabase &db, const QString &code, int account, int beeldNummer);

// "C", "S" or "?".
QString BeeldSoortLetter(core::TBVBeeldSoort soort);

// The size of a w x h picture fitted into mw x mh, proportions kept.
QSize PasInKader(int breedte, int hoogte, int maxBreedte, int maxHoogte);
// Where a logo goes on a picture: position 1 bottom left, 2 bottom right.
// Throws std::invalid_argument for another position. The QRect holds Left,
// Top, Right and Bottom as given (right and bottom inclusive).
QRect LogoRechthoek(int beeldHoogte, int beeldBreedte, int logoBreedte, int logoHoogte, int maxBreedte, int maxHoogte,
                    int positie);
// The centred banner 5 pixels above the bottom; `maxHoogte` 0 for none.
QRect BannerRechthoek(int beeldHoogte, int beeldBreedte, int maxHoogte, int bannerBreedte, int bannerHoogte);

// Throw BeeldFout when the file cannot be read or written.
QByteArray BestandNaarBytes(const QString &bestand);
void BytesNaarBestand(const QByteArray &bytes, const QString &bestand);

// Copies `bron` into `map` under a name no file there has yet: the source's
// own name, else that name with "_1", "_2", ... before the extension, so no
// other picture's file is ever replaced. The path of the copy; throws
// BeeldFout when the copy fails.
QString KopieerNaarVrijeNaam(const QString &bron, const QString &map);

} // namespace imagebank
