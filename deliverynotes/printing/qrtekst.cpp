// Building the QR payload from a letter's values.
#include "deliverynotes/printing/qrtekst.h"

#include "core/helpers/tekst.h"

#include <cmath>

namespace deliverynotes {

namespace {

// Gathers pairs into one text and counts them. It sets no limit itself: SorteerkodeGroepen watches
// paren() and takes the text with neem().
class Groep {
public:
    // A pair of a code and a value: digits are padded with zeros to three and
    // go at the end; a value of one or two other characters is padded with
    // blanks and goes at the front; a pair not of 3 + 3 characters is refused.
    void voegToe(const QString &ruweCode, const QString &ruweWaarde, const SorteerkodeMelder &melder)
    {
        // A blank value means there is no pair, so it returns before the length check and the
        // melder stays silent for unfilled codes.
        if (ruweWaarde.trimmed().isEmpty())
            return;
        const QString code = ruweCode.trimmed();
        QString waarde = ruweWaarde;
        bool vooraan = false;
        if (core::IsNumeriek(waarde.trimmed())) {
            waarde = core::StrNullen(waarde.trimmed(), 3);
        } else if (waarde.size() <= 2) {
            waarde = core::StrSpaties(waarde, 3);
            vooraan = true;
        }
        // A non-numeric value of four or more characters reaches this point unchanged and is
        // refused; text and count stay as they were. One of exactly three passes and goes at the
        // end.
        if (code.size() != 3 || waarde.size() != 3) {
            if (melder)
                melder(code, waarde);
            return;
        }
        // Each short text value goes before everything gathered so far, so K01=A followed by K02=B
        // puts the K02 pair first.
        m_tekst = vooraan ? code + waarde + m_tekst : m_tekst + code + waarde;
        ++m_paren;
    }
    // Takes a ready-made pair without any check; it still counts towards the five of a group.
    void voegLetterlijkToe(const QString &paar)
    {
        m_tekst += paar;
        ++m_paren;
    }
    int paren() const { return m_paren; }
    // Hands over the text and resets the count with it, so the same object can start the next
    // group.
    QString neem()
    {
        const QString t = m_tekst;
        m_tekst.clear();
        m_paren = 0;
        return t;
    }
    bool leeg() const { return m_tekst.isEmpty(); }

private:
    QString m_tekst;
    int m_paren = 0;
};

class Elementen {
public:
    void voegToe(int id, const QString &waarde)
    {
        if (!waarde.trimmed().isEmpty())
            m_lijst << QString::number(id) + waarde;
    }
    QString tekst() const { return m_lijst.join(QR_GS); }

private:
    QStringList m_lijst;
};

} // namespace

// The first rounding matters near a half: a product that binary error left just under it becomes
// the exact half, and then the even neighbour decides: 12.5 gives 12, 13.5 gives 14.
qint64 PrijsInDuizendsten(double prijs)
{
    // First to a millionth, so that a binary fraction such as 1.15 * 1000 =
    // 1149.9999999999998 counts as the 1150 it stands for.
    const double duizendsten = std::round(prijs * 1000.0 * 1e6) / 1e6;
    return static_cast<qint64>(std::nearbyint(duizendsten)); // default rounding: half to even
}

QString KwaliteitPaar(const QString &kwaliteit)
{
    // A longer code is cut to three characters: ABCD gives S98ABC.
    return QStringLiteral("S98") + kwaliteit.trimmed().leftJustified(3, QLatin1Char(' '), true);
}

QStringList SorteerkodeGroepen(const QRPartij &partij, const SorteerkodeMelder &melder)
{
    QStringList groepen;
    Groep eerste;
    eerste.voegToe(QStringLiteral("K01"), partij.kk1, melder);
    eerste.voegToe(QStringLiteral("K02"), partij.kk2, melder);
    eerste.voegToe(QStringLiteral("P01"), partij.pos1, melder);
    eerste.voegToe(QStringLiteral("P02"), partij.pos2, melder);
    eerste.voegToe(QStringLiteral("P03"), partij.pos3, melder);
    if (!eerste.leeg())
        groepen << eerste.neem();

    Groep groep;
    // The quality pair uses one of the five places: with six valid sort codes the first group
    // holds it and four codes, the second the other two.
    if (!partij.kwaliteitPaar.isEmpty())
        groep.voegLetterlijkToe(partij.kwaliteitPaar);
    for (const auto &[code, waarde] : partij.sorteerkoden) {
        groep.voegToe(code, waarde, melder);
        if (groep.paren() == 5)
            groepen << groep.neem();
    }
    // After exactly five pairs the group was already taken, so no empty group follows.
    if (!groep.leeg())
        groepen << groep.neem();
    return groepen;
}

QString MaakQRTekstUit(const QRBrief &brief, const SorteerkodeMelder &melder)
{
    Elementen e;
    e.voegToe(253, brief.plantion ? QStringLiteral("8713782589916001") : QStringLiteral("8713783855386001"));
    e.voegToe(901, QStringLiteral("002"));
    e.voegToe(902, QStringLiteral("001"));
    e.voegToe(910, brief.barcode);
    e.voegToe(903, brief.berichttype);
    e.voegToe(919, brief.kwekernummer);
    e.voegToe(410, brief.locatieQR);
    e.voegToe(911, QString::number(brief.positie));
    e.voegToe(912, brief.referentie);
    e.voegToe(913, brief.monsterbrief);
    if (brief.fustVerrekening > 0)
        e.voegToe(921, QString::number(brief.fustVerrekening));
    e.voegToe(916, brief.opstelblok);
    // An invalid date gives an empty text, so element 12 then drops out; 5 March 2024 becomes
    // 12240305.
    e.voegToe(12, brief.veildatum.toString(QStringLiteral("yyMMdd")));
    e.voegToe(922, QString::number(brief.transportcode));
    // The optional separates "not given" from zero: a count of 0 is still written, as 9230.
    if (brief.platen)
        e.voegToe(923, QString::number(*brief.platen));
    if (brief.karren)
        e.voegToe(924, QString::number(*brief.karren));
    for (const QRPartij &p : brief.partijen) {
        e.voegToe(10, p.volgletter);
        e.voegToe(240, p.productcode);
        e.voegToe(925, p.fustCode);
        e.voegToe(30, p.fustInhoud);
        e.voegToe(37, p.aantalFusten);
        if (p.prijsDoordraai > 0)
            e.voegToe(941, QString::number(PrijsInDuizendsten(p.prijsDoordraai)));
        if (p.prijsVoorverkoop > 0)
            e.voegToe(943, QString::number(PrijsInDuizendsten(p.prijsVoorverkoop)));
        e.voegToe(251, p.servicecode);
        // A code over the limit is left out here without a message; partijVan warns when it reads
        // the lot.
        if (p.fotocode.size() <= MaxQRFotocodeLengte)
            e.voegToe(918, p.fotocode);
        e.voegToe(917, p.plantenpaspoort);
        for (const QString &groep : SorteerkodeGroepen(p, melder))
            e.voegToe(93, groep);
    }
    return e.tekst();
}

} // namespace deliverynotes
