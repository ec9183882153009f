#pragma once
// Text of outgoing EDIFACT interchanges in the standard service characters
// (' + : ?): a value made safe for a data element, a segment line, the count
// of the UNT trailer and the interchange as lines.
#include <QString>
#include <QStringList>

namespace edifact {

// The release character "?" before each ' + : and ?; a carriage return or a
// line feed becomes one blank. Case and surrounding blanks are kept.
QString EscapeEdifact(const QString &tekst);

// EscapeEdifact of the text in upper case.
QString EscapeEdifactHoofdletters(const QString &tekst);

// One segment: its content followed by the terminator.
QString Segment(const QString &inhoud);

// The count of the UNT segment about to close a message whose UNH stands at
// index `unh` of `segmenten`: every segment from UNH on plus UNT itself.
int UntAantal(const QStringList &segmenten, qsizetype unh);

// The interchange as text: every segment on a line of its own, each line
// ended by CR LF.
QString RegelsMetCrLf(const QStringList &segmenten);

} // namespace edifact
