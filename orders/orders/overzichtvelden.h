/*
 * Holds direct pointers to the fields of one dataset, so that code working row by row can reach
 * them without a search by name. Constructing it does all the look-ups: the constructor stores the
 * dataset, after which each member's initializer calls veld(). The pointers are borrowed, so an
 * object of this type must not be used after its dataset or those fields are gone.
 */
#pragma once
#include "platform/dataset/dataset.h"

namespace orders {

// The overview's fields, looked up by name once per open: its calculation
// runs for every row, and some forty look-ups by name cost more than the
// row's own texts.
struct OverzichtVelden {
    explicit OverzichtVelden(platform::Dataset &d)
        : dataset(&d)
    {
    }
    // Takes the address of the dataset's own field, not of a copy, so a value set through the
    // pointer lands in the dataset.
    platform::Field *veld(const char *naam) const { return &dataset->fieldByName(QString::fromLatin1(naam)); }

    // Must stay the first member: members are initialized in the order of declaration, and every
    // initializer below reads this pointer through veld().
    const platform::Dataset *dataset;
    // Read.
    platform::Field *glnAfzender = veld("GLN_COMPANYCODE_SENDER");
    platform::Field *respStatus = veld("RESP_STATUS");
    platform::Field *koperEan = veld("KOPER_EAN");
    platform::Field *contactInfo = veld("CONTACTINFO");
    platform::Field *mailResponse = veld("MAIL_RESPONSE");
    platform::Field *documentId = veld("DOCUMENT_ID");
    // The stored number; documentVnr further down is the calculated field "Document /vnr".
    platform::Field *documentVnrNummer = veld("DOCUMENT_VNR");
    platform::Field *aantalBesteld = veld("AANTAL_BESTELD");
    platform::Field *besteleenheid = veld("AANTAL_BESTELD_EENHEID");
    platform::Field *omschrijving = veld("OMSCHRIJVING");
    platform::Field *productcode = veld("PRODUCTCODE");
    platform::Field *bestandsnaam = veld("BESTANDSNAAM");
    platform::Field *omschrijvingUitgebreid = veld("OMSCHRIJVINGUITGEBREID");
    platform::Field *veilingEan = veld("VEILING_EAN");
    platform::Field *responseVerstuurd = veld("RESPONSE_VERSTUURD");
    platform::Field *tijdstempel = veld("TIJDSTEMPEL");
    platform::Field *aantalTableaus = veld("AANTAL_TABLEAUS");
    platform::Field *tmAantal = veld("TM_AANTAL");
    platform::Field *fustinhoud = veld("FUSTINHOUD");
    platform::Field *eab = veld("EAB");
    // Calculated.
    platform::Field *aanbodsbank = veld("Aanbodsbank");
    platform::Field *koper = veld("Koper");
    platform::Field *deelnemerEmail = veld("Deelnemer_email");
    // The name holds a space and a slash and must match the dataset's field name as written.
    platform::Field *documentVnr = veld("Document /vnr");
    platform::Field *bestelling = veld("Bestelling");
    platform::Field *productomschrijving = veld("Productomschrijving");
    platform::Field *product = veld("Product");
    platform::Field *bestand = veld("bestand");
    platform::Field *calcProductOmschrijving = veld("calcProductOmschrijving");
    platform::Field *afkomstEan = veld("Afkomst_EAN");
    platform::Field *afkomstInfo = veld("Afkomst_info");
    platform::Field *calcStatus = veld("calcStatus");
    platform::Field *statusnummer = veld("Statusnummer");
    platform::Field *calcResponseStatus = veld("calcResponseStatus");
    // Easily confused: respStatus is the stored answer, while this field and calcResponseStatus
    // are two separate calculated ones.
    platform::Field *calcRespStatus = veld("calcResp_Status");
    platform::Field *calcAangemaakt = veld("calcAangemaakt");
    platform::Field *calcBelading = veld("calcBelading");
    platform::Field *calcEAB = veld("calcEAB");
    platform::Field *calcTeLaat = veld("calcTeLaat");
    platform::Field *calcAntwoordenVoor = veld("calcAntwoordenVoor");
};

} // namespace orders
