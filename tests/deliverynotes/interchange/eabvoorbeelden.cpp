// The delivery notes of the EAB golden interchanges.
#include "tests/deliverynotes/interchange/eabvoorbeelden.h"

using deliverynotes::EabKar;
using deliverynotes::EabNotitie;
using deliverynotes::EabPartij;

namespace eabtest {

// `barcode` is the letter the trolley belongs to, so several trolleys may carry the same one.
// Callers that leave out `fusten` get "20" from the default in the header, not the "12" of the
// basic note.
EabKar kar(int nummer, const QString &soort, const QString &barcode, const QString &fusten)
{
    EabKar k;
    k.nummer = nummer;
    k.soort = soort;
    k.barcode = barcode;
    k.aantalFusten = fusten;
    // Fixed for each trolley made here; the plate total of a note is set separately and does not
    // follow from this.
    k.aantalPlaten = 4;
    return k;
}

// Fills a complete lot with fixed product, packaging and sort values, so that a case only has to
// overwrite what it is about. A change to these values reaches the lots of all golden cases.
EabPartij partij(int nummer, const QString &volgletter, const QString &barcodeInGrid)
{
    EabPartij p;
    p.nummer = nummer;
    p.volgletter = volgletter;
    p.barcodeInGrid = barcodeInGrid;
    p.productcode = QStringLiteral("4520");
    p.fustCode = QStringLiteral("575");
    p.fustInhoud = QStringLiteral("10");
    p.fustAantal = QStringLiteral("12");
    // `sk` and `skWaarde` run in parallel: the value at an index belongs to the code at that
    // index, here S20 with 60 and L11 with 5.
    p.sk[0] = QStringLiteral("S20");
    p.skWaarde[0] = QStringLiteral("60");
    p.sk[1] = QStringLiteral("L11");
    p.skWaarde[1] = QStringLiteral("5");
    // Code and value pairs, one numeric and one of letters. The database test shows the difference
    // in form: a stored S05 value of 7 comes out as 007.
    p.sorteerkoden = {{QStringLiteral("S05"), QStringLiteral("7")}, {QStringLiteral("S62"), QStringLiteral("NL")}};
    return p;
}

// Starting point of each golden note, directly or through `aalsmeerMonsterkar`. A builder
// overwrites only what differs, so a new default here also changes the input of the cases that do
// not set that field themselves.
EabNotitie basisNotitie()
{
    EabNotitie n;
    n.nummer = 41;
    n.kwekernummer = QStringLiteral("12345");
    n.soort = QStringLiteral("9");
    n.berichttype = QStringLiteral("102");
    n.eindvestiging = QStringLiteral("2");
    n.aanvoertype = QStringLiteral("1");
    n.iedereKarEenBrief = QStringLiteral("J");
    // One letter covers the single trolley, so the first and last barcode are equal, and the
    // trolley and lot below carry the same AB1231. Builders that renumber have to set these places
    // separately.
    n.eersteBarcode = QStringLiteral("AB1231");
    n.laatsteBarcode = QStringLiteral("AB1231");
    n.transportmiddel = 1;
    n.aantalKarren = 1;
    n.aantalPlaten = 4;
    n.aantalPartijen = 1;
    n.fustentotaal = QStringLiteral("12");
    n.brievenOpKar = 1;
    // Auction one day after delivery. The dates are constants, as is the moment in `opties`,
    // because output compared byte for byte may not depend on the clock.
    n.veildatum = QDateTime(QDate(2025, 1, 14), QTime(0, 0));
    n.aanvoerdatum = QDateTime(QDate(2025, 1, 13), QTime(6, 45));
    n.karren = {kar(1, QStringLiteral("E"), QStringLiteral("AB1231"), QStringLiteral("12"))};
    n.partijen = {partij(1, QStringLiteral("A"), QStringLiteral("AB1231"))};
    n.beeldbankEan = QStringLiteral("8712345000001");
    return n;
}

deliverynotes::EabOpties opties(std::shared_ptr<int> teller, bool a4)
{
    // The lambda holds its own share of `teller`, so the counter lives as long as the options do,
    // and options made with the same pointer continue one series. It counts up before returning: a
    // counter at 0 gives 1, then 2. The pointer may not be null once the counter is called.
    return {a4, QDateTime(QDate(2025, 1, 13), QTime(9, 30)), QStringLiteral("QXP200"), [teller] { return ++*teller; }};
}

namespace {

// FloraHolland clock note, three trolleys, two lots, one letter for all trolleys.
EabNotitie fhDrieKarrenEenBrief()
{
    EabNotitie n = basisNotitie();
    n.iedereKarEenBrief = QStringLiteral("N");
    n.brievenOpKar = 2;
    n.aantalKarren = 3;
    n.aantalPartijen = 2;
    n.zelfkeur = QStringLiteral("J");
    n.opstelblok = QStringLiteral("12 ");
    n.laatsteBarcode = QStringLiteral("AB1232");
    // All three trolleys name the first letter; the second letter, AB1232, is reached only through
    // lot B and `laatsteBarcode`.
    n.karren = {kar(1, QStringLiteral("D"), QStringLiteral("AB1231")), kar(2, QStringLiteral("D"), QStringLiteral("AB1231")),
                kar(3, QStringLiteral("D"), QStringLiteral("AB1231"))};
    EabPartij a = partij(1, QStringLiteral("A"), QStringLiteral("AB1231"));
    a.kk1 = QStringLiteral("1");
    a.pos[0] = QStringLiteral("007");
    a.infocode = QStringLiteral(" 42");
    a.prijsKlokVoorverkoop = 0.345;
    a.beeldcodes = {QStringLiteral("0000000000001")};
    // Holds the four EDIFACT service characters: the apostrophe ends a segment, + and : separate
    // elements and components, and ? releases the character after it. As data each needs a ? in
    // front.
    a.koperOrdernummer = QStringLiteral("po'7+8:9?");
    EabPartij b = partij(2, QStringLiteral("B"), QStringLiteral("AB1232"));
    b.eigenProductomschrijving = QStringLiteral("Roze tulp, dubbel");
    n.partijen = {a, b};
    return n;
}

// FloraHolland clock note with a letter per trolley; settled trolleys.
EabNotitie fhIedereKarEenBrief()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("3");
    n.aantalKarren = 2;
    n.verrekeningRelevant = QStringLiteral("J");
    // Each trolley has its own letter, while the lot keeps AB1231 from the basic note.
    // `goldenGevallen` expects AC0011 in the first message, so the PTY barcode has to come from
    // the trolley, not from the lot.
    n.karren = {kar(1, QStringLiteral("E"), QStringLiteral("AC0011"), QStringLiteral("12")),
                kar(2, QStringLiteral("E"), QStringLiteral("AC0012"), QStringLiteral("12"))};
    n.karren[0].teVerrekenen = QStringLiteral("J");
    n.karren[0].teVerrekenenPlaten = 3;
    // Two trolleys of 12 make 24.
    n.partijen[0].fustAantal = QStringLiteral("24");
    return n;
}

// Aalsmeer note with three trolleys and two lots in one message. The lots write their barcodes
// with leading zeros and the trolleys without; the expected PTY barcodes are the short form, so
// 0012345 becomes 12345.
EabNotitie aalsmeerDrieKarren()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("1");
    n.eersteBarcode = QStringLiteral("0012345");
    n.laatsteBarcode = QStringLiteral("0012346");
    n.brievenOpKar = 2;
    n.aantalKarren = 3;
    n.aantalPartijen = 2;
    n.karren = {kar(1, QStringLiteral("D"), QStringLiteral("12345")), kar(2, QStringLiteral("D"), QStringLiteral("12346")),
                kar(3, QStringLiteral("D"), QStringLiteral("12347"))};
    EabPartij a = partij(1, QStringLiteral("A"), QStringLiteral("0012345"));
    a.kwaliteit = QStringLiteral("A1");
    // 12 + 70 + 6 = 88 characters, and the run of X offers no blank at which the text could be
    // broken.
    a.omschrijving2 = QStringLiteral("Extra lang; ") + QString(70, u'X') + QStringLiteral(" einde");
    EabPartij b = partij(2, QStringLiteral("B"), QStringLiteral("0012346"));
    b.kwaliteit = QStringLiteral("A2");
    n.partijen = {a, b};
    return n;
}

