// The letter-number service's request and reply as text: reading replies of
// several kinds, expanding a series, escaping the request, and the copy flags.
#include "deliverynotes/letternumbers/briefnummerantwoord.h"
#include "deliverynotes/letternumbers/briefnummerbeheer.h"
#include "deliverynotes/printing/fha4kopieen.h"

#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

QString reeksXml(const QString &reeks, const QString &einddatum)
{
    return QStringLiteral("<Briefnummers><Reeks>%1</Reeks><Einddatum>%2</Einddatum></Briefnummers>").arg(reeks, einddatum);
}

QString envelop(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>%1"
                          "</soap:Body></soap:Envelope>")
        .arg(body);
}

QString resultaat(const QString &inhoud)
{
    return envelop(QStringLiteral("<FHOpvragenBriefnrsResponse xmlns=\"http://tempuri.org/\"><FHOpvragenBriefnrsResult>%1"
                                  "</FHOpvragenBriefnrsResult></FHOpvragenBriefnrsResponse>")
                       .arg(inhoud));
}

// The fault string is the same for each fault; code and message travel in the detail element. An
// empty detail therefore makes the case of a fault string that does not count as a fault.
QString fout(const QString &detail)
{
    return envelop(QStringLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Server was unable to process "
                                  "request</faultstring><detail>%1</detail></soap:Fault>")
                       .arg(detail));
}

// Series R01 to R12 with end dates 1 to 12 January 2027. The padding to two digits keeps each date
// eight characters long: 3 gives R03 and 20270103.
QString twaalfReeksen()
{
    QString inhoud;
    for (int i = 1; i <= 12; ++i)
        inhoud += reeksXml(QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("202701%1").arg(i, 2, 10, QLatin1Char('0')));
    return resultaat(inhoud);
}

struct AntwoordGeval {
    const char *naam;
    QString antwoord;
    bool fout;
    QString melding;
    QString kode;
    QStringList reeksen;
    QList<QDate> einddata;
};

} // namespace

TEST(BriefnummerAntwoord, ReadsEverySeriesWithItsOwnEndDateAndTellsFaults)
{
    QStringList twaalf;
    QList<QDate> twaalfData;
    for (int i = 1; i <= 12; ++i) {
        twaalf << QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        twaalfData << QDate(2027, 1, i);
    }
    const QString tweeReeksen = reeksXml(QStringLiteral("ABCDEFGHJ"), QStringLiteral("20270131"))
        + reeksXml(QStringLiteral("KLMNPQRST"), QStringLiteral("20270315"));
    // Escaped replies have to be parsed twice, as the series arrive as text inside the result. A
    // bad date costs only the date: 2027-1-1 gives an invalid QDate, while series X is kept. The
    // cut-off case ends just behind the second opening Reeks tag, so the first series is complete
    // and the second has no text and is dropped. A detail without a code is no fault, and an empty
    // or unreadable reply gives neither series nor fault.
    const QList<AntwoordGeval> gevallen{
        {"two series as child elements", resultaat(QStringLiteral("<Data>") + tweeReeksen + QStringLiteral("</Data>")), false, {}, {},
         {QStringLiteral("ABCDEFGHJ"), QStringLiteral("KLMNPQRST")}, {QDate(2027, 1, 31), QDate(2027, 3, 15)}},
        {"two series as escaped XML text", resultaat(tweeReeksen.toHtmlEscaped()), false, {}, {},
         {QStringLiteral("ABCDEFGHJ"), QStringLiteral("KLMNPQRST")}, {QDate(2027, 1, 31), QDate(2027, 3, 15)}},
        {"escaped XML with a declaration of its own",
         resultaat((QStringLiteral("<?xml version=\"1.0\"?>") + tweeReeksen).toHtmlEscaped()), false, {}, {},
         {QStringLiteral("ABCDEFGHJ"), QStringLiteral("KLMNPQRST")}, {QDate(2027, 1, 31), QDate(2027, 3, 15)}},
        {"twelve series, all read", twaalfReeksen(), false, {}, {}, twaalf, twaalfData},
        {"an end date that is no date", resultaat(reeksXml(QStringLiteral("X"), QStringLiteral("2027-1-1"))), false, {}, {},
         {QStringLiteral("X")}, {QDate()}},
        {"fault with code and message",
         fout(QStringLiteral("<Code>E12</Code><Message>Toegangscode onjuist</Message>")), true,
         QStringLiteral("Toegangscode onjuist"), QStringLiteral("E12"), {}, {}},
        {"fault without message", fout(QStringLiteral("<Code>E7</Code>")), true, {}, QStringLiteral("E7"), {}, {}},
        {"faultstring without code is no fault", fout({}), false, {}, {}, {}, {}},
        {"empty reply", QString(), false, {}, {}, {}, {}},
        {"no XML at all", QStringLiteral("Service Unavailable"), false, {}, {}, {}, {}},
        {"cut off after the first series",
         resultaat(tweeReeksen).left(resultaat(tweeReeksen).indexOf(QStringLiteral("KLMN"))), false, {}, {},
         {QStringLiteral("ABCDEFGHJ")}, {QDate(2027, 1, 31)}},
    };
    for (const AntwoordGeval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const BriefnummerAntwoord a = LeesBriefnummerAntwoord(geval.antwoord);
        EXPECT_EQ(a.fout, geval.fout);
        EXPECT_EQ(a.foutMelding, geval.melding);
        EXPECT_EQ(a.foutKode, geval.kode);
        QStringList reeksen;
        QList<QDate> einddata;
        for (const BriefnummerReeks &r : a.reeksen) {
            reeksen << r.reeks;
            einddata << r.einddatum;
        }
        // Both lists are compared whole, so a missing, extra or swapped series fails as well as a
        // wrong date; two invalid dates compare as equal.
        EXPECT_EQ(reeksen, geval.reeksen);
        EXPECT_EQ(einddata, geval.einddata);
    }
}

