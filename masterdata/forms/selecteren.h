#pragma once
// Picking a buyer, a location or a transport company from its list window
// (in selection mode, with "Selecteren"). Each returns the chosen NUMMER, or
// 0 when the user closed the list without choosing; the chosen row is then
// also the current row of the central data module's dataset.
class QWidget;

namespace masterdata {

int SelecteerKoper(QWidget *parent = nullptr);
int SelecteerLocatie(QWidget *parent = nullptr);
int SelecteerTransporteur(QWidget *parent = nullptr);

} // namespace masterdata
