#pragma once
// The printed and exported overviews: a table of lines under a title and the
// selection's headings, with a totals line, paged on A4 with the print date
// and "page / count" at the foot; the same table as a spreadsheet file
// (semicolon-separated values, Dutch numbers).
#include "platform/report.h"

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
    QString opmaak;         // number format ("#,##0.00"); empty: the field's text
    QString datumOpmaak;    // date format ("dd-MM-yy", "hh:mm")
};

struct RapportTabel {
    QString titel;
    QList<std::pair<QString, QString>> koppen; // heading caption and summary text
    QList<RapportKolom> kolommen;
    QStringList totalen;   // per column, under the heading "totalen"; empty: no totals line
    bool liggend = false;  // landscape
    // A group heading before the first line of each group (day statements per product).
    QString groepVeld;
    QString groepKop;
};

// The text of one cell of the dataset's current row.
QString CelTekst(const platform::Dataset &ds, const RapportKolom &kolom);

// Walks the dataset from the first row (its position is restored afterwards).
QList<platform::Report> RapportPaginas(const RapportTabel &tabel, platform::Dataset &ds, const QDateTime &afgedrukt);
// Title and selection headings, the column titles, one line per row, the
// totals line; false when the file cannot be written.
bool SchrijfSpreadsheet(const RapportTabel &tabel, platform::Dataset &ds, const QString &bestand);

// The three reports of the overview window, without their selection headings.
RapportTabel PartijRapportTabel();
RapportTabel TransactieRapportTabel();
RapportTabel DagstaatRapportTabel();

// "1.234,50" as the reports write amounts ("#,0.00"); whole numbers "#,0".
QString Bedrag(double waarde);
QString Geheel(qint64 waarde);

} // namespace orders
