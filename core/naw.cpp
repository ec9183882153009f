// Choosing between the grower row and the settings row for the grower's name,
// address, record number and GLN.
#include "core/naw.h"

#include "core/dm.h"
#include "core/tekst.h"

namespace core {

namespace {

// Looks up a grower's data either in the grower rows or in the single settings row, depending on
// the MEER_NAW setting. The searches move the cursor of the shared dataset DM->cdsNAW and report
// only whether a row was found; the getters then read their fields from the row under that cursor.
// Nothing may move the cursor between a search and those reads.
QString veld(platform::Dataset *ds, const char *naam)
{
    return ds->fieldByName(QString::fromLatin1(naam)).asString();
}

bool meerNAW()
{
    return veld(DM->cdsAlginst, "MEER_NAW") == QStringLiteral("J");
}

// Whether the grower rows are consulted at all: they hold the address per
// number, and also the image-bank account per grower.
bool nawRijenGelden()
{
    return meerNAW() || DM->MeerdereBeeldbanken();
}

platform::Dataset *nawRijen()
{
    // Opened at first use and left open, so later searches go through the same rows.
    if (!DM->cdsNAW->active())
        DM->cdsNAW->open();
    return DM->cdsNAW;
}

// Walks the grower rows from the first for the first row `past` accepts.
template <typename Past>
bool zoekRij(Past past)
{
    platform::Dataset *naw = nawRijen();
    // Stops on the accepted row without moving on, which is what lets the caller read it. Without
    // a match the dataset ends at eof.
    for (naw->first(); !naw->eof(); naw->next()) {
        if (past(naw))
            return true;
    }
    return false;
}

} // namespace

bool ZoekNAWRij(const QString &kwekernummer, const QString &nawVeilingcode)
{
    return zoekRij([&](platform::Dataset *naw) {
        return veld(naw, "KWEKER") == kwekernummer && veld(naw, "VEILINGCODE") == nawVeilingcode;
    });
}

TKwekerNAW Get_KwekerNAW(int kwekernummer, const QString &nawVeilingcode, int breedte)
{
    TKwekerNAW naw;
    // The search runs only when MEER_NAW is on. A grower without a row of its own falls back to
    // the settings row as a whole, not field by field.
    if (meerNAW() && ZoekNAWRij(QString::number(kwekernummer), nawVeilingcode)) {
        platform::Dataset *rij = DM->cdsNAW;
        naw.naam = veld(rij, "NAAM");
        naw.adres = veld(rij, "ADRES");
        naw.postkode = veld(rij, "PC");
        naw.plaats = veld(rij, "PLAATS");
        naw.telefoon = veld(rij, "TEL2");
        naw.email = veld(rij, "EMAIL");
        naw.fax = veld(rij, "FAX");
    } else {
        platform::Dataset *alg = DM->cdsAlginst;
        naw.naam = veld(alg, "NAAM");
        naw.adres = veld(alg, "ADRES");
        naw.postkode = veld(alg, "POSTKODE");
        naw.plaats = veld(alg, "WOONPLAATS");
        naw.telefoon = veld(alg, "TELEFOON2");
        naw.email = veld(alg, "NAW_MAIL");
        naw.fax = veld(alg, "TELEFAX");
    }
    // A width above 0 asks for the number at that width; with 0 it is written plainly.
    naw.kwekernummer = breedte > 0 ? IntToStrNullen(kwekernummer, breedte) : QString::number(kwekernummer);
    naw.vrijeTekst = veld(DM->cdsAlginst, "NAW_VrijeTekst_FH");
    return naw;
}

TKwekerNAWLabels VulKwekerNAW(int kwekernummer, const QString &nawVeilingcode)
{
    const TKwekerNAW naw = Get_KwekerNAW(kwekernummer, nawVeilingcode, 0);
    const QString vrijeTekst = nawVeilingcode == QStringLiteral("01") ? veld(DM->cdsAlginst, "NAW_VrijeTekst_VAB") : QString();
    // The values are positional, so their order must follow TKwekerNAWLabels; the grower number is
    // passed twice.
    return {naw.naam, naw.adres, naw.postkode, naw.plaats, naw.telefoon, naw.email, naw.fax,
            naw.kwekernummer, naw.kwekernummer, vrijeTekst};
}

int Get_NAWNummer(int kwekernummer, const QString &nawVeilingcode, bool forceer)
{
    // 0 means that the grower rows do not apply, -1 that they do but hold no match. `forceer`
    // searches them regardless of the settings.
    if (!nawRijenGelden() && !forceer)
        return 0;
    if (!ZoekNAWRij(QString::number(kwekernummer), nawVeilingcode))
        return -1;
    return DM->cdsNAW->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

int Get_FustVerrekenenOpNummer(int kwekernummer, const QString &nawVeilingcode)
{
    if (!nawRijenGelden())
        return 0;
    // Unlike Get_NAWNummer, a missing row gives 0 here, the same as when the rows do not apply.
    if (!ZoekNAWRij(QString::number(kwekernummer), nawVeilingcode))
        return 0;
    return DM->cdsNAW->fieldByName(QStringLiteral("FUSTVERREKENENOPNUMMER")).asInteger();
}

QString Get_KwekerEAN(int kwekernummer, bool forceer)
{
    // Here `forceer` selects the settings row, whereas in Get_NAWNummer it forces a search of the
    // grower rows.
    if (!meerNAW() || forceer)
        return veld(DM->cdsAlginst, "EAN");
    const QString nummer = QString::number(kwekernummer);
    // Compares the grower number only, so with several auction codes the first row wins.
    if (!zoekRij([&](platform::Dataset *naw) { return veld(naw, "KWEKER") == nummer; }))
        return {};
    return veld(DM->cdsNAW, "EAN");
}

} // namespace core
