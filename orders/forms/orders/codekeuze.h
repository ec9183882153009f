#pragma once
// Fills a choice box with the codes of a code list: each item shows the
// description and stores the code (for a DataBinder-bound box).
class QComboBox;

namespace platform {
class Dataset;
}

namespace orders {

void VulCodekeuze(QComboBox *combo, platform::Dataset *lijst, const char *codeVeld = "WAARDE",
                  const char *tekstVeld = "OMSCHRIJVING");

} // namespace orders
