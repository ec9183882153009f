/*
 * Turns stored values of a delivery note into what the list shows, and a filter code into a piece
 * of SQL. The functions keep no state and do not call each other, so they can be used in any
 * order. Values outside the known ones do not fail: an unknown filter code selects everything, and
 * an unknown text code is shown as it came, behind a short remark.
 */
#include "deliverynotes/notes/eaboverzicht.h"

namespace deliverynotes {

QString EABFilterConditie(int code)
{
    // A plain SOORT <> '3' would drop the notes whose SOORT is null; coalesce keeps them.
    const QString geenVerwijdering = QStringLiteral("coalesce(SOORT, '') <> '3'");
    const QString toekomstig = QStringLiteral("(VEILDATUM >= :VANDAAG and VERZONDEN is null and %1)").arg(geenVerwijdering);
    // The brackets hold the "or" together when a period is joined to it with "and".
    const QString aperakOntbreekt = QStringLiteral("(APERAK_STATUS is null or APERAK_STATUS = -1) and ") + geenVerwijdering;
    const QString nietVerzonden = QStringLiteral("VERZONDEN is null");

    QString soort;
    switch (code / 10) {
    case 1: break;
    case 2: soort = aperakOntbreekt; break;
    case 3: soort = nietVerzonden; break;
    default: return {};
    }
    QString periode;
    switch (code % 10) {
    case 1: periode = QStringLiteral("AANGEMAAKT >= :VANDAAG"); break;
    case 2: periode = QStringLiteral("AANGEMAAKT >= :WEEKTERUG"); break;
    case 3: break;
    default: return {};
    }
    // 13 restricts neither kind nor period, so adding the future notes would narrow "all" to just
    // those.
    if (code == 13)
        return {};
    // The future notes are unsent themselves, so "VERZONDEN is null" already covers them.
    if (code == 33)
        return soort;

    QStringList delen;
    if (!soort.isEmpty())
        delen << soort;
    if (!periode.isEmpty())
        delen << periode;
    // Code 31 gives "(VERZONDEN is null and AANGEMAAKT >= :VANDAAG) or (...)". The "or" stands
    // outside any bracket, so a caller adding another condition must bracket the whole. :WEEKTERUG
    // appears only for units digit 2.
    return QStringLiteral("(%1) or %2").arg(delen.join(QStringLiteral(" and ")), toekomstig);
}

QString BarcodesTekst(const QString &eerste, const QString &laatste, bool heeftBericht)
{
    if (!heeftBericht)
        return {};
    if (laatste.isEmpty() || laatste == eerste)
        return eerste;
    return eerste + QStringLiteral(" - ") + laatste;
}

QVariant AperakImageIndex(const QVariant &aperakStatus)
{
    if (aperakStatus.isNull())
        return {};
    switch (aperakStatus.toInt()) {
    case -1: return {};
    case 0: return 4;
    case 1:
    case 2: return 5;
    case 3: return 6;
    default: return 0;
    }
}

QString SoortTekst(const QString &soort)
{
    const QString s = soort.trimmed();
    if (s == QStringLiteral("3"))
        return QStringLiteral("Verwijderingsbericht");
    if (s == QStringLiteral("5"))
        return QStringLiteral("Vervangingsbericht");
    if (s == QStringLiteral("9"))
        return QStringLiteral("Orgineel");
    if (s == QStringLiteral("x"))
        return QStringLiteral("Gevolgd door verwijderingsbericht");
    if (s.isEmpty())
        return QStringLiteral("onbepaald");
    return QStringLiteral("onbekend: ") + s;
}

QString FoutTypeTekst(const QVariant &foutType)
{
    if (foutType.isNull())
        return {};
    switch (foutType.toInt()) {
    case 1: return QStringLiteral("1 : Waarschuwing");
    case 2: return QStringLiteral("2 : Fouten, maar WEL verwerkt");
    case 3: return QStringLiteral("3 : Fout: NIET VERWERKT");
    default: return foutType.toString();
    }
}

QString BronBerichttypeTekst(const QString &code)
{
    static const QList<QPair<QString, QString>> teksten{
        {QStringLiteral("ACL"), QStringLiteral("EAB (FLOWAV)")},
        {QStringLiteral("CO"), QStringLiteral("ORDERS (EOS)")},
        {QStringLiteral("DM"), QStringLiteral("QUOTES ")},
        {QStringLiteral("DQ"), QStringLiteral("DESADV")},
        {QStringLiteral("IV"), QStringLiteral("INVOIC (Factuur)")},
        {QStringLiteral("POR"), QStringLiteral("POR (Offerte)")},
        {QStringLiteral("UO"), QStringLiteral("HTRANS (Handel Transactie) ")},
        {QStringLiteral("ZZZ"), QStringLiteral("Onderling overeengekomen")},
    };
    const QString c = code.trimmed();
    for (const auto &[bron, tekst] : teksten) {
        if (bron == c)
            return tekst;
    }
    // The comparison ignores padding, but the fallback shows the code untrimmed.
    return QStringLiteral("Onbekend type: ") + code;
}

} // namespace deliverynotes
