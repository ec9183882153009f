// Texts of the UNOA interchanges: folding into syntax level A, escaping, the
// split of the long product text, amounts.
#include "edifact/unoatekst.h"

#include "edifact/edifacttekst.h"

#include <cmath>

namespace edifact {

namespace {

// Syntax level A besides the capitals and digits.
const QString unoaTekens = QStringLiteral(" .,-()/='+:?!\"%&*;<>");

bool inUNOA(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || unoaTekens.contains(c);
}

// The number of characters of `escaped` that may stand before a cut at
// `positie` without taking a release character away from its character.
qsizetype veiligeSnede(const QString &escaped, qsizetype begin, qsizetype positie)
{
    qsizetype i = begin;
    while (i < positie) {
        const qsizetype stap = escaped.at(i) == u'?' && i + 1 < escaped.size() ? 2 : 1;
        if (i + stap > positie)
            break;
        i += stap;
    }
    return i;
}

// Upper-case letters that no decomposition takes apart, with their usual
// Latin spelling.
struct Spelling {
    char16_t letter;
    const char *latijn;
};
constexpr Spelling spellingen[] = {
    {u'Æ', "AE"}, {u'Œ', "OE"}, {u'Ø', "O"}, {u'Ł', "L"}, {u'Đ', "D"}, {u'Ð', "D"}, {u'Þ', "TH"},
    {u'ẞ', "SS"}, {u'Ħ', "H"}, {u'Ŧ', "T"}, {u'Ŋ', "N"}, {u'Ə', "E"},
};

const char *latijnseSpelling(QChar c)
{
    for (const Spelling &s : spellingen) {
        if (c == s.letter)
            return s.latijn;
    }
    return nullptr;
}

} // namespace

QString NaarUNOA(const QString &tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    // Upper case first (ß becomes SS), then accents split off their letter.
    for (const QChar c : tekst.toUpper().normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (inUNOA(c))
            uit += c;
        else if (const char *latijn = latijnseSpelling(c))
            uit += QLatin1StringView(latijn);
        else if (!c.isLowSurrogate()) // a character beyond 16 bits is one blank, not two
            uit += u' ';
    }
    return uit;
}

QString EdiWaarde(const QString &tekst)
{
    return edifact::EscapeEdifact(NaarUNOA(tekst));
}

QString KeepAlphanumericUpper(const QString &tekst)
{
    QString uit;
    for (const QChar c : NaarUNOA(tekst)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
            uit += c;
    }
    return uit;
}

QString SplitsProducttekst(const QString &escaped, bool &teLang)
{
    QString uit = escaped;
    if (escaped.size() > 70 && !escaped.contains(u':')) {
        const qsizetype eerste = veiligeSnede(escaped, 0, 70);
        const qsizetype tweede = veiligeSnede(escaped, eerste, std::min<qsizetype>(eerste + 140, escaped.size()));
        uit = escaped.left(eerste) + u':' + escaped.mid(eerste, tweede - eerste);
    }
    teLang = uit.size() > 140;
    return uit;
}

qint64 InDuizendsten(double euro)
{
    return std::llround(euro * 1000.0);
}

} // namespace edifact
