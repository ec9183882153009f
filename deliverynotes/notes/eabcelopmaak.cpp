/*
 * Turns a row's values into the colours and strike-through of one cell, and a status index into
 * the colour of its dot. EABCelOpmaak first handles a struck-out row, then the rule of the column,
 * and last the statuses that colour the whole row, so a later step overrides an earlier one. A
 * colour left invalid means the grid keeps its own. Nothing is stored between calls.
 */
#include "deliverynotes/notes/eabcelopmaak.h"

#include "core/settings/kleuren.h"
#include "core/helpers/utype.h"

#include <iterator>

namespace deliverynotes {

namespace {

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// "255" is read as a colour number, "red" as a colour name. A text that is neither gives an
// invalid colour, and so the grid's own.
QColor kleurVanTekst(const QString &tekst)
{
    bool getal = false;
    const int waarde = tekst.trimmed().toInt(&getal);
    return getal ? core::KleurNaarQColor(waarde) : QColor(tekst.trimmed());
}

} // namespace

CelOpmaak EABCelOpmaak(const QString &veld, const EABRij &rij)
{
    CelOpmaak c;
    if (rij.soort.trimmed() == QStringLiteral("x")) {
        // Returns at once, so a replaced note gets no status or column colour, only the line
        // through it.
        c.doorgehaald = true;
        return c;
    }
    const QString v = veld.toUpper();
    if (v == QStringLiteral("CALC_EMAILADRES")) {
        if (rij.verzendenNaar.trimmed().isEmpty())
            c.achtergrond = Qt::red;
    } else if (v == QStringLiteral("EMAILADRES")) {
        if (!rij.kleur.trimmed().isEmpty())
            c.achtergrond = kleurVanTekst(rij.kleur);
    } else if (v == QStringLiteral("VESTIGINGOMSCHRIJVING")) {
        c.achtergrond = core::KleurNaarQColor(core::VestigingToKleur(core::VeilingnummerToVestiging(rij.eindvestiging)));
    } else if (v == QStringLiteral("AANGEMAAKT") || v == QStringLiteral("STATUS_OMSCHRIJVING")) {
        // Statuses 1, 2 and 3 keep the grid's colours; 8 also passes through here and is coloured
        // below.
        switch (rij.status) {
        case 0:
            c.tekst = Qt::red;
            break;
        case 4:
            c.tekst = Qt::darkGreen;
            c.achtergrond = rgb(196, 217, 251);
            break;
        case 5:
            c.achtergrond = Qt::yellow;
            break;
        // Errors and a rejection: dark or white text, so the date stays
        // readable on the orange and the red.
        case 6:
            c.tekst = Qt::black;
            c.achtergrond = rgb(255, 128, 0);
            break;
        case 7:
            c.tekst = Qt::white;
            c.achtergrond = Qt::red;
            break;
        case 9:
            c.achtergrond = rgb(191, 219, 183);
            break;
        default:
            break;
        }
    } else if (v == QStringLiteral("PRODUCTEN") && rij.test) {
        c.achtergrond = Qt::red;
    }
    // Over every column: a note whose lots were all auctioned (8), or whose
    // results are complete (9).
    if (rij.status == 8) {
        // Replaces what the column chose: the red of a missing address turns green here.
        c.achtergrond = rgb(158, 201, 146);
        c.tekst = Qt::white;
    } else if (rij.status == 9) {
        // Sets only the text, so the column's background stays, such as the pale green of the
        // date.
        c.tekst = Qt::darkGreen;
    }
    return c;
}

QColor StatusBeeldKleur(const QVariant &index)
{
    bool getal = false;
    const int i = index.toInt(&getal);
    // A null integer converts to 0 without an error; without the null test an empty field would
    // show the first, grey dot.
    if (index.isNull() || !getal)
        return {};
    // onbepaald, geen EAB aangemaakt, klaar voor verzenden, verzonden
    // (onbevestigd), bevestigd, waarschuwing, fouten, afgekeurd, geveild,
    // gedeeltelijk geveild.
    static const QColor kleuren[] = {rgb(160, 160, 160), rgb(255, 255, 255), rgb(255, 215, 0),  rgb(70, 130, 220),
                                     rgb(0, 160, 0),     rgb(255, 140, 0),   rgb(220, 0, 0),    rgb(120, 0, 0),
                                     rgb(0, 100, 0),     rgb(140, 200, 120)};
    // The list has ten colours, so 9 is the last valid index; -1 and 10 give no dot.
    return i >= 0 && i < int(std::size(kleuren)) ? kleuren[i] : QColor();
}

} // namespace deliverynotes
