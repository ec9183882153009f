/*
 * Gives the display texts for the answer, units and loading of an order line, and recognises
 * orders from the offer bank by the sender's GLN. The text functions work from their arguments
 * alone; IsAanbodsbank goes through AanbodsbankGLN, which opens the settings file on each call.
 */
#include "orders/ordertekst.h"

#include "core/datafolders.h"

#include <QSettings>

namespace orders {

QString ResponsRegelTekst(const QVariant &respStatus, bool kort)
{
    // A line without an answer (NULL) is treated as 0, RespOpen.
    const int status = respStatus.isNull() ? 0 : respStatus.toInt();
    switch (status) {
    case RespOpen:
        return QStringLiteral("OPENSTAAND");
    case RespAkkoord:
        return QStringLiteral("BEVESTIGD");
    case RespTegenvoorstel:
        return QStringLiteral("TEGENVOORSTEL");
    case RespGeannuleerd:
        return QStringLiteral("GEANNULEERD");
    case RespAkkoordNaOverleg:
        return kort ? QStringLiteral("NA OVERLEG") : QStringLiteral("OK NA OVERLEG");
    default:
        return QStringLiteral("onbepaald: ") + QString::number(status);
    }
}

QString ResponsOverzichtTekst(const QVariant &respStatus)
{
    const int status = respStatus.isNull() ? 0 : respStatus.toInt();
    switch (status) {
    case RespOpen:
        return QStringLiteral("openstaand");
    case RespAkkoord:
        return QStringLiteral("geaccepteerd");
    case RespTegenvoorstel:
        return QStringLiteral("tegenvoorstel");
    case RespGeannuleerd:
        return QStringLiteral("afgewezen");
    case RespAkkoordNaOverleg:
        return QStringLiteral("OK na overleg");
    default:
        // An unknown status gives an empty text here, whereas ResponsRegelTekst shows its number.
        return {};
    }
}

QString BesteleenheidTekst(const QString &code)
{
    static const char *const namen[] = {"plant", "bos", "fust", "platen", "kar"};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // The codes count from 1 and the array from 0: "5" gives namen[4], "kar". Anything outside 1
    // to 5 is returned unchanged.
    return ok && n >= 1 && n <= 5 ? QString::fromLatin1(namen[n - 1]) : code;
}

QString FustinhoudEenheidTekst(int eenheid)
{
    switch (eenheid) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("stuks");
    case 2:
        return QStringLiteral("bos");
    case 3:
        return QStringLiteral("fust");
    default:
        return QStringLiteral("?");
    }
}

QString BeladingTekst(int aantalTableaus, int tmAantal, int fustinhoud)
{
    // Turns pieces into containers when a container holds more than one: 360 pieces at 12 each are
    // 30, and over 5 layers "5 x 6".
    const int n = fustinhoud > 1 ? tmAantal / fustinhoud : tmAantal;
    if (aantalTableaus > 0)
        return QStringLiteral("%1 x %2").arg(aantalTableaus).arg(n / aantalTableaus);
    return QString::number(n);
}

QVariant AantalFusten(const QString &besteleenheid, int aantalBesteld, int fustinhoud, int fustinhoudEenheid)
{
    const QString eenheid = besteleenheid.trimmed();
    // The check on fustinhoud prevents a division by zero; without a content these units fall
    // through to the empty result.
    if ((eenheid == u"1" || (eenheid == u"2" && fustinhoudEenheid == 2)) && fustinhoud > 0)
        return aantalBesteld / fustinhoud;
    if (eenheid == u"3")
        return aantalBesteld;
    return {};
}

QString AanbodsbankGLN()
{
    const QSettings standaard(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return standaard.value(QStringLiteral("Orders/AanbodsbankGLN"), QStringLiteral("8713783248188")).toString();
}

bool IsAanbodsbank(const QString &glnAfzender)
{
    const QString gln = AanbodsbankGLN();
    // An empty GLN must be ruled out first, since contains() is true for an empty text.
    return !gln.isEmpty() && glnAfzender.contains(gln);
}

} // namespace orders
