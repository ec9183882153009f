#pragma once
// The auction's addresses that the photo book names or opens: its website
// and its page about the image bank. The website is an installation setting
// ("Beeldbank/Website" in the program's Standaardinstellingen.ini, beside the
// grower portal of the image service), the auction's public address when not set.
#include <QString>

namespace imagebank {

QString BeeldbankWebsite();
// The website followed by the fixed path of the image-bank page for growers.
QString BeeldbankInformatiePagina();

} // namespace imagebank
