/*
 * Turns the codes and numbers of order lines into display texts, and tells from the sender's GLN
 * whether an order comes from the offer bank. The text functions depend on their arguments alone.
 * The offer bank test also needs a GLN, which the one-argument form reads from the settings file
 * before it hands over to the two-argument form.
 */
#include "orders/orders/ordertekst.h"

#include "core/settings/datafolders.h"

#include <QSettings>

namespace orders {

QString ResponsRegelTekst(const QVariant &respStatus, bool kort)
{
    // NULL counts as 0 and so reads as RespOpen; toInt also gives 0 for text that is no number.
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
        // Unknown values stay visible with their number: -1 gives "onbepaald: -1".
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
        return {};
    }
}

QString BesteleenheidTekst(const QString &code)
{
    static const char *const namen[] = {"plant", "bos", "fust", "platen", "kar"};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // The range check guards the array index: " 2 " gives n = 2 and namen[1], "bos". A code such
    // as "7" or "abc" comes back as it was passed, spaces included.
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
    // A content of 0 or 1 leaves the count as it is, which also avoids dividing by zero. With
    // tmAantal 480, fustinhoud 10 and 4 layers, n is 48 and the text "4 x 12". Both divisions drop
    // the remainder.
    const int n = fustinhoud > 1 ? tmAantal / fustinhoud : tmAantal;
    if (aantalTableaus > 0)
        return QString::number(aantalTableaus) + QStringLiteral(" x ") + QString::number(n / aantalTableaus);
    return QString::number(n);
}

QVariant AantalFusten(const QString &besteleenheid, int aantalBesteld, int fustinhoud, int fustinhoudEenheid)
{
    const QString eenheid = besteleenheid.trimmed();
    // Plants are divided by the content whatever its unit, bunches only when the content is
    // counted in bunches too (2). 100 plants at 20 per container give 5, and so do 105, as the
    // remainder is dropped.
    if ((eenheid == u"1" || (eenheid == u"2" && fustinhoudEenheid == 2)) && fustinhoud > 0)
        return aantalBesteld / fustinhoud;
    if (eenheid == u"3")
        return aantalBesteld;
    // An invalid QVariant, so that "not known" stays distinct from a count of 0.
    return {};
}

QString ArtikelnummerSoortTekst(const QString &type)
{
    const QString code = type.trimmed();
    if (code == u"CC")
        return QStringLiteral("VBN-code");
    if (code == u"IN")
        return QStringLiteral("Kopers artikelnr");
    if (code == u"SA")
        return QStringLiteral("Eigen artikelnr");
    if (code == u"UA")
        return QStringLiteral("Consumenten artikelnr");
    // The comparisons are case-sensitive; an unknown type comes back trimmed.
    return code;
}

QString ReferentieSoortTekst(const QString &soortNad, const QString &typeOmschrijving)
{
    const QString soort = soortNad.trimmed();
    if (soort == u"BY")
        return QStringLiteral("Koper (%1)").arg(typeOmschrijving);
    if (soort == u"DP")
        return QStringLiteral("Aflever (%1)").arg(typeOmschrijving);
    if (soort == u"SE")
        return QStringLiteral("Kweker (%1)").arg(typeOmschrijving);
    if (soort == u"SR")
        return QStringLiteral("Veiling/BB (%1)").arg(typeOmschrijving);
    // Both texts go into one arg call, so a "%2" inside soort is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(soort, typeOmschrijving);
}

QString VoorwaardeTekst(const QString &kenmerkOmschrijving, const QString &waardeOmschrijving,
                        const QString &kenmerkWaarde, const QString &tekst)
{
    if (kenmerkWaarde.trimmed() == u"999")
        return kenmerkOmschrijving + QStringLiteral("; ") + tekst;
    return kenmerkOmschrijving + QStringLiteral(": ") + waardeOmschrijving + QStringLiteral("; ") + tekst;
}

QString EigenOmschrijvingInclVBN(const QString &eigen, const QString &vbnNaam)
{
    // An empty VBN name is handled before the comparison; otherwise two empty texts would count as
    // equal and the warning would be lost.
    if (vbnNaam.isEmpty())
        return eigen + QStringLiteral("( VBN omschrijving onbepaald (!) ) ");
    // A VBN name equal to the own description is known, just not worth repeating.
    if (vbnNaam.compare(eigen, Qt::CaseInsensitive) == 0)
        return eigen;
    return eigen + QStringLiteral(" ( ") + vbnNaam + QStringLiteral(" )");
}

QString VBNOmschrijvingInclEigen(const QString &vbnNaam, const QString &eigen)
{
    // Without an own description the VBN name is all there is to show.
    if (eigen.isEmpty())
        return vbnNaam;
    // When the two differ only in case, the spelling of the own description is the one shown.
    if (eigen.compare(vbnNaam, Qt::CaseInsensitive) == 0)
        return eigen;
    return vbnNaam + QStringLiteral(" ( ") + eigen + QStringLiteral(" )");
}

QString AanbodsbankGLN()
{
    const QSettings standaard(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    // The default applies only when the key is absent. A key that is present but empty gives an
    // empty GLN, which switches the offer bank test off.
    return standaard.value(QStringLiteral("Orders/AanbodsbankGLN"), QStringLiteral("8713783248188")).toString();
}

bool IsAanbodsbank(const QString &glnAfzender)
{
    return IsAanbodsbank(glnAfzender, AanbodsbankGLN());
}

bool IsAanbodsbank(const QString &glnAfzender, const QString &aanbodsbankGLN)
{
    // Every string contains the empty string, so without the first check an empty setting would
    // mark each order as coming from the offer bank. The GLN may stand anywhere within the
    // sender's text.
    return !aanbodsbankGLN.isEmpty() && glnAfzender.contains(aanbodsbankGLN);
}

} // namespace orders
