#pragma once
// Text of outgoing EDIFACT interchanges in the standard service characters
// (' + : ?): a value made safe for a data element, a segment line, the count
// of the UNT trailer and the interchange as lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace edifact {

// The release character "?" before each ' + : and ?; a carriage return or a
// line feed becomes one blank. Case and surrounding blanks are kept. The one
// escape of every writer, which reaches it through EdiWaarde (unoatekst.h)
// so that the text is in the interchange's character set first.
QString EscapeEdifact(const QString &tekst);

// Reading: the release character "?" makes the character after it data.
// The index of the first `scheidingsteken` at or after `van` that no release
// character escapes; the size of `tekst` when there is none. The one scan
// for service characters of every reader of segment lines.
qsizetype VolgendScheidingsteken(QStringView tekst, qsizetype van, QChar scheidingsteken);
qsizetype VolgendScheidingsteken(QByteArrayView tekst, qsizetype van, char scheidingsteken);

// The index just after a mask of separators ("+:" : the first '+' and the
// first ':' after it), each found as VolgendScheidingsteken finds it; -1 when
// the text ends first. The one mask scan of the readers' element routines.
qsizetype NaMasker(QStringView tekst, QStringView masker);

// The data of an element as it stands in a segment line: each release
// character dropped and the character it escapes kept (a release character
// at the very end is dropped). The reverse of EscapeEdifact. The result is
// `tekst` itself when it holds no release character (the common case), else
// it is built in `kopie`.
QStringView UnescapeEdifact(QStringView tekst, QString &kopie);
QString UnescapeEdifact(QStringView tekst);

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
// it was written; only a character of a message stored by an earlier version
// that Latin-1 lacks is folded (NaarUNOA), so that it never becomes a
// release character.
QByteArray Bestandsinhoud(const QString &interchange);

} // namespace edifact