// Aalsmeer sample-trolley note: two sample trolleys, three to the clock.
EabNotitie aalsmeerMonsterkar()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("1");
    n.aanvoertype = QStringLiteral("3");
    n.monsterkarVoorKlok = QStringLiteral("J");
    n.eersteBarcode = QStringLiteral("22001");
    n.laatsteBarcode = QStringLiteral("22005");
    n.transportmiddelMonsterkar = 1;
    n.aantalKarren = 5;
    n.verzamelbriefBarcode = QStringLiteral("00777");
    // Upper and lower case both occur: M and m are the two sample trolleys with 2 fusten each, V
    // and v the three for the clock with the default 20. The five trolleys give two messages.
    n.karren = {kar(1, QStringLiteral("M"), QStringLiteral("22001"), QStringLiteral("2")),
                kar(2, QStringLiteral("m"), QStringLiteral("22002"), QStringLiteral("2")),
                kar(3, QStringLiteral("V"), QStringLiteral("22003")), kar(4, QStringLiteral("v"), QStringLiteral("22004")),
                kar(5, QStringLiteral("v"), QStringLiteral("22005"))};
    n.partijen[0].barcodeInGrid = QStringLiteral("22001");
    n.partijen[0].kwaliteit = QStringLiteral("A1");
    return n;
}

