// Any bytes through the segment tokenizer, the classifier and the element
// routines: none of them may crash, hang or read outside a line.
#include "messaging/parsing/edibestandstype.h"
#include "messaging/parsing/edielementen.h"
#include "messaging/parsing/edifactsegmenten.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace messaging;
    const QStringList regels = LeesSegmenten(QByteArrayView(data, qsizetype(size)));
    (void)BepaalBestandstype(regels);
    for (const QString &regel : regels) {
        for (QStringView masker : {u"+", u"++", u"+:", u"+::", u"+++:::", u"++++", u"+++++"}) {
            (void)ElementNaMasker(regel, masker, u':');
            (void)ElementNaMasker(regel, masker, QChar(0));
            (void)GetalNaMasker(regel, masker, -1);
            (void)BedragNaMasker(regel, masker, u'\'', 0);
        }
        for (int positie : {-1, 0, 1, 5, 8, 9, int(regel.size()), int(regel.size()) + 1}) {
            (void)GetalVanafPositie(regel, positie);
            (void)BedragVanafPositie(regel, positie, u':');
            (void)ElementVanafPositie(regel, positie, u'+');
        }
    }
    return 0;
}