TEST(BriefnummerAntwoord, ASeriesGives759NumbersDigitOrLetterThenLetter)
{
    // 33 times 23 is 759: the first added character is one of ten digits or 23 letters, the second
    // one of the 23 letters, where I, O and U are left out. The second runs fastest, so index 22
    // ends at 0Z and index 23 starts at 1A.
    const QStringList nummers = BreidReeksUit(QStringLiteral("ABCDEFGHJ"));
    ASSERT_EQ(nummers.size(), 759);
    EXPECT_EQ(nummers[0], QStringLiteral("ABCDEFGHJ0A"));
    EXPECT_EQ(nummers[1], QStringLiteral("ABCDEFGHJ0B"));
    EXPECT_EQ(nummers[22], QStringLiteral("ABCDEFGHJ0Z"));
    EXPECT_EQ(nummers[23], QStringLiteral("ABCDEFGHJ1A"));
    EXPECT_EQ(nummers.last(), QStringLiteral("ABCDEFGHJZZ"));
    EXPECT_EQ(QSet<QString>(nummers.begin(), nummers.end()).size(), 759);
    for (const QString &n : nummers) {
        EXPECT_FALSE(n.right(2).contains(u'I') || n.right(2).contains(u'O') || n.right(2).contains(u'U')) << n.toStdString();
        EXPECT_FALSE(n.back().isDigit()) << n.toStdString();
    }
}

TEST(BriefnummerAntwoord, TheRequestCarriesEveryValueEscaped)
{
    // Holds the characters that XML reserves and a closing tag of its own element. Unescaped it
    // would break the request or add an element, which the error check or the list of keys below
    // would show.
    const QString code = QStringLiteral("a<b>&\"c'</Toegangscode><x>");
    const QByteArray verzoek = MaakBriefnummerVerzoek(QStringLiteral("http://tempuri.org/"), 12345, QStringLiteral("QUB"), code);
    QXmlStreamReader r(verzoek);
    QMap<QString, QString> waarden;
    QString operatieNamespace;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The operation is a wrapper, so only its namespace is kept. readElementText is called on
        // the value elements alone, because it reports an error when it meets a child element.
        if (r.name() == QLatin1String("FHOpvragenBriefnrs"))
            operatieNamespace = r.namespaceUri().toString();
        else if (r.name() != QLatin1String("Envelope") && r.name() != QLatin1String("Body"))
            waarden[r.name().toString()] = r.readElementText();
    }
    // atEnd is also true after an error, so the loop may have stopped halfway; this check tells
    // the difference.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(operatieNamespace, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(waarden.keys(), (QStringList{QStringLiteral("Aanvoerdernr"), QStringLiteral("Softwarecode"), QStringLiteral("Toegangscode")}));
    EXPECT_EQ(waarden[QStringLiteral("Aanvoerdernr")], QStringLiteral("12345"));
    EXPECT_EQ(waarden[QStringLiteral("Softwarecode")], QStringLiteral("QUB"));
    EXPECT_EQ(waarden[QStringLiteral("Toegangscode")], code);

    // One slash separates namespace and operation: it is added to urn:fh and not doubled when the
    // namespace already ends in one.
    EXPECT_EQ(BriefnummerSoapActie(QStringLiteral("http://tempuri.org/"), FHBriefnrsOperatie),
              QStringLiteral("http://tempuri.org/FHOpvragenBriefnrs"));
    EXPECT_EQ(BriefnummerSoapActie(QStringLiteral("urn:fh"), FHBriefnrsOperatie), QStringLiteral("urn:fh/FHOpvragenBriefnrs"));
}

