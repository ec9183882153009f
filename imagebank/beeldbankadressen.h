#pragma once
// The auction's addresses that the image-bank windows name or open: its
// website, its grower portal and its page about the image bank. They are
// installation settings ("beeldbank/website", "beeldbank/portaal" in the
// program's Standaardinstellingen.ini), with the auction's public addresses
// when not set.
#include <QString>

namespace imagebank {

QString BeeldbankWebsite();
QString BeeldbankPortaal();
// The website followed by the fixed path of the image-bank page for growers.
QString BeeldbankInformatiePagina();

} // namespace imagebank
