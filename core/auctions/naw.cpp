// Choosing between the grower row and the settings row for the grower's name,
// address, record number and GLN.
#include "core/auctions/naw.h"

#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "core/settings/instellingen.h"

namespace core {

namespace {

// With this setting off, name and address come from the settings row.
bool meerNAW(TDM &dm)
{
    return dm.instellingen().meerNAW();
}

// Whether the grower rows are consulted at all: they hold the address per
// number, and also the image-bank account per grower.
bool nawRijenGelden(TDM &dm)
{
    return meerNAW(dm) || MeerdereBeeldbanken();
}

// Opens the rows at first use and leaves them open for later scans.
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
    // Returning from inside the loop leaves the cursor on the accepted row, and callers read their
    // fields from there. The earlier position is not restored.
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
        return naw->text("KWEKER") == kwekernummer && naw->text("VEILINGCODE") == nawVeilingcode;
    });
}

// The settings row also serves when the grower keeps several addresses but no row matches, so a
// missing row gives no empty address here.
TKwekerNAW Get_KwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode, int breedte)
{
    TKwekerNAW naw;
    if (meerNAW(dm) && ZoekNAWRij(dm, QString::number(kwekernummer), nawVeilingcode)) {
        platform::Dataset *rij = dm.cdsNAW;
        naw.naam = rij->text("NAAM");
        naw.adres = rij->text("ADRES");
        naw.postkode = rij->text("PC");
        naw.plaats = rij->text("PLAATS");
        naw.telefoon = rij->text("TEL2");
        naw.email = rij->text("EMAIL");
        naw.fax = rij->text("FAX");
    } else {
        const Instellingen eigen = dm.instellingen();
        naw.naam = eigen.naam();
        naw.adres = eigen.adres();
        naw.postkode = eigen.postkode();
        naw.plaats = eigen.woonplaats();
        naw.telefoon = eigen.telefoon2();
        naw.email = eigen.nawMail();
        naw.fax = eigen.telefax();
    }
    // Number 123 becomes 00123 at width 5 and stays 123 at width 0.
    naw.kwekernummer = breedte > 0 ? IntToStrNullen(kwekernummer, breedte) : QString::number(kwekernummer);
    naw.vrijeTekst = dm.instellingen().nawVrijeTekstFloraHolland();
    return naw;
}

TKwekerNAWLabels VulKwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode)
{
    const TKwekerNAW naw = Get_KwekerNAW(dm, kwekernummer, nawVeilingcode, 0);
    const QString vrijeTekst = nawVeilingcode == QStringLiteral("01") ? dm.instellingen().nawVrijeTekstAalsmeer() : QString();
    // Filled by position: the order must follow the fields of TKwekerNAWLabels. All are strings,
    // so a swapped pair would still compile.
    return {naw.naam, naw.adres, naw.postkode, naw.plaats, naw.telefoon, naw.email, naw.fax,
            naw.kwekernummer, naw.kwekernummer, vrijeTekst};
}

// Neither opens nor moves the list, so the answer depends on where the last scan or move left the
// cursor.
int HuidigNAWNummer(const TDM &dm)
{
    const platform::Dataset *naw = dm.cdsNAW;
    return naw->active() && !naw->isEmpty() ? naw->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
}

// Callers must keep the two misses apart: 0 means the rows were not consulted, -1 that they were
// and none matched.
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
    // Unlike in Get_NAWNummer, a missing row gives the same 0 as not looking.
    if (!ZoekNAWRij(dm, QString::number(kwekernummer), nawVeilingcode))
        return 0;
    return dm.cdsNAW->fieldByName(QStringLiteral("FUSTVERREKENENOPNUMMER")).asInteger();
}

// Here forceer forces the settings row, whereas in Get_NAWNummer it forces the scan. Auction is
// not compared, so for a number kept under two auctions the first row in list order decides.
QString Get_KwekerEAN(TDM &dm, int kwekernummer, bool forceer)
{
    if (!meerNAW(dm) || forceer)
        return dm.instellingen().ean();
    const QString nummer = QString::number(kwekernummer);
    if (!zoekRij(dm, [&](platform::Dataset *naw) { return naw->text("KWEKER") == nummer; }))
        return {};
    return dm.cdsNAW->text("EAN");
}

} // namespace core
