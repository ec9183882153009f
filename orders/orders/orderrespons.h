#pragma once
// The order response (ORDRSP D:02A, association code DF0320) as text: the
// segments of one interchange composed from the answered lines of an order,
// and the rules that go with it (number and date formats, which
// differences from the order as received count as an amendment). Plain
// functions without a database, so that each rule is tested on its own.
#include "messaging/reading/orderbericht.h"
#include "orders/orders/ordertekst.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace orders {

// Exactly three decimals, "." as separator, no thousands separator: 1.5 -> "1.500".
QString FormatQuantity3(double getal);

// Formats with the patterns of the interchange: "yymmdd:HHMM" (UNB) and
// "yyyymmddhhMM" (qualifier 203); in both the capital MM and lower mm of
// the patterns follow the sense of the slot (month in the date, minutes
// after the hours).
QString FormatDateTimeAs(const QString &patroon, const QDateTime &moment);

// The 29 ORDERS_ITEMS columns whose change counts as an amendment (exact,
// case-sensitive names).
bool IsTrackedOrderField(const QString &kolom);

// Sets `gewijzigd` when the difference between the line's value of `kolom`
// and the received value counts as an amendment; never clears it.
void DetectFieldChange(bool &gewijzigd, const QString &kolom, const QVariant &huidig, const QVariant &ontvangen);

// The interchange reference: the response number padded to 10 digits.
QString ResponsReferentie(int responsnummer);

// Where the grower picks the delivery date of a line that has none: every
// refusal of such a line says it.
QString LeverdatumKiezenTekst();

// What one line of a response carries, read per line (see orderresponsgegevens.h).
// Article numbers, parties (with their references and contacts) and
// conditions are the order reader's own types: the stored rows hold what
// the reader read. The line itself stays a type of its own: the reader's
// line is the message as it came (features as paired lists, packing data
// to be worked out), this one the stored line with its answer.
struct ResponsKenmerk {
    QString kenmerk;
    QString waarde;
};

struct ResponsDocument {
    QString document;
    int response = 0;
};

struct ResponsRegel {
    int item = 0;
    std::optional<int> respStatus; // empty: NULL
    bool verstuurd = false;        // RESPONSE_VERSTUURD 'J'
    int vorigResponsnummer = 0;    // RESPONSENUMMER before this response (0 when none)
    QString glnAfzender;           // GLN_COMPANYCODE_SENDER
    int productcode = 0;
    QString omschrijving;
    int aantalBesteld = 0;
    QString aantalBesteldEenheid;
    QDateTime leverdatum;          // invalid: none
    QString tekst;
    QString tekst2;
    QString betaling;
    double prijs = 0;
    QString prijsSpecificatie;
    QString koers;
    double verkoopprijs = 0;
    int fustcode = 0;
    int fustinhoud = 0;
    int fustinhoudEenheid = 0;
    int transportmiddel = 0;
    int tmAantal = 0;
    int aantalTableaus = 0;
    QString labelWaarde;
    QString labelType;
    int maxKarren = 0;
    QString maxKarrenEenheid;
    std::vector<messaging::TArtikelnummer> artikelnummers;
    std::vector<ResponsKenmerk> kenmerken;
    std::vector<messaging::TNAD> partijen; // NAD_TYPE trimmed
    std::vector<messaging::TVoorwaarde> voorwaarden;
    // The line's own documents (with a known description only).
    std::vector<ResponsDocument> documenten;

    // Answered (RESP_STATUS neither NULL nor 0) and not sent.
    bool gaatMee() const { return respStatus.has_value() && *respStatus != 0 && !verstuurd; }
    // Going out with a promise of delivery, which needs a date; a cancelled line needs none.
    bool moetLeverdatumHebben() const { return gaatMee() && *respStatus != RespGeannuleerd; }
};

struct ResponsOrder {
    int ordernummer = 0;
    int documentVnr = 0;
    std::vector<ResponsRegel> regels; // in ITEM order
};

// The grower as seller, from the general settings.
struct ResponsKweker {
    QString gln; // EAN
    QString naam;
    QString telefoon;
    QString fax;
};

struct ResponsTekst {
    QStringList segmenten;       // without line ends, each ending in '
    std::vector<int> items;      // the ITEMs written, in order
    // "Er ontbreekt een verplicht NAD-blok: ..." per line that lacks BY or DP.
    QStringList ontbrekendeNAD;
};

// The interchange of every line that goes along (gaatMee), in ITEM order and
// numbered by position among all lines; the trailer also when none does.
ResponsTekst MaakOrderRespons(const ResponsOrder &order, const ResponsKweker &kweker, const QString &referentie,
                              const QDateTime &nu);

// The party code of a line for a party type: its code when that is 13
// digits, else the trimmed first contact's GLN, else empty.
QString PartijCode(const ResponsRegel &regel, const QString &nadType);

} // namespace orders