TEST(BriefnummerAntwoord, CopyFlagsReadPaddedAndWriteFourteenCharacters)
{
    struct Geval {
        // Two characters for each of the seven places, first klok and then bb. The third case
        // starts with the pairs NJ and JN, which gives klok N, J and bb J, N. What is missing
        // counts as N, so JN sets only the first klok and is written back as fourteen characters.
        QString opgeslagen;
        QString klok; // "J"/"N" per situation
        QString bb;
        QString terug;
    };
    const QList<Geval> gevallen{
        {QStringLiteral("JN"), QStringLiteral("JNNNNNN"), QStringLiteral("NNNNNNN"), QStringLiteral("JNNNNNNNNNNNNN")},
        {QString(), QStringLiteral("NNNNNNN"), QStringLiteral("NNNNNNN"), QStringLiteral("NNNNNNNNNNNNNN")},
        {QStringLiteral("NJJNNNNNNNNNJJ"), QStringLiteral("NJNNNNJ"), QStringLiteral("JNNNNNJ"), QStringLiteral("NJJNNNNNNNNNJJ")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.opgeslagen.toStdString());
        const QList<FHA4Kopie> kopieen = LeesFHA4Kopieen(g.opgeslagen);
        ASSERT_EQ(kopieen.size(), 7);
        QString klok;
        QString bb;
        for (const FHA4Kopie &k : kopieen) {
            klok += k.klok ? u'J' : u'N';
            bb += k.bb ? u'J' : u'N';
        }
        EXPECT_EQ(klok, g.klok);
        EXPECT_EQ(bb, g.bb);
        EXPECT_EQ(MaakFHA4Kopieen(kopieen), g.terug);
    }
    // The stored text holds no names, only positions, so the order of the places is part of its
    // meaning: another order would attach saved flags to the wrong place.
    const QList<FHA4Kopie> kopieen = LeesFHA4Kopieen({});
    EXPECT_EQ(kopieen.first().vestiging, QStringLiteral("Bleiswijk"));
    EXPECT_EQ(kopieen[5].vestiging, QStringLiteral("Rhein-Maas"));
    EXPECT_EQ(kopieen.last().vestiging, QStringLiteral("Overige"));
}

TEST(BriefnummerAntwoord, EndDateColours)
{
    // Today is passed in, so the outcome does not depend on the clock. The pairs sit on both sides
    // of each limit: expired up to yesterday, red from today to day 30, orange from day 31 to day
    // 60, no colour later or without a date.
    const QDate vandaag(2026, 12, 14);
    const QList<std::pair<QDate, BriefnummerKleur>> gevallen{
        {vandaag.addDays(-1), BriefnummerKleur::Verlopen}, {vandaag, BriefnummerKleur::Rood},
        {vandaag.addDays(30), BriefnummerKleur::Rood},     {vandaag.addDays(31), BriefnummerKleur::Oranje},
        {vandaag.addDays(60), BriefnummerKleur::Oranje},   {vandaag.addDays(61), BriefnummerKleur::Geen},
        {QDate(), BriefnummerKleur::Geen},
    };
    for (const auto &[datum, kleur] : gevallen)
        EXPECT_EQ(KleurVanEinddatum(datum, vandaag), kleur) << datum.toString(Qt::ISODate).toStdString();
}
