/*
 * Reads single values out of one segment line, either after a mask or from a 1-based position. The
 * mask functions share naMasker, which finds where the value starts, and both amount functions
 * share leesBedrag for the conversion. The mask functions treat the last character of the line as
 * the terminator and leave it out of the value. Input that cannot be read gives an empty text, 0
 * or the caller's default instead of an exception.
 */
#include "messaging/edielementen.h"

#include <limits>

namespace messaging {

namespace {

constexpr QChar release = u'?';

// The index just after the mask, honouring release characters when asked; -1
// when the mask is not found.
qsizetype naMasker(QStringView regel, QStringView masker, bool releaseTelt)
{
    // Mask characters must occur in order but need not be adjacent: mask "++" on "RFF+ABC+12'"
    // gives 8, the index just after the second plus.
    qsizetype m = 0;
    qsizetype i = 0;
    while (m < masker.size() && i < regel.size()) {
        const QChar c = regel[i];
        if (releaseTelt && c == release) {
            i += 2; // the escaped character matches nothing
            continue;
        }
        if (c == masker[m])
            ++m;
        ++i;
    }
    return m == masker.size() ? std::min(i, regel.size()) : -1;
}

// A number written with "," or "." as decimal separator; nullopt for anything else.
bool leesBedrag(QString tekst, double &bedrag)
{
    // Both separators become a comma first, so that one count rejects "1.234,50" as well as
    // "1,2,3"; "12,5" goes on as "12.5".
    tekst.replace(u'.', u',');
    if (tekst.count(u',') > 1)
        return false;
    tekst.replace(u',', u'.');
    bool ok = false;
    const double waarde = tekst.trimmed().toDouble(&ok);
    if (ok)
        bedrag = waarde;
    return ok;
}

} // namespace

QStringView ElementNaMasker(QStringView regel, QStringView masker, QChar stop, QString &kopie)
{
    // The result is a slice of the line or a view of `kopie`, so the caller must keep both alive
    // while using it.
    qsizetype i = naMasker(regel, masker, true);
    if (i < 0)
        return {};
    const qsizetype einde = regel.size() - 1; // the terminator is never copied
    // Most elements hold no release character: a slice of the line.
    qsizetype j = i;
    while (j < einde && regel[j] != release && !(stop != QChar(0) && regel[j] == stop))
        ++j;
    if (j >= einde || regel[j] != release)
        return j > i ? regel.sliced(i, j - i) : QStringView();
    // From the first release character on, the text is built in `kopie` without the release
    // characters: "A?+B" becomes "A+B".
    kopie = regel.sliced(i, j - i).toString();
    for (i = j; i < einde; ++i) {
        const QChar c = regel[i];
        if (c == release) {
            if (i + 1 < einde)
                kopie += regel[++i];
            continue;
        }
        if (stop != QChar(0) && c == stop)
            break;
        kopie += c;
    }
    return kopie;
}

QString ElementNaMasker(QStringView regel, QStringView masker, QChar stop)
{
    QString kopie;
    const QStringView element = ElementNaMasker(regel, masker, stop, kopie);
    // Equal pointers mean the element was built in `kopie`, which is returned as it is instead of
    // being copied again.
    return element.data() == kopie.constData() ? kopie : element.toString();
}

int GetalNaMasker(QStringView regel, QStringView masker, int standaard)
{
    qsizetype i = naMasker(regel, masker, false);
    // A missing mask gives -2, unlike a mask that is found without a usable number after it, which
    // gives `standaard`.
    if (i < 0)
        return -2;
    qint64 getal = 0;
    bool cijfers = false;
    // isDigit also accepts digits of other scripts, for which the subtraction below would be
    // wrong, hence the limit of 128.
    for (; i < regel.size() - 1 && regel[i].isDigit() && regel[i].unicode() < 128; ++i) {
        getal = getal * 10 + (regel[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit sum stays far from overflowing however long the
        // digit run is.
        if (getal > std::numeric_limits<int>::max())
            return standaard;
        cijfers = true;
    }
    return cijfers ? int(getal) : standaard;
}

double BedragNaMasker(QStringView regel, QStringView masker, QChar stop, double standaard)
{
    double bedrag = standaard;
    if (!leesBedrag(ElementNaMasker(regel, masker, stop), bedrag))
        return standaard;
    return bedrag;
}

int GetalVanafPositie(QStringView regel, int positie)
{
    const qsizetype i = qsizetype(positie) - 1;
    // A number cannot start on the last character, the terminator. "AB-12'" at position 3 gives
    // -12.
    if (positie < 1 || i >= regel.size() - 1)
        return 0;
    if (regel[i] != u'-' && !(regel[i] >= u'0' && regel[i] <= u'9'))
        return 0;
    qsizetype j = i + 1;
    while (j < regel.size() && regel[j] >= u'0' && regel[j] <= u'9')
        ++j;
    bool ok = false;
    // A lone minus sign or a number too large for int fails the conversion and gives 0.
    const int getal = regel.mid(i, j - i).toInt(&ok);
    return ok ? getal : 0;
}

double BedragVanafPositie(QStringView regel, int positie, QChar stop)
{
    const qsizetype i = qsizetype(positie) - 1;
    if (positie < 1 || i >= regel.size())
        return 0;
    // The first character is taken unchecked, which lets a minus sign in; a letter there makes the
    // conversion fail and gives 0.
    QString tekst(regel[i]);
    for (qsizetype j = i + 1; j < regel.size(); ++j) {
        const QChar c = regel[j];
        if ((stop != QChar(0) && c == stop) || !((c >= u'0' && c <= u'9') || c == u',' || c == u'.'))
            break;
        tekst += c;
    }
    double bedrag = 0;
    if (tekst == QStringLiteral(":") || !leesBedrag(tekst, bedrag))
        return 0;
    return bedrag;
}

QString ElementVanafPositie(QStringView regel, int positie, QChar stop)
{
    qsizetype i = qsizetype(positie) - 1;
    if (positie < 1)
        return {};
    QString element;
    // Runs to the very end of the line: without a stop character "AB+C'" at position 4 gives "C'",
    // terminator included.
    for (; i < regel.size(); ++i) {
        const QChar c = regel[i];
        if (c == release && i + 1 < regel.size()) {
            element += regel[++i];
            continue;
        }
        if (stop != QChar(0) && c == stop)
            break;
        element += c;
    }
    return element;
}

} // namespace messaging
