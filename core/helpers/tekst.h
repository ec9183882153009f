#pragma once
// Small text helpers every subsystem uses: zero and blank padding of codes,
// digit checks, counting and replacing characters, splitting a separated line,
// and the flag letters "J"/"N" of the database.
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

using TIntegerArray = QList<qint32>;
using TStringArray = QStringList;

// "0" put in front until the text is at least `breedte` long; never cut.
// A negative number keeps its sign in front: -5 at width 4 gives "-005".
QString IntToStrNullen(qint64 getal, int breedte);
QString StrNullen(const QString &tekst, int breedte);
// As StrNullen, but an empty text stays empty when `leegBlijftLeeg` is set.
QString StrNullenLeegBlijft(const QString &tekst, int breedte, bool leegBlijftLeeg);
// Blanks appended until the text is at least `breedte` long.
QString StrSpaties(const QString &tekst, int breedte);

// True for a non-empty text of the digits 0 to 9 only (no sign, no blanks).
bool IsNumeriek(const QString &tekst);
// A digit text without its leading zeros ("007" -> "7", "000" -> "0"), of any
// length; an empty text for anything IsNumeriek refuses.
QString NormaliseerGetal(const QString &tekst);

QString BoolToJN(bool waarde);        // "J" / "N"
QString BoolToTrueFalse(bool waarde); // "true" / "false"

qsizetype AantalKarakters(const QString &tekst, QChar karakter);
// Every `zoek` in `tekst` replaced by `vervang` ("12.50" -> "12,50").
QString VervangAlles(QChar zoek, const QString &vervang, const QString &tekst);
// Position of `deel` in `tekst` counted from 1, ignoring case; 0 when absent
// or when `deel` is empty.
qsizetype PosNoCase(const QString &deel, const QString &tekst);
bool KarakterInLijst(QChar karakter, const QString &lijst);
// Exact, case-sensitive.
bool StringInArray(const TStringArray &lijst, const QString &tekst);

// The fields of a separated line. A double quote flips an inside-quotes state
// and stays in the field; a separator inside quotes is part of the field.
// "a,,b" gives a, empty, b; "a,b," gives a, b (a separator at the end adds no
// empty field); "," gives one empty field; an empty line no fields.
TStringArray SplitsCSV(const QString &regel, QChar scheiding);

} // namespace core
