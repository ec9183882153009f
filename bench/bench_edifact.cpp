// Cutting received interchanges into segment lines, and the reader's road of
// the bytes (cut into views, then the envelope checked whole): 20 MB of one
// interchange of many sale-result messages, some of them on one line, or the
// files named on the command line.
//   bench_edifact [file ...]
// Reports MB/s of processor time on one core (bytes read, decoding included).
#include "messaging/parsing/edibestandstype.h"
#include "messaging/parsing/edifactsegmenten.h"
#include "messaging/parsing/envelop.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// A sale result of eight lots with their transaction lines, as the auctions
// send it: one message, UNH to UNT.
QByteArray bericht(int n)
{
    QByteArray b;
    b += "UNH+" + QByteArray::number(n) + "+PTYVWD:003:002:EF'\nBGM+PVW+PVW" + QByteArray::number(n) + "'\n";
    b += "DTM+137:202010201345:203'\nNAD+MF+12345::9'\nNAD+FLA+3::9'\nCUX+2:EUR:9'\n";
    for (int partij = 0; partij < 8; ++partij) {
        b += "LIN+" + QByteArray::number(partij + 1) + "++1234" + QByteArray::number(partij) + ":VBN'\n";
        b += "RFF+ACL:12345" + QByteArray::number(partij) + "A:1'\nIMD+F+S20+:::060'\nIMD+F+S05+:::010'\n";
        b += "FTX+AAI+++Let op?: kar ?'7?' te laat'\nQTY+52:60'\n";
        for (int regel = 0; regel < 4; ++regel)
            b += "QTY+66:" + QByteArray::number(regel + 2) + "'\nPRI+INV:0.45:CA'\nDTM+203:202010200714:203'\n"
                 "NAD+BY+678::9'\n";
    }
    // UNH, 5 header segments, 8 lots of 6 + 4 x 4 segments, UNT.
    b += "UNT+183+" + QByteArray::number(n) + "'\n";
    return b;
}

// One interchange of messages until `grootte` bytes; every fifth message on a single line.
QByteArray berichten(qsizetype grootte)
{
    QByteArray alles;
    alles.reserve(grootte + 8192);
    alles += "UNB+UNOC:3+8713783000006:14+8712345678901:14+201020:1345+IC1'\n";
    int n = 0;
    while (alles.size() < grootte) {
        QByteArray b = bericht(++n);
        if (n % 5 == 0)
            b.replace('\n', "");
        alles += b;
    }
    alles += "UNZ+" + QByteArray::number(n) + "+IC1'\n";
    return alles;
}

// The best of five rounds of `werk` over `inhoud`, in MB/s of processor time,
// and the first round's (fresh memory).
template <typename Werk>
void meet(const char *naam, const char *wat, const QByteArray &inhoud, Werk &&werk)
{
    double beste = 0;
    double eerste = 0;
    for (int ronde = 0; ronde < 5; ++ronde) {
        // Processor time of this process: the figure for one core, also on a busy machine.
        const std::clock_t begin = std::clock();
        werk();
        const double seconden = double(std::clock() - begin) / CLOCKS_PER_SEC;
        const double snelheid = double(inhoud.size()) / (1024.0 * 1024.0) / seconden;
        if (ronde == 0)
            eerste = snelheid;
        beste = std::max(beste, snelheid);
    }
    std::printf("%s, %s: %.1f MB/s (best of 5; first round, fresh memory: %.1f MB/s)\n", naam, wat, beste, eerste);
}

void meet(const char *naam, const QByteArray &inhoud)
{
    qsizetype segmenten = 0;
    meet(naam, "segment lines as texts", inhoud, [&] {
        const QStringList regels = messaging::LeesSegmenten(inhoud);
        (void)messaging::BepaalBestandstype(regels);
        segmenten = regels.size();
    });
    meet(naam, "the reader's views", inhoud, [&] {
        messaging::Bytesegmenten regels;
        messaging::SegmentenInBytes(inhoud, regels);
    });
    QString fout;
    meet(naam, "the reader's views with the envelope checked", inhoud, [&] {
        messaging::Bytesegmenten regels;
        messaging::SegmentenInBytes(inhoud, regels);
        fout = messaging::EnvelopFout(regels.regels, false);
    });
    std::printf("%s: %.1f MB, %lld segments, envelope: %s\n", naam, double(inhoud.size()) / (1024.0 * 1024.0),
                static_cast<long long>(segmenten), fout.isEmpty() ? "whole" : qPrintable(fout));
}

} // namespace

int main(int argc, char **argv)
{
    // Keep freed memory mapped between rounds: the rounds then measure the
    // reader, not the kernel handing out fresh pages (which on a busy machine
    // costs more than the reading itself).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (argc < 2) {
        meet("20 MB of sale-result messages", berichten(20 * 1024 * 1024));
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        meet(argv[i], f.readAll());
    }
    return 0;
}
