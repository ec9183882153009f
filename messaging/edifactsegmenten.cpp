#include "messaging/edifactsegmenten.h"

#include <QStringDecoder>

namespace messaging {

namespace {

bool isRegeleinde(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isWit(QChar c)
{
    return isRegeleinde(c) || c == u' ' || c == u'\t';
}

bool isStandaard(const Scheidingstekens &s)
{
    const Scheidingstekens standaard;
    return s.component == standaard.component && s.element == standaard.element && s.release == standaard.release
        && s.terminator == standaard.terminator;
}

// Starts after leading line breaks and blanks: a UNA may follow a byte-order mark.
qsizetype begin(QStringView tekst)
{
    qsizetype i = 0;
    if (!tekst.isEmpty() && tekst[0] == QChar(0xFEFF))
        ++i;
    while (i < tekst.size() && isWit(tekst[i]))
        ++i;
    return i;
}

// One segment; `afgesloten` when its own terminator ended it, else the
// terminator is added.
template <typename Neem>
void voegToe(Neem &neemOp, QString &segment, bool afgesloten)
{
    // A segment of blanks only (a line of spaces between segments) is no segment.
    bool leeg = true;
    for (QChar c : segment) {
        if (!isWit(c)) {
            leeg = false;
            break;
        }
    }
    if (!leeg && segment != QStringView(u"'")) {
        if (!afgesloten)
            segment += Scheidingstekens().terminator;
        neemOp(QStringView(segment), false);
    }
    segment.clear();
}

} // namespace

Scheidingstekens BepaalScheidingstekens(QStringView tekst)
{
    Scheidingstekens s;
    const qsizetype i = begin(tekst);
    if (tekst.size() - i >= 9 && tekst.mid(i, 3) == u"UNA") {
        s.component = tekst[i + 3];
        s.element = tekst[i + 4];
        s.release = tekst[i + 6];
        s.terminator = tekst[i + 8];
        // A UNA that names one character for two jobs cannot be read by it.
        const QChar tekens[] = {s.component, s.element, s.terminator};
        if (s.component == s.element || s.element == s.terminator || s.component == s.terminator
            || (s.release != u' ' && (s.release == tekens[0] || s.release == tekens[1] || s.release == tekens[2]))
            || isRegeleinde(s.terminator) || isRegeleinde(s.element) || isRegeleinde(s.component))
            return {};
        if (s.release == u' ') // no release character in this interchange
            s.release = QChar(0);
    }
    return s;
}

namespace {

// Cuts `tekst` into segment lines and hands each to `neemOp(regel, inTekst)`
// in order: `inTekst` when the line is a slice of `tekst` itself, else it is
// a line made here that lives only during the call.
template <typename Neem>
void doorlopen(QStringView tekst, Neem &&neemOp)
{
    const Scheidingstekens s = BepaalScheidingstekens(tekst);
    const Scheidingstekens standaard;
    const bool vertalen = !isStandaard(s);
    qsizetype i = begin(tekst);

    // The UNA names the characters; its line is written in the standard ones.
    if (tekst.size() - i >= 9 && tekst.mid(i, 3) == u"UNA") {
        neemOp(QStringView(u"UNA:+.? '"), false);
        i += 9;
    }

    if (!vertalen) {
        // The common case, kept fast: segments are slices of the text, each
        // starting at a character that is no blank.
        const auto neem = [&](qsizetype start, qsizetype einde, bool afgesloten) {
            if (einde - start == 1 && afgesloten)
                return; // a terminator alone
            if (afgesloten) {
                neemOp(tekst.mid(start, einde - start), true);
                return;
            }
            const QString segment = tekst.mid(start, einde - start).toString() + standaard.terminator;
            neemOp(QStringView(segment), false);
        };
        const QChar *data = tekst.data();
        const qsizetype lengte = tekst.size();
        qsizetype start = -1;
        for (; i < lengte; ++i) {
            const char16_t c = data[i].unicode();
            if (start < 0) {
                if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
                    continue;
                start = i;
            }
            if (c == u'?') {
                // The escaped character is data, a line break included.
                if (i + 1 < lengte)
                    ++i;
            } else if (c == u'\'') {
                neem(start, i + 1, true);
                start = -1;
            } else if (c == u'\r' || c == u'\n') {
                neem(start, i, false);
                start = -1;
            }
        }
        if (start >= 0)
            neem(start, lengte, false);
        return;
    }

    QString segment;
    for (; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (segment.isEmpty() && isWit(c))
            continue;
        if (s.release != QChar(0) && c == s.release && i + 1 < tekst.size()) {
            const QChar data = tekst[++i];
            // Data that is a standard service character needs the standard release.
            if (data == standaard.component || data == standaard.element || data == standaard.release
                || data == standaard.terminator)
                segment += standaard.release;
            segment += data;
            continue;
        }
        if (c == s.terminator) {
            segment += standaard.terminator;
            voegToe(neemOp, segment, true);
        } else if (isRegeleinde(c)) {
            voegToe(neemOp, segment, false);
        } else if (c == s.element) {
            segment += standaard.element;
        } else if (c == s.component) {
            segment += standaard.component;
        } else {
            if (c == standaard.component || c == standaard.element || c == standaard.release
                || c == standaard.terminator)
                segment += standaard.release;
            segment += c;
        }
    }
    voegToe(neemOp, segment, false);
}

} // namespace

QStringList SegmentenUitTekst(QStringView tekst)
{
    QStringList segmenten;
    segmenten.reserve(tekst.size() / 16); // about one segment per 16 characters in received files
    doorlopen(tekst, [&](QStringView regel, bool) { segmenten.append(regel.toString()); });
    return segmenten;
}

void SegmentenInTekst(QStringView tekst, Segmentweergave &uit)
{
    uit.regels.clear();
    uit.eigen.clear();
    uit.regels.reserve(tekst.size() / 16);
    doorlopen(tekst, [&](QStringView regel, bool inTekst) {
        if (inTekst) {
            uit.regels.append(regel);
        } else {
            uit.eigen.append(regel.toString());
            uit.regels.append(QStringView(uit.eigen.last()));
        }
    });
}

QString TekstUitBytes(QByteArrayView inhoud)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(inhoud);
    if (!utf8.hasError())
        return tekst;
    return QString::fromLatin1(inhoud.data(), inhoud.size());
}

QStringList LeesSegmenten(QByteArrayView inhoud)
{
    return SegmentenUitTekst(TekstUitBytes(inhoud));
}

} // namespace messaging
