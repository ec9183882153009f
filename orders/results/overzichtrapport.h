#pragma once
// The printed and exported overviews: a table of lines under a title and the
// selection's headings, with a totals line, paged on A4 with the print date
// and "page / count" at the foot; the same table as an .xlsx workbook of
// one sheet named after the overview, numbers and dates as such.
#include "platform/dataset/decimal.h"
#include "platform/reports/report.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace platform {
class Dataset;
}

namespace orders {

struct RapportKolom {
    QString kop;
    QString veld;           // the dataset's field
    double breedteMm = 20;
    bool rechts = false;    // numbers right-aligned
    // Number format: "#,0.00" amounts with 2 decimals, "#,0.00##" prices with
    // 2 to 4 (a third and fourth decimal shown when not 0), "#,0" whole
    // numbers; empty: the field's text.
    QString opmaak;
    QString datumOpmaak;    // date format ("dd-MM-yy", "hh:mm")
    // The heading over this column and its neighbours of the same group
    // ("Uw opbrengst" over "gem.", "totaal", ...); empty: none.
    QString groep;
};

struct RapportTabel {
    QString titel;
    QString blad; // the spreadsheet's sheet name (at most 31 characters)
    QList<std::pair<QString, QString>> koppen; // heading caption and summary text
    QList<RapportKolom> kolommen;
    QStringList totalen;   // per column, under the heading "totalen"; empty: no totals line
    bool liggend = false;  // landscape
    // A group heading before the first line of each group (day statements per product).
    QString groepVeld;
    QString groepKop;
};

// The text of one cell of the dataset's current row. A value the auction did
// not give is no number: a sold count of -1 (no day statement, no PRI
// segment) and an auction average of 0 are empty, and so is the day
// statement's average price beside a sold count of -1; a difference from an
// auction average of 0 shows "-".
QString CelTekst(const platform::Dataset &ds, const RapportKolom &kolom);
// Whether the current row's value of `veld` is unknown in that sense (or null).
bool OnbekendeWaarde(const platform::Dataset &ds, const QString &veld);

// The height in millimetres of the row of column titles: each title wraps
// within its column, and the row is as high as the longest needs.
double KopHoogte(const RapportTabel &tabel);
// A column's title as one text: its group heading, a blank and its own title.
QString VolledigeKop(const RapportKolom &kolom);

// Walks the dataset from the first row (its position is restored afterwards).
QList<platform::Report> RapportPaginas(const RapportTabel &tabel, platform::Dataset &ds, const QDateTime &afgedrukt);
// Title and selection headings, the column titles, one line per row, the
// totals line, written whole; empty when written, else the reason.
[[nodiscard]] QString SchrijfSpreadsheet(const RapportTabel &tabel, platform::Dataset &ds, const QString &bestand);

// The three reports of the overview window, without their selection headings.
RapportTabel PartijRapportTabel();
RapportTabel TransactieRapportTabel();
RapportTabel DagstaatRapportTabel();

// "1.234,50" as the reports write amounts ("#,0.00"); whole numbers "#,0".
QString Bedrag(double waarde);
QString Geheel(qint64 waarde);
// An exact number in Dutch with thousands separators and between `minimaal`
// and `maximaal` decimals (rounded half away from zero beyond `maximaal`,
// zeros beyond `minimaal` left off): 0.435 with 2 and 4 gives "0,435".
QString DecimaalTekst(platform::Decimal waarde, int minimaal, int maximaal);

} // namespace orders
