#pragma once
// Delivery notes for the EAB writer's tests: one note per set-up that changes
// the interchange (each auction, several trolleys, sample trolleys,
// take-home, Connect, VVM), with the options of a fixed moment, program id
// and counter, and the golden file each must give byte for byte.
#include "deliverynotes/interchange/eabinterchange.h"
#include "deliverynotes/interchange/eabnotitie.h"

#include <QString>

#include <memory>
#include <vector>

namespace eabtest {

deliverynotes::EabKar kar(int nummer, const QString &soort, const QString &barcode, const QString &fusten = QStringLiteral("20"));
deliverynotes::EabPartij partij(int nummer, const QString &volgletter, const QString &barcodeInGrid);

// A FloraHolland clock note at Naaldwijk with one trolley and one lot.
deliverynotes::EabNotitie basisNotitie();

// 13 January 2025 09:30, program id "QXP200", counter from `teller` on.
deliverynotes::EabOpties opties(std::shared_ptr<int> teller, bool a4 = false);

struct GoldenGeval {
    const char *bestand; // under tests/deliverynotes/golden/
    deliverynotes::EabNotitie notitie;
    int berichten;          // FLOWAV messages expected
    QStringList ptyBarcodes; // the PTY barcode of each lot in the first message
};
std::vector<GoldenGeval> goldenGevallen();

QString goldenPad(const char *bestand);
QByteArray alsBestand(const QStringList &segmenten); // lines ending in CR LF

} // namespace eabtest
