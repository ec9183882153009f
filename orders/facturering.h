#pragma once
// The work of the invoicing window without its widgets: the open invoice in
// DM_EKT with the grower it was opened for and whether its lines carry VAT.
// Saving links the transactions that have a line; the totals recount starts
// and sales and read the line sums the database holds; numbering, the
// processed mark, the invoice file's name, deleting, the other lines made
// from invoice items and the change of grower.
//
// Questions and messages go through platform::dialogs(); a missing invoice
// ends the action silently (platform::SilentAbort), as FactuurOpenen does.
#include <QString>
#include <QVariant>

#include <vector>

namespace orders {

class TDM_EKT;

class Facturering {
public:
    // Opens the invoice for grower `kweker`: with `nieuw` a new one built
    // from the marked transactions, otherwise invoice `nummer` (created when
    // it is -1). Ends with a save.
    Facturering(TDM_EKT &dm, int kweker, bool nieuw, int nummer);

    int kweker() const { return m_kweker; }
    // The lines carry VAT: the grower's BTW_RELEVANT is 'J'.
    bool btw() const { return m_btw; }
    int nummer() const; // NUMMER of the open invoice

    // "Factuur bewaren": header, tariffs onto the lines, lines, totals, and
    // the transactions of this invoice linked again from its lines.
    void Bewaren();
    // The tariff `tarief` (a NUMMER of TARIEVEN_FACTURATIE) onto the header,
    // then the header's tariffs onto the lines that carry one; 0 or less
    // applies only the header's own. Ends with the totals.
    void TariefToepassen(int tarief);
    void TotalenBerekenen();
    // The VAT flag from the grower on which the growers stand, the header's
    // VAT percentages again, and the totals.
    void BTWHerberekenen();

    // Before a print, PDF or mail: a number (when 0) and a date (when empty).
    void Nummeren();
    // The invoice is processed: VERWERKT 'J', BESTAND (when given), and its
    // transactions marked processed.
    void Verwerkt(const QString &bestand);
    // The PDF of this invoice in `map`: "Factuur_Kestrum_<company>_<number>.pdf",
    // with " (2)", " (3)", ... when the name is taken.
    QString PdfBestand(const QString &map) const;

    // "Verwijderen", after the question; then the archive's last invoice is
    // opened. False when the user declined.
    bool Verwijderen();
    // Opens another invoice (the archive's double-click); the grower and the
    // VAT flag stay.
    void Openen(int nummer, int kweker);
    // Adds transactions `nummers` (after a save) and recounts.
    void TransactiesToevoegen(const std::vector<int> &nummers);
    // An other line from the invoice item on which the items stand, written at once.
    void OverigeRegelToevoegen();
    // The current other line kept as invoice item under `code`; `voorstel` is
    // the code the user was offered. False when the user declined or the
    // item is gone.
    bool RegelAlsItemOpslaan(const QString &code, const QString &voorstel);
    // The code offered when saving the current other line as an item.
    QString ItemCodeVoorstel() const;
    // Moves the invoice to grower `nieuw` (after the question). True when it moved.
    bool KwekerWijzigen(int nieuw);
    // The grower's data changed in the grower dialog: the tariff (after the
    // question) and the VAT.
    void KwekerGewijzigd(const QVariant &oudTarief, const QString &oudBtw);

private:
    TDM_EKT &m_dm;
    int m_kweker;
    bool m_btw = false;
};

// The main window's marks before invoicing: every earlier mark (-1) cleared,
// then transactions `nummers` marked for the invoice to be built.
void MarkeerVoorFactuur(const std::vector<int> &nummers);
// After the invoicing window: a transaction whose invoice holds no line of
// it (or that is still marked) is on no invoice, and the lines of deleted
// invoices go.
void OngebruikteKoppelingenWissen();

// The next invoice number: one above the highest given so far.
int VolgendFactuurnummer();

// The company name as part of a file name: trimmed, every character that is
// not allowed in a file name (and path separators) replaced by '_'.
QString VeiligeBestandsnaamDeel(const QString &tekst);

} // namespace orders
