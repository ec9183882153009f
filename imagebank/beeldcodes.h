#pragma once
// Photo codes of the photo book (BEELDEN.BEELDID): making a new one from a
// product code, and the check that a code is unique within an account.
#include <QDate>
#include <QString>

namespace core {
class TDM;
}

namespace imagebank {

// A code not yet in BEELDEN: the last six characters of the product code
// (padded with "0"), the year's last digit, "ddmm" of `vandaag` and a
// two-digit counter from 01.
QString NieuwBeeldID(core::TDM &dm, const QString &productcode, const QDate &vandaag = QDate::currentDate());

// False, after "Deze ID komt al voor in het Tulvermark Fotoboek. ID moet
// uniek zijn.", when another picture (not `nummer`) of `account` has `code`.
bool BeeldIDUniek(core::TDM &dm, const QString &code, int account, int nummer);

} // namespace imagebank
