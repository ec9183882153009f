/*
 * Turns the column order and widths of a header view into text and puts such text back. Reading
 * back has two phases: the text is first parsed and checked into a local list, and the header is
 * touched only after every line has passed. The moves come before the widths, and both address
 * columns by logical index, so a moved column still finds its own width.
 */
#include "deliverynotes/forms/lots/kolomlayout.h"

#include <QHeaderView>
#include <QList>

#include <vector>

namespace deliverynotes {

QByteArray KolomLayout(const QHeaderView *kop)
{
    QByteArray tekst;
    for (int kolom = 0; kolom < kop->count(); ++kolom)
        tekst += QByteArray::number(kolom) + ' ' + QByteArray::number(kop->visualIndex(kolom)) + ' '
                 + QByteArray::number(kop->isSectionHidden(kolom) ? 0 : kop->sectionSize(kolom)) + '\n';
    return tekst;
}

bool KolomLayoutToepassen(QHeaderView *kop, const QByteArray &layout)
{
    struct Kolom {
        int plaats;
        int breedte;
    };
    std::vector<Kolom> kolommen;
    const QList<QByteArray> regels = layout.trimmed().split('\n');
    for (const QByteArray &regel : regels) {
        const QList<QByteArray> delen = regel.simplified().split(' ');
        bool ok[3] = {false, false, false};
        if (delen.size() != 3)
            return false;
        const int kolom = delen[0].toInt(&ok[0]);
        const int plaats = delen[1].toInt(&ok[1]);
        const int breedte = delen[2].toInt(&ok[2]);
        // Line n must carry column number n, counted from 0, so a missing, repeated or swapped
        // line is refused here.
        if (!ok[0] || !ok[1] || !ok[2] || kolom != int(kolommen.size()) || plaats < 0 || plaats >= kop->count() || breedte < 0)
            return false;
        kolommen.push_back({plaats, breedte});
    }
    if (int(kolommen.size()) != kop->count())
        return false;
    // Places in order of the target place, so that every move lands right.
    for (int plaats = 0; plaats < kop->count(); ++plaats) {
        // With saved places 2, 0, 1 the order 0 1 2 becomes 1 0 2, then 1 2 0; places already
        // filled are not disturbed.
        for (int kolom = 0; kolom < kop->count(); ++kolom) {
            if (kolommen[std::size_t(kolom)].plaats == plaats)
                kop->moveSection(kop->visualIndex(kolom), plaats);
        }
    }
    // A hidden column keeps its width (0: it was hidden when saved).
    for (int kolom = 0; kolom < kop->count(); ++kolom) {
        if (kolommen[std::size_t(kolom)].breedte > 0)
            kop->resizeSection(kolom, kolommen[std::size_t(kolom)].breedte);
    }
    return true;
}

} // namespace deliverynotes
