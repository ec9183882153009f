#pragma once
// Cutting a received EDIFACT interchange into segment lines. Auctions send
// one segment a line, the whole interchange on one line, or something in
// between; every form gives the same lines here:
// - a segment ends at its terminator when no release character escapes it;
//   a line break also ends a segment (lines without a terminator);
// - every segment line ends with the terminator (added when it was missing,
//   so the last segment of a file is never lost);
// - line breaks and blank runs between segments are dropped;
// - release characters stay in the line: the element routines honour them;
// - an interchange that names other service characters in its UNA gets the
//   standard ones (' + : ?) in its lines, with release characters added
//   where a standard character is data, so that every reader sees one form.
// Nothing here throws, and any input ends in linear time.
#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace messaging {

// The service characters of an interchange.
struct Scheidingstekens {
    QChar component = u':';
    QChar element = u'+';
    QChar release = u'?';
    QChar terminator = u'\'';
};

// The service characters that a UNA segment at the start of the text names;
// the standard ones when there is no UNA.
Scheidingstekens BepaalScheidingstekens(QStringView tekst);

QStringList SegmentenUitTekst(QStringView tekst);

// The same lines cut from the file's bytes, without decoding the file. The
// service characters are ASCII, so a cut between bytes is a cut between
// characters in UTF-8 and Latin-1 alike, and a line decoded on its own is the
// line of the decoded file. A line that is a slice of the bytes (the common
// form) is a view into them; a line made here (its terminator added, its
// service characters translated, the UNA) is kept in `eigen`. The views hold
// while the bytes they were cut from live unchanged.
struct Bytesegmenten {
    QList<QByteArrayView> regels;
    QByteArrayList eigen;
    bool utf8 = true; // the file is valid UTF-8, else it is read as Latin-1
    bool ascii = true; // the file is plain ASCII (and so valid UTF-8)

    QString Tekst(QByteArrayView regel) const;
    // Tekst into `uit`, reusing its room: no allocation for the common line.
    void TekstIn(QByteArrayView regel, QString &uit) const;
};
void SegmentenInBytes(QByteArrayView inhoud, Bytesegmenten &uit);

// The lines of Bytesegmenten as texts, each decoded when it is asked for: a
// reader that walks texts holds the file once, as its bytes, and not a
// second time as text.
class Regelteksten {
public:
    explicit Regelteksten(const Bytesegmenten &segmenten) : m_segmenten(&segmenten) {}
    QString operator[](qsizetype regel) const { return m_segmenten->Tekst(m_segmenten->regels[regel]); }
    // Empty outside the lines.
    QString value(qsizetype regel) const { return regel >= 0 && regel < size() ? (*this)[regel] : QString(); }
    qsizetype size() const { return m_segmenten->regels.size(); }
    bool isEmpty() const { return size() == 0; }

private:
    const Bytesegmenten *m_segmenten;
};

// The file's bytes as text: UTF-8 when they are valid UTF-8, else Latin-1.
QString TekstUitBytes(QByteArrayView inhoud);

// TekstUitBytes, then SegmentenUitTekst.
QStringList LeesSegmenten(QByteArrayView inhoud);

// A service segment of the envelope every message comes in (UNA, UNB, UNG,
// UNH, UNS, UNT, UNE, UNZ): the envelope's to check, never a line a
// message reader does not know.
bool IsServicesegment(QStringView regel);

} // namespace messaging
