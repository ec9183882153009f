#pragma once
// The value of one tag in a web-service answer read as plain text: the
// letter-number service's answers are small and flat, so the program takes the
// text between the first <tag> and the first </tag> instead of parsing XML.
#include <QString>

namespace core {

// The text between the first "<tag>" and the first "</tag>", tags compared
// with exact case. Empty when either tag is missing, when the closing tag comes
// first, or for an empty tag name. Attributes, nesting and entities are not
// handled: "<tag a=\"1\">" is not an opening tag and "&amp;" stays as written.
QString XMLTagWaarde(const QString &tekst, const QString &tag);

} // namespace core
