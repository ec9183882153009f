// Choosing between the grower row and the settings row for the grower's name,
// address, record number and GLN.
#include "core/auctions/naw.h"

#include "core/database/dm.h"
#include "core/helpers/tekst.h"

namespace core {

namespace {

QString veld(platform::Dataset *ds, const char *naam)
{
    return ds->fieldByName(QString::fromLatin1(naam)).asString();
}

bool meerNAW(TDM &dm)
{
    return veld(dm.cdsAlginst, "MEER_NAW") == QStringLiteral("J");
}

// Whether the grower rows are consulted at all: they hold the address per
// number, and also the image-bank account per grower.
bool nawRijenGelden(TDM &dm)
{
    return meerNAW(dm) || dm.beeldbank().MeerdereBeeldbanken();
}

platform::Dataset *nawRijen(TDM &dm)
{
    if (!dm.cdsNAW->active())
        dm.cdsNAW->open();
    return dm.cdsNAW;
}

// Walks the grower rows from the first for the first row `past` accepts.
template <typename Past>
bool zoekRij(TDM &dm, Past past)
{
    platform::Dataset *naw = nawRijen(dm);
    for (naw->first(); !naw->eof(); naw->next()) {
        if (past(naw))
            return true;
    }
    return false;
}

} // namespace

bool ZoekNAWRij(TDM &dm, const QString &kwekernummer, const QString &nawVeilingcode)
{
    return zoekRij(dm, [&](platform::Dataset *naw) {
        return veld(naw, "KWEKER") == kwekernummer && veld(naw, "VEILINGCODE") == nawVeilingcode;
    });
}

TKwekerNAW Get_KwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode, int breedte)
{
    TKwekerNAW naw;
    if (meerNAW(dm) && ZoekNAWRij(dm, QString::number(kwekernummer), nawVeilingcode)) {
        platform::Dataset *rij = dm.cdsNAW;
        naw.naam = veld(rij, "NAAM");
        naw.adres = veld(rij, "ADRES");
        naw.postkode = veld(rij, "PC");
        naw.plaats = veld(rij, "PLAATS");
        naw.telefoon = veld(rij, "TEL2");
        naw.email = veld(rij, "EMAIL");
        naw.fax = veld(rij, "FAX");
    } else {
        platform::Dataset *alg = dm.cdsAlginst;
        naw.naam = veld(alg, "NAAM");
        naw.adres = veld(alg, "ADRES");
        naw.postkode = veld(alg, "POSTKODE");
        naw.plaats = veld(alg, "WOONPLAATS");
        naw.telefoon = veld(alg, "TELEFOON2");
        naw.email = veld(alg, "NAW_MAIL");
        naw.fax = veld(alg, "TELEFAX");
    }
    naw.kwekernummer = breedte > 0 ? IntToStrNullen(kwekernummer, breedte) : QString::number(kwekernummer);
    naw.vrijeTekst = veld(dm.cdsAlginst, "NAW_VrijeTekst_FH");
    return naw;
}

TKwekerNAWLabels VulKwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode)
{
    const TKwekerNAW naw = Get_KwekerNAW(dm, kwekernummer, nawVeilingcode, 0);
    const QString vrijeTekst = nawVeilingcode == QStringLiteral("01") ? veld(dm.cdsAlginst, "NAW_VrijeTekst_VAB") : QString();
    return {naw.naam, naw.adres, naw.postkode, naw.plaats, naw.telefoon, naw.email, naw.fax,
            naw.kwekernummer, naw.kwekernummer, vrijeTekst};
}

int Get_NAWNummer(TDM &dm, int kwekernummer, const QString &nawVeilingcode, bool forceer)
{
    if (!nawRijenGelden(dm) && !forceer)
        return 0;
    if (!ZoekNAWRij(dm, QString::number(kwekernummer), nawVeilingcode))
        return -1;
    return dm.cdsNAW->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

int Get_FustVerrekenenOpNummer(TDM &dm, int kwekernummer, const QString &nawVeilingcode)
{
    if (!nawRijenGelden(dm))
        return 0;
    if (!ZoekNAWRij(dm, QString::number(kwekernummer), nawVeilingcode))
        return 0;
    return dm.cdsNAW->fieldByName(QStringLiteral("FUSTVERREKENENOPNUMMER")).asInteger();
}

QString Get_KwekerEAN(TDM &dm, int kwekernummer, bool forceer)
{
    if (!meerNAW(dm) || forceer)
        return veld(dm.cdsAlginst, "EAN");
    const QString nummer = QString::number(kwekernummer);
    if (!zoekRij(dm, [&](platform::Dataset *naw) { return veld(naw, "KWEKER") == nummer; }))
        return {};
    return veld(dm.cdsNAW, "EAN");
}

} // namespace core
