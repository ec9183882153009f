#pragma once
// How long a product photo stays valid in the image bank: the periods the user
// chooses from and the date each one gives.
#include <QDate>

namespace masterdata {

// In the order the dialog offers them.
enum class Geldigheidsduur { EenWeek, DrieWeken, TweeMaanden, HalfJaar, EenJaar, Anders };

// The last valid day: today plus the period, or `anders` for Anders.
QDate GeldigTotEnMet(Geldigheidsduur duur, const QDate &vandaag, const QDate &anders);

} // namespace masterdata
