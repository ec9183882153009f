#pragma once
// The rules behind the clock-transaction page and the invoice archive of the
// main window: the colour of a transaction row, where the source file of a
// transaction is found, the delete question, the test-mode wipes, and which
// invoice files may be opened.
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {
class TDM;
}

namespace orders {

// The legend colours of the transaction list.
inline const QColor KleurGefactureerd{0xC0, 0xDC, 0xC0}; // money green
inline const QColor KleurEABGemaakt{0xFF, 0x80, 0x00};   // orange

// Rows this program made itself ('QX') are not coloured; a received row on a
// delivery note is "EAB gemaakt", else an invoiced one "Gefactureerd".
std::optional<QColor> EKTRijKleur(const QString &mailId, int eab, const QString &verwerkt);

// "De volgende EKT-regel verwijderen ?" with the row's date, grower and description.
QString EKTVerwijderVraag(const QString &datum, const QString &kweker, const QString &omschrijving);

// Where the source file of a transaction is: `pad` when it exists (by its
// full path, else the same name in the first of `mappen` that holds it: the
// read, sent and waiting clock-transaction folders; then with the warning in
// `melding`); otherwise `pad` is empty and `melding` says why.
struct EKTBron {
    QString pad;
    QString melding;
};
EKTBron EKTBronBestand(const QString &bestand, const QStringList &mappen);

// Test mode: every clock transaction with its pictures, sort codes,
// growers and invoices ("Schone Lei"), or only the invoices with the
// transactions' and notes' links to them ("Verwijder facturen"). Each runs in
// one transaction on the main database `dm`.
void AlleEKTsVerwijderen(core::TDM &dm);
void AlleFacturenVerwijderen(core::TDM &dm);

// An invoice file from the archive is opened only when it lies inside the
// program's own invoice folder: the archive row is data and must not be able
// to start any file on the machine.
bool FactuurBestandToegestaan(const QString &bestand, const QString &factuurMap);

} // namespace orders
