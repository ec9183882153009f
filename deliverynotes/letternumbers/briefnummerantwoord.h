#pragma once
// The FloraHolland letter-number service as text: the SOAP request of
// FHOpvragenBriefnrs, the reading of its reply, and the expansion of one
// series into its letter numbers. Pure functions, no database and no network.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace deliverynotes {

inline const QString FHBriefnrsOperatie = QStringLiteral("FHOpvragenBriefnrs");
inline const QString FHBriefnrsSoftwarecode = QStringLiteral("QUB");

// One series of the reply: its prefix and the last day its numbers are valid.
struct BriefnummerReeks {
    QString reeks;
    QString einddatumTekst; // as received, "yyyymmdd"
    QDate einddatum;        // invalid when the text is no date
};

struct BriefnummerAntwoord {
    // The service refused: both faultstring and Code have content.
    bool fout = false;
    QString foutMelding; // Message; may be empty
    QString foutKode;    // Code
    // Every Briefnummers element with a Reeks, in reply order.
    QList<BriefnummerReeks> reeksen;
};

// The SOAP 1.1 envelope of FHOpvragenBriefnrs in namespace `naamruimte`; every
// value is written escaped.
QByteArray MaakBriefnummerVerzoek(const QString &naamruimte, int aanvoerdernr, const QString &softwarecode,
                                  const QString &toegangscode);

// The SOAPAction of an operation: the namespace, "/" and the operation.
QString BriefnummerSoapActie(const QString &naamruimte, const QString &operatie);

// Reads the reply. Elements are matched on their local name with exact case,
// the first occurrence of faultstring, Code and Message counting. The result
// element may carry the letter-number data as child elements or as escaped
// XML text; both are read. Text that is no XML, or is cut off, gives what was
// complete before the break (an empty reply gives nothing).
BriefnummerAntwoord LeesBriefnummerAntwoord(const QString &antwoord);

// "yyyymmdd" as a date; invalid for anything else.
QDate LeesEinddatum(const QString &tekst);

// The longest letter number: a lot's barcode (EAB_PARTIJEN.BARCODE_IN_GRID)
// and the letter's Code 39 barcode hold ten characters, so a longer number
// would be cut short on the letter.
inline constexpr int BriefnummerLengte = 10;

// Why the numbers of series `reeks` (the prefix and two characters) cannot be
// used; empty when they fit.
QString ReeksTeLang(const QString &reeks);

// The 759 numbers of a series: the prefix, one character of Alfabet33 (outer
// loop) and one of AlfabetLetters23 (inner loop): "0A", "0B", ... "ZZ".
QStringList BreidReeksUit(const QString &reeks);

} // namespace deliverynotes
