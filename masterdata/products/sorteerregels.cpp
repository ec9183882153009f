/*
 * Turns the VBN rules of a product and the sort codes entered for it into rows, hint lines,
 * messages and colours. RegelsToepassen fills the prescribed side of the rows and their hints;
 * once `ingevuld` is filled by the caller, Meldingen compares every row through Vergelijk and
 * gathers the messages. RijKleur makes the same comparison itself and does not need that call
 * first. The cell colours of the product list take a separate path, reading stored columns instead
 * of rows. Rows and single cells are compared exactly, case included, while the summary of the
 * other codes is compared without regard to case.
 */
#include "masterdata/products/sorteerregels.h"

#include "core/helpers/datumtijd.h"
#include "masterdata/codelists/vbngeldigheid.h"
#include "platform/dataset/dataset.h"

#include <QStringList>

#include <algorithm>

namespace masterdata {

namespace {

QString datum(const QDate &d)
{
    return core::DatumToStr(d);
}

// Expects a rule that RegelHuidig rejected. A start after `vandaag` gives "vanaf" without an
// expiry date and a period with one; whatever is left is worded as expired, so only that last part
// counts on `verval` being filled.
QString nietHuidigTekst(const VBNRegel &regel, const QDate &vandaag)
{
    const int soort = regel.voorschrift;
    if (regel.ingang > vandaag && !regel.verval.isValid()) {
        switch (soort) {
        case 1: return QStringLiteral(" is verplicht vanaf ") + datum(regel.ingang);
        case 2: return QStringLiteral(" wordt geadviseerd vanaf ") + datum(regel.ingang);
        default: return QStringLiteral(" is toegestaan vanaf ") + datum(regel.ingang);
        }
    }
    if (regel.ingang > vandaag) {
        const QString periode = datum(regel.ingang) + QStringLiteral(" t/m  ") + datum(regel.verval);
        switch (soort) {
        case 1: return QStringLiteral(" is verplicht in de periode ") + periode;
        case 2: return QStringLiteral(" wordt geadviseerd in de periode ") + periode;
        default: return QStringLiteral(" wordt toegestaan in de periode ") + periode;
        }
    }
    switch (soort) {
    case 1: return QStringLiteral(" is niet meer \"verplicht\" sinds ") + datum(regel.verval);
    case 2: return QStringLiteral(" wordt niet meer \"geadviseerd\" sinds ") + datum(regel.verval);
    default: return QStringLiteral(" is niet meer \"toegestaan\" sinds ") + datum(regel.verval);
    }
}

} // namespace

Sorteerkoderijen::Sorteerkoderijen()
{
    // Positions 1 to 6 exist without any rule or stored row. Left empty on both sides they compare
    // as equal, so they add no message.
    for (int positie = 1; positie <= 6; ++positie)
        rij(positie);
}

// Creating a row may move the whole vector, so a reference from an earlier call must not be used
// after a call for a new position. Position 9 on a fresh object becomes the seventh row; 7 and 8
// are not made.
TSorteerkode &Sorteerkoderijen::rij(int positie)
{
    auto it = std::find_if(m_rijen.begin(), m_rijen.end(), [positie](const TSorteerkode &r) { return r.positie == positie; });
    if (it != m_rijen.end())
        return *it;
    TSorteerkode nieuw;
    nieuw.positie = positie;
    m_rijen.push_back(nieuw);
    return m_rijen.back();
}

int Sorteerkoderijen::laatstePositie() const
{
    // Rows stand in creation order, so the last one need not have the highest position: rows made
    // for 9 and then 7 still give 9.
    int hoogste = 0;
    for (const TSorteerkode &r : m_rijen)
        hoogste = std::max(hoogste, r.positie);
    return hoogste;
}

bool RegelHuidig(const VBNRegel &regel, const QDate &vandaag)
{
    // An open-ended rule passes an empty QDateTime as its end, not a date far ahead.
    return GeldigOpDatum(regel.ingang.startOfDay(), regel.verval.isValid() ? regel.verval.startOfDay() : QDateTime(), vandaag);
}

QString RegelHint(const VBNRegel &regel, const QDate &vandaag)
{
    if (RegelHuidig(regel, vandaag)) {
        // An expiry 364 days ahead still gives the line, one 365 days ahead does not.
        if (regel.verval.isValid() && vandaag.daysTo(regel.verval) < 365)
            return QStringLiteral("Het huidige voorschrift vervalt op ") + datum(regel.verval) + QStringLiteral("  \n");
        return {};
    }
    // Other kinds have no wording, so the default cases of nietHuidigTekst serve kind 3 alone.
    if (regel.voorschrift < 1 || regel.voorschrift > 3)
        return {};
    return regel.kenmerktype + nietHuidigTekst(regel, vandaag) + QStringLiteral("  \n");
}

void RegelsToepassen(Sorteerkoderijen &rijen, const QList<VBNRegel> &regels, const QDate &vandaag)
{
    for (const VBNRegel &regel : regels) {
        // Fetched anew for each rule, because rij() may append a row and invalidate the previous
        // reference.
        TSorteerkode &rij = rijen.rij(regel.positie);
        if (RegelHuidig(regel, vandaag)) {
            // With two current rules for one position the later in the list wins, so the order of
            // `regels` matters. Hint lines do not replace each other but pile up.
            rij.voorgeschreven = regel.kenmerktype;
            rij.voorschrift = regel.voorschrift;
            rij.leeg = false;
        }
        const QString hint = RegelHint(regel, vandaag);
        if (!hint.isEmpty()) {
            rij.hint += hint;
            rij.geel = true;
        }
    }
}

void Vergelijk(TSorteerkode &rij)
{
    // Two empty texts are equal and thus OK. An empty entry against a prescribed type differs and
    // gets the message of its kind.
    rij.ok = rij.ingevuld == rij.voorgeschreven;
    if (rij.ok) {
        rij.melding = QStringLiteral("OK");
        return;
    }
    const QString pos = QString::number(rij.positie);
    // Must come before the switch: a row without a rule has kind 0 and would otherwise get the
    // "toegestaan" message with no type in it.
    if (rij.voorgeschreven.isEmpty() && !rij.ingevuld.isEmpty()) {
        rij.melding = QStringLiteral("Sorteerkode (%1) %2 komt niet voor in de VBN data (noch \"advies\", noch \"toegestaan\") ").arg(pos, rij.ingevuld);
        return;
    }
    switch (rij.voorschrift) {
    case 1:
        rij.melding = QStringLiteral("Afwijkende sorteerkode (%1): %2 moet %3 zijn volgens VBN data , VERPLICHT").arg(pos, rij.ingevuld, rij.voorgeschreven);
        break;
    case 2:
        rij.melding = QStringLiteral("Afwijkende van advies sorteerkode (%1): %2 ingevuld, maar %3 wordt geadviseerd volgens VBN data")
                          .arg(pos, rij.ingevuld, rij.voorgeschreven);
        break;
    default:
        rij.melding = QStringLiteral("Afwijkende sorteerkode (%1): %2 ingevuld, maar %3 wordt toegestaan volgens VBN data")
                          .arg(pos, rij.ingevuld, rij.voorgeschreven);
        break;
    }
}

QString Meldingen(Sorteerkoderijen &rijen)
{
    QString tekst;
    // Writes `ok` and `melding` into the rows as well, so a change of `ingevuld` afterwards leaves
    // both outdated until the next call.
    for (TSorteerkode &rij : rijen.rijen()) {
        Vergelijk(rij);
        if (!rij.ok)
            tekst += rij.melding + QLatin1Char('\n');
    }
    return tekst.trimmed();
}

QString VoorschriftTekst(int voorschrift)
{
    switch (voorschrift) {
    case 1: return QStringLiteral(" Verplicht");
    case 2: return QStringLiteral(" Advies");
    case 3: return QStringLiteral(" Toegestaan");
    default: return {};
    }
}

LabelKleur RijKleur(const TSorteerkode &rij)
{
    if (rij.ingevuld != rij.voorgeschreven) {
        switch (rij.voorschrift) {
        case 1: return LabelKleur::Rood;
        case 2: return LabelKleur::Blauw;
        default: return LabelKleur::Zwart;
        }
    }
    // Green needs a mandatory kind that matches; a matching advice stays black here, though its
    // cell in the product list turns green.
    return rij.voorschrift == 1 ? LabelKleur::Groen : LabelKleur::Zwart;
}

CelKleur SorteerkodeCelKleur(int voorschrift, const QString &vbnKenmerk, const QString &ingevuld)
{
    const bool wijktAf = vbnKenmerk != ingevuld;
    if (voorschrift == 1 && wijktAf)
        return CelKleur::WitOpRood;
    // For advised type A: an empty cell is yellow, B is red, and A falls through to green below.
    if (voorschrift == 2 && wijktAf)
        return ingevuld.isEmpty() ? CelKleur::ZwartOpGeel : CelKleur::WitOpRood;
    // Green says "entered and advised": an empty cell has nothing to approve.
    if (voorschrift == 2 && !ingevuld.trimmed().isEmpty())
        return CelKleur::WitOpGroen;
    return CelKleur::Eigen;
}

CelKleur OverigeCelKleur(const QList<std::pair<int, QString>> &posities, const QString &overige)
{
    QStringList kodes;
    // "S50=A ; S62=R" yields the codes S50 and S62; the values after "=" play no part in the
    // colour.
    for (const QString &paar : overige.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        kodes << paar.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
    for (const auto &[voorschrift, kenmerk] : posities) {
        if (voorschrift == 1 && !kenmerk.trimmed().isEmpty() && !kodes.contains(kenmerk.trimmed().toUpper()))
            return CelKleur::WitOpRood;
    }
    return CelKleur::Eigen;
}

CelKleur ProductlijstCelKleur(const platform::Dataset &lijst, int rij, const QString &veld)
{
    // Trimming here matters because SorteerkodeCelKleur compares exactly: trailing blanks in a
    // column would count as a deviation.
    const auto tekst = [&](const QString &kolom) { return lijst.valueAt(rij, lijst.fieldByName(kolom).index()).toString().trimmed(); };
    if (veld.startsWith(QLatin1String("SORTEERKD"))) {
        // The last character of the column name selects the VBN columns: SORTEERKD3 is held
        // against VBN_SOORT_SK3 and VBN_SK3.
        const QString n = veld.right(1);
        return SorteerkodeCelKleur(tekst(QStringLiteral("VBN_SOORT_SK") + n).toInt(), tekst(QStringLiteral("VBN_SK") + n), tekst(veld));
    }
    if (veld == QLatin1String("OVERIGESORTEERKODEN"))
        return OverigeCelKleur({{tekst(QStringLiteral("VBN_SOORT_SK5")).toInt(), tekst(QStringLiteral("VBN_SK5"))},
                                {tekst(QStringLiteral("VBN_SOORT_SK6")).toInt(), tekst(QStringLiteral("VBN_SK6"))}},
                               tekst(veld));
    return CelKleur::Eigen;
}

} // namespace masterdata