// Sample trolleys in front of the clock with Danish containers at Naaldwijk.
EabNotitie naaldwijkDenenveilen()
{
    // Builds on the Aalsmeer note, so `monsterkarVoorKlok`, `verzamelbriefBarcode` and the lot's
    // quality come from there, and changes to that note also reach this case.
    EabNotitie n = aalsmeerMonsterkar();
    n.eindvestiging = QStringLiteral("2");
    n.aanvoertype = QStringLiteral("1");
    n.transportmiddel = 2;
    n.transportmiddelMonsterkar = 0;
    n.eersteBarcode = QStringLiteral("AD0001");
    n.laatsteBarcode = QStringLiteral("AD0005");
    n.monsterbriefBarcode = QStringLiteral("AD0001");
    n.volgpartijBarcode = QStringLiteral("AD0003");
    n.karren = {kar(1, QStringLiteral("M"), QStringLiteral("AD0001"), QStringLiteral("2")),
                kar(2, QStringLiteral("V"), QStringLiteral("AD0003")), kar(3, QStringLiteral("v"), QStringLiteral("AD0004"))};
    // The count does not follow the list: without this line the note would still claim the five
    // trolleys of the Aalsmeer note.
    n.aantalKarren = 3;
    n.partijen[0].barcodeInGrid = QStringLiteral("AD0001");
    return n;
}

// Two trolleys with a letter each, giving two messages. The barcode has five digits here but six
// in the expected PTY: 12345 becomes 012345, the reverse of the Aalsmeer case, where zeros
// disappear.
EabNotitie plantion()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("6");
    n.aanvoertype = QStringLiteral("3");
    n.eersteBarcode = QStringLiteral("12345");
    n.laatsteBarcode = QStringLiteral("12346");
    n.aantalKarren = 2;
    n.karren = {kar(1, QStringLiteral("E"), QStringLiteral("12345")), kar(2, QStringLiteral("E"), QStringLiteral("12346"))};
    n.karren[0].karnummer = 301;
    n.karren[1].karnummer = 302;
    n.partijen[0].barcodeInGrid = QStringLiteral("12345");
    n.partijen[0].kwaliteit = QStringLiteral("A1");
    return n;
}

// One trolley with an RFID and a lot whose quality is the text NVT. The barcode 31001 stands in
// four places that have to agree: first, last, trolley and lot.
EabNotitie ai2()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("25");
    n.eersteBarcode = QStringLiteral("31001");
    n.laatsteBarcode = QStringLiteral("31001");
    n.karren = {kar(1, QStringLiteral("E"), QStringLiteral("31001"), QStringLiteral("12"))};
    n.karren[0].rfid = QStringLiteral("RF0001");
    n.partijen[0].barcodeInGrid = QStringLiteral("31001");
    n.partijen[0].kwaliteit = QStringLiteral("NVT");
    return n;
}

// Take-home note with one letter for all trolleys on settled Danish containers.
EabNotitie thuisgehaald()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("4");
    n.bdo = QStringLiteral("J");
    n.iedereKarEenBrief = QStringLiteral("N");
    n.verrekeningRelevant = QStringLiteral("J");
    n.transportmiddel = 2;
    n.aantalKarren = 2;
    n.aantalPartijen = 2;
    n.aantalPlaten = 6;
    n.fustentotaal = QStringLiteral("30");
    n.eersteBarcode = QStringLiteral("AE0001");
    n.laatsteBarcode = QStringLiteral("AE0002");
    // Both trolleys and both lots share letter AE0001. The expected list therefore names it twice,
    // once for each lot, in a single message.
    n.karren = {kar(1, QStringLiteral("B"), QStringLiteral("AE0001")), kar(2, QStringLiteral("B"), QStringLiteral("AE0001"))};
    n.karren[0].teVerrekenen = QStringLiteral("J");
    n.karren[0].teVerrekenenPlaten = 3;
    n.karren[0].rfid = QStringLiteral("RF0042");
    // The second trolley gets a plate count but no J in `teVerrekenen`, unlike the first, so the
    // two differ in more than their number.
    n.karren[1].teVerrekenenPlaten = 2;
    n.partijen = {partij(1, QStringLiteral("A"), QStringLiteral("AE0001")), partij(2, QStringLiteral("B"), QStringLiteral("AE0001"))};
    return n;
}

