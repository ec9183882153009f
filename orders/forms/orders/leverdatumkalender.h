#pragma once
// A date box whose field is empty shows nothing and holds its lowest date;
// its calendar would open at that date (September 1752). This makes it open
// at today instead, with today ready to pick, while the box stays empty
// until the grower picks a date.
class QDateEdit;

namespace orders {

// Call once the box has its calendar popup and display format.
void KalenderOpentOpVandaag(QDateEdit *edit);

} // namespace orders
