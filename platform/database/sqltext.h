#pragma once
// Reading SQL text the way the database does: string literals, quoted names
// and comments are passed over whole, so that what the dataset looks for in a
// statement (its :NAME parameters, the table after FROM) is only found in the
// SQL itself, never inside a text or a comment.
#include <QString>
#include <QStringList>

namespace platform::sqltext {

bool isIdentifierChar(QChar c);

// Length of the string literal, quoted name or comment that starts at `at`
// (up to the end of the text when it is not closed); 0 when none starts there.
qsizetype skippedLength(QStringView sql, qsizetype at);

// Replaces :NAME placeholders by ? and lists the names (upper case) in order,
// so that parameters bind by position.
QString positionalParameters(const QString &sql, QStringList *names);

// The first table after a FROM outside parentheses (upper case unless quoted);
// empty when there is none.
QString firstTableOf(const QString &sql);

// A table or column name as a quoted name: "NAAM" (quotes inside doubled).
QString quotedName(const QString &name);

} // namespace platform::sqltext