// Connect note at Rijnsburg, addressed to the Connect location.
EabNotitie connect()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("3");
    n.berichttype = QStringLiteral("103");
    n.aanvoertype = QStringLiteral("5");
    n.koperNummer = QStringLiteral("8001");
    n.dcAfrekennummer = QStringLiteral("123456");
    n.eanTransporteur = QStringLiteral("8712345000100");
    n.eanAfleverlocatie = QStringLiteral("8714231208631");
    n.afleverlocatieNummer = 3;
    // Filled by position: EAN, street, town, postcode, country. The order has to stay that of the
    // struct's members, since most are strings and a swap would still compile.
    n.afleverlocatie = deliverynotes::EabAfleverlocatie{QStringLiteral("8712345000200"), QStringLiteral("Dorpsstraat 1"),
                                                    QStringLiteral("Rijnsburg"), QStringLiteral("2231 AB"), QStringLiteral("nl")};
    n.eanEindlocatie = QStringLiteral("8712345000300");
    n.incoterm = QStringLiteral("EXW");
    n.locatietype = QStringLiteral("G");
    n.locatie = QStringLiteral("8712345000400");
    n.locatieNadereAanduiding = QStringLiteral("dock 4");
    n.opstelblok = QStringLiteral("55");
    n.partijen[0].prijs = 0.345;
    n.partijen[0].artikelEanBarcode = QStringLiteral("8711111111111");
    n.partijen[0].artikelnrKoper = QStringLiteral("K+1");
    // Accented letters fall outside the UNOA character set and the quotes are segment terminators,
    // so this text tests both conversion and release.
    n.partijen[0].eigenProductomschrijving = QStringLiteral("Crème 'Brûlée'");
    n.partijen[0].fustverrekeningVerkopernummer = QStringLiteral("54321");
    return n;
}

// Differs from the basic note in message type 113, the destination, the barcode 41001 and the
// lot's quality; the rest is inherited.
EabNotitie vvm()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("1");
    n.berichttype = QStringLiteral("113");
    n.eersteBarcode = QStringLiteral("41001");
    n.laatsteBarcode = QStringLiteral("41001");
    n.karren = {kar(1, QStringLiteral("E"), QStringLiteral("41001"), QStringLiteral("12"))};
    n.partijen[0].barcodeInGrid = QStringLiteral("41001");
    n.partijen[0].kwaliteit = QStringLiteral("B1");
    return n;
}

EabNotitie rheinMaas()
{
    EabNotitie n = basisNotitie();
    n.eindvestiging = QStringLiteral("24");
    n.landkode = QStringLiteral("NL");
    n.karren[0].rfid = QStringLiteral("RF0099");
    // Replaces both default sort codes by one whose value mixes a digit and a letter, so it cannot
    // be handled as a number like the 7 of the basic lot.
    n.partijen[0].sorteerkoden = {{QStringLiteral("S05"), QStringLiteral("7A")}};
    return n;
}

} // namespace

// Each row ties a golden file to its note, the number of messages and the PTY barcodes of the
// first message, one for each lot in lot order. The notes are built anew on each call, so a test
// may change its copy.
std::vector<GoldenGeval> goldenGevallen()
{
    return {
        {"fh_klok_drie_karren_een_brief.edi", fhDrieKarrenEenBrief(), 3, {QStringLiteral("AB1231"), QStringLiteral("AB1232")}},
        {"fh_iedere_kar_een_brief.edi", fhIedereKarEenBrief(), 2, {QStringLiteral("AC0011")}},
        {"aalsmeer_drie_karren.edi", aalsmeerDrieKarren(), 1, {QStringLiteral("12345"), QStringLiteral("12346")}},
        {"aalsmeer_monsterkar.edi", aalsmeerMonsterkar(), 2, {QStringLiteral("22001")}},
        {"naaldwijk_monsterkar_deense_containers.edi", naaldwijkDenenveilen(), 3, {QStringLiteral("AD0001")}},
        {"plantion.edi", plantion(), 2, {QStringLiteral("012345")}},
        {"ai2.edi", ai2(), 1, {QStringLiteral("31001")}},
        {"thuisgehaald_een_brief.edi", thuisgehaald(), 1, {QStringLiteral("AE0001"), QStringLiteral("AE0001")}},
        {"connect_rijnsburg.edi", connect(), 1, {QStringLiteral("AB1231")}},
        {"vvm_commercieel.edi", vvm(), 1, {QStringLiteral("41001")}},
        {"rhein_maas.edi", rheinMaas(), 1, {QStringLiteral("AB1231")}},
    };
}

QString goldenPad(const char *bestand)
{
    // The directory macro has to expand to a string literal, because it is joined to the "/" at
    // compile time.
    return QStringLiteral(TULVERMARK_DELIVERYNOTES_GOLDEN "/") + QString::fromLatin1(bestand);
}

// Gives the segments the byte form of a golden file: one Latin-1 byte for each character and CR LF
// after each segment, the last included. An empty list gives an empty array.
QByteArray alsBestand(const QStringList &segmenten)
{
    QByteArray inhoud;
    for (const QString &regel : segmenten)
        inhoud += regel.toLatin1() + "\r\n";
    return inhoud;
}

} // namespace eabtest
