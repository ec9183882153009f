// The FloraHolland A4 copy flags (see fha4kopieen.h).
#include "deliverynotes/printing/fha4kopieen.h"

namespace deliverynotes {

namespace {

// The order is the storage format: Naaldwijk, third in the list, owns characters 4 and 5.
// Reordering would give saved flags to another situation, and AantalTekens must stay twice the
// number of entries.
const char *const Situaties[] = {"Bleiswijk", "Eelde", "Naaldwijk", "Rijnsburg", "ZON", "Rhein-Maas", "Overige"};
constexpr int AantalTekens = 14;

} // namespace

QList<FHA4Kopie> LeesFHA4Kopieen(const QString &opgeslagen)
{
    // Padding makes positions 0 to 13 readable even for an empty setting.
    const QString vlaggen = opgeslagen.leftJustified(AantalTekens, u'N');
    QList<FHA4Kopie> kopieen;
    int positie = 0;
    for (const char *situatie : Situaties) {
        kopieen.append({QString::fromLatin1(situatie), vlaggen[positie] == u'J', vlaggen[positie + 1] == u'J'});
        positie += 2;
    }
    return kopieen;
}

QString MaakFHA4Kopieen(const QList<FHA4Kopie> &kopieen)
{
    QString vlaggen;
    for (const FHA4Kopie &kopie : kopieen)
        vlaggen += QString(kopie.klok ? u'J' : u'N') + (kopie.bb ? u'J' : u'N');
    return vlaggen.leftJustified(AantalTekens, u'N');
}

} // namespace deliverynotes
