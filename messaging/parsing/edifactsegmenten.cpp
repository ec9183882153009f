#include "messaging/parsing/edifactsegmenten.h"

#include "platform/system/grotepaginas.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

char16_t teken(QChar c) { return c.unicode(); }
char16_t teken(char c) { return uchar(c); }

// The characters that end a segment or escape the next one, looked up.
constexpr std::array<bool, 128> bijzondereTekens = [] {
    std::array<bool, 128> tabel{};
    for (const char c : {'?', '\'', '\r', '\n'})
        tabel[std::size_t(c)] = true;
    return tabel;
}();
constexpr bool bijzonder(char16_t c) { return c < 128 && bijzondereTekens[c]; }

// The first character from `i` on that ends a segment or escapes the next
// one; `lengte` when there is none. Bytes go eight at a time.
qsizetype volgendeBijzondere(const QChar *data, qsizetype i, qsizetype lengte)
{
    while (i < lengte && !bijzonder(data[i].unicode()))
        ++i;
    return i;
}

qsizetype volgendeBijzondere(const char *data, qsizetype i, qsizetype lengte)
{
    constexpr std::uint64_t een = 0x0101010101010101ull;
    constexpr std::uint64_t hoog = 0x8080808080808080ull;
    // Not zero exactly when one of the eight bytes is `c`.
    const auto heeft = [](std::uint64_t acht, char c) {
        const std::uint64_t x = acht ^ (een * uchar(c));
        return (x - een) & ~x & hoog;
    };
    for (; lengte - i >= 8; i += 8) {
        std::uint64_t acht;
        std::memcpy(&acht, data + i, 8);
        if (heeft(acht, '\'') | heeft(acht, '?') | heeft(acht, '\r') | heeft(acht, '\n'))
            break;
    }
    while (i < lengte && !bijzonder(uchar(data[i])))
        ++i;
    return i;
}

QString metTerminator(QStringView segment) { return segment.toString() + Scheidingstekens().terminator; }
QByteArray metTerminator(QByteArrayView segment) { return segment.toByteArray() + '\''; }

// The cutting in the standard service characters, over text or bytes alike,
// from `i` on: segments are slices of the text, each starting at a character
// that is no blank. `neemOp(regel, inTekst)` as in doorlopen.
template <typename View, typename Neem>
void doorlopenStandaard(View tekst, qsizetype i, Neem &&neemOp)
{
    const auto neem = [&](qsizetype start, qsizetype einde, bool afgesloten) {
        if (einde - start == 1 && afgesloten)
            return; // a terminator alone
        if (afgesloten) {
            neemOp(tekst.sliced(start, einde - start), true);
            return;
        }
        const auto segment = metTerminator(tekst.sliced(start, einde - start));
        neemOp(View(segment), false);
    };
    const auto *data = tekst.data();
    const qsizetype lengte = tekst.size();
    qsizetype start = -1;
    for (; i < lengte; ++i) {
        if (start < 0) {
            const char16_t c = teken(data[i]);
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
                continue;
            start = i;
        }
        i = volgendeBijzondere(data, i, lengte);
        if (i == lengte)
            break;
        const char16_t c = teken(data[i]);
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
}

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
        doorlopenStandaard(tekst, i, neemOp);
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

namespace {

// Eight bytes at a time: files are nearly always plain ASCII, and so valid UTF-8.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *einde = p + bytes.size();
    std::uint64_t hoog = 0;
    for (; einde - p >= 8; p += 8) {
        std::uint64_t acht;
        std::memcpy(&acht, p, 8);
        hoog |= acht;
    }
    for (; p < einde; ++p)
        hoog |= uchar(*p);
    return (hoog & 0x8080808080808080ull) == 0;
}

} // namespace

void SegmentenInBytes(QByteArrayView inhoud, Bytesegmenten &uit)
{
    uit.regels.clear();
    uit.eigen.clear();
    uit.ascii = isAscii(inhoud);
    uit.utf8 = uit.ascii || inhoud.isValidUtf8();
    const auto bewaar = [&](QByteArray regel) {
        uit.eigen.append(std::move(regel));
        uit.regels.append(QByteArrayView(uit.eigen.last()));
    };
    QByteArrayView bytes = inhoud;
    if (uit.utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3); // the decoder drops a byte-order mark at the start
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    const bool una = bytes.size() - i >= 9 && bytes.sliced(i, 3) == QByteArrayView("UNA");
    if (una && !(bytes[i + 3] == ':' && bytes[i + 4] == '+' && bytes[i + 6] == '?' && bytes[i + 8] == '\'')) {
        // Other service characters (rare): translated in the decoded text,
        // then encoded back, so that every line is one of `eigen`.
        const QString tekst = uit.utf8 ? QString::fromUtf8(inhoud) : QString::fromLatin1(inhoud);
        doorlopen(QStringView(tekst), [&](QStringView regel, bool) { bewaar(uit.utf8 ? regel.toUtf8() : regel.toLatin1()); });
        return;
    }
    uit.regels.reserve(bytes.size() / 16);
    platform::GrotePaginasVragen(uit.regels.constData(), uit.regels.capacity() * qsizetype(sizeof(QByteArrayView)));
    if (una) {
        bewaar(QByteArrayLiteral("UNA:+.? '"));
        i += 9;
    }
    doorlopenStandaard(bytes, i, [&](QByteArrayView regel, bool inBytes) {
        if (inBytes)
            uit.regels.append(regel);
        else
            bewaar(regel.toByteArray());
    });
}

void Bytesegmenten::TekstIn(QByteArrayView regel, QString &uit) const
{
    // Latin-1 and ASCII widen byte by byte; other UTF-8 goes through the decoder.
    if (ascii || !utf8 || isAscii(regel)) {
        uit.resize(regel.size());
        const uchar *bron = reinterpret_cast<const uchar *>(regel.data());
        std::copy(bron, bron + regel.size(), reinterpret_cast<char16_t *>(uit.data()));
    } else {
        // A byte-order mark inside the file is a character of its line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        uit = decoder.decode(regel);
    }
}

QString Bytesegmenten::Tekst(QByteArrayView regel) const
{
    QString tekst;
    TekstIn(regel, tekst);
    return tekst;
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

bool IsServicesegment(QStringView regel)
{
    // The tag is the segment's first three characters, ended by an element
    // separator or the terminator (the UNA by its own service characters).
    static constexpr std::array<QStringView, 8> tags{u"UNA", u"UNB", u"UNG", u"UNH", u"UNS", u"UNT", u"UNE", u"UNZ"};
    if (regel.size() < 3 || std::find(tags.begin(), tags.end(), regel.first(3)) == tags.end())
        return false;
    return regel.size() == 3 || regel.startsWith(u"UNA") || regel[3] == u'+' || regel[3] == u'\'';
}

} // namespace messaging
