#pragma once
// The payload of a letter's QR code, as a pure function of the letter's
// values: elements of an application identifier and its value, joined by the
// group separator (GS, 0x1D). An element whose value is empty after trimming
// is left out; a value is written as it was read, untrimmed.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace deliverynotes {

inline constexpr QChar QR_GS = QChar(0x1D);

struct QRPartij {
    QString volgletter;
    QString productcode;
    QString fustCode;
    QString fustInhoud;
    QString aantalFusten; // identifier 37, chosen by the caller
    double prijsDoordraai = 0.0;
    double prijsVoorverkoop = 0.0;
    QString servicecode;
    QString fotocode; // GLN of the image-bank account + photo code, trimmed; empty: none
    QString plantenpaspoort;
    QString kk1, kk2, pos1, pos2, pos3;
    // KwaliteitPaar at the head of the further groups; empty: none.
    QString kwaliteitPaar;
    // SK1..SK4 of the lot row, then its extra sort codes: (code, value).
    QList<std::pair<QString, QString>> sorteerkoden;
};

// The quality pair: "S98" and the quality code as three characters (a
// two-character code such as A1 padded with a blank), so that every pair of
// the group keeps its six characters.
QString KwaliteitPaar(const QString &kwaliteit);

struct QRBrief {
    bool plantion = false;
    QString barcode;
    QString berichttype;
    QString kwekernummer;
    QString locatieQR; // 13 digits
    int positie = 1;
    QString referentie;   // 912
    QString monsterbrief; // 913; empty: none
    int fustVerrekening = 0;
    QString opstelblok;
    QDate veildatum;
    int transportcode = 0;
    std::optional<int> platen; // 923
    std::optional<int> karren; // 924
    QList<QRPartij> partijen;
};

// Told when a sort-code pair is refused for its length: (code, value).
using SorteerkodeMelder = std::function<void(const QString &code, const QString &waarde)>;

QString MaakQRTekstUit(const QRBrief &brief, const SorteerkodeMelder &melder = {});

// Price in euro as thousandths, rounded to the nearest whole number, a half
// to the even neighbour: 0.125 -> 125, 0.0625 -> 62, 0.1875 -> 188.
qint64 PrijsInDuizendsten(double prijs);

// The sort-code groups of one lot: the first group of the quality codes
// (K01, K02, P01, P02, P03), then the further groups of five pairs each.
QStringList SorteerkodeGroepen(const QRPartij &partij, const SorteerkodeMelder &melder);

// Longest photo code a letter's QR code carries: the image-bank account's
// GLN (13) followed by the lot's photo code (at most 13).
inline constexpr int MaxQRFotocodeLengte = 26;

} // namespace deliverynotes
