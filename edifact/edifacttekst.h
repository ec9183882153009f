#pragma once
// Text of outgoing EDIFACT interchanges in the standard service characters
// (' + : ?): a value made safe for a data element, a segment line, the count
// of the UNT trailer and the interchange as lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace edifact {

// The release character "?" before each ' + : and ?; a carriage return or a
// line feed becomes one blank. Case and surrounding blanks are kept. The one
// escape of every writer, which reaches it through EdiWaarde (unoatekst.h)
// so that the text is in the interchange's character set first.
QString EscapeEdifact(const QString &tekst);

// One segment: its content followed by the terminator.
QString Segment(const QString &inhoud);

// The count of the UNT segment about to close a message whose UNH stands at
// index `unh` of `segmenten`: every segment from UNH on plus UNT itself.
int UntAantal(const QStringList &segmenten, qsizetype unh);

// The interchange as text: every segment on a line of its own, each line
// ended by CR LF.
QString RegelsMetCrLf(const QStringList &segmenten);

// The bytes of an interchange as its file holds them. Every data element
// passed EdiWaarde, so the text is plain ASCII here. Every writer and every
// send path puts these bytes on disk, so a stored message goes out exactly as
// it was written.
QByteArray Bestandsinhoud(const QString &interchange);

} // namespace edifact
