#include "masterdata/products/sorteerkodenopslag.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"

namespace masterdata {


namespace {

// A blank value is stored as NULL.
QVariant waardeOfNull(const QString &waarde)
{
    return waarde.trimmed().isEmpty() ? platform::nullTekst() : QVariant(waarde);
}

// Stored rows (position, code, value) over the positions they name.
void opgeslagenRijen(Sorteerkoderijen &rijen, const std::vector<QSqlRecord> &opgeslagen)
{
    for (const QSqlRecord &opgeslagenRij : opgeslagen) {
        TSorteerkode &rij = rijen.rij(opgeslagenRij.value(0).toInt());
        rij.ingevuld = rij.opgeslagenKode = opgeslagenRij.value(1).toString().trimmed();
        rij.waarde = rij.opgeslagenWaarde = opgeslagenRij.value(2).toString().trimmed();
        rij.leeg = false;
    }
}

} // namespace

QList<VBNRegel> VBNRegelsVanProduct(TDM_VBN &vbn, int productcode)
{
    QList<VBNRegel> regels;
    if (productcode <= 0 || !vbn.producten().OpenProduct(productcode, true, {}))
        return regels;
    platform::Dataset *ds = vbn.cdsReglementairKenmerktype;
    for (ds->first(); !ds->eof(); ds->next()) {
        VBNRegel regel;
        regel.positie = ds->fieldByName(QStringLiteral("PRESENTATION_ORDER")).asInteger();
        regel.kenmerktype = ds->trimmedText(QStringLiteral("FEATURE_TYPE_ID"));
        regel.voorschrift = ds->fieldByName(QStringLiteral("REGULATION_TYPE_ID")).asInteger();
        regel.ingang = ds->fieldByName(QStringLiteral("ENTRY_DATE")).asDateTime().date();
        const platform::Field &verval = ds->fieldByName(QStringLiteral("EXPIRY_DATE"));
        if (!verval.isNull())
            regel.verval = verval.asDateTime().date();
        regels << regel;
    }
    return regels;
}

Sorteerkoderijen ProduktSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, int produkt, int productcode, const QDate &vandaag)
{
    Sorteerkoderijen rijen;
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    opgeslagenRijen(rijen, platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BRIEFPOS, SORTEERKOD, WAARDE from EAB_PRODUKT_SORTEERKODE "
                                                                              "where PRODUKT = ? order by BRIEFPOS"))
                               .rijen({produkt}));
    return rijen;
}

Sorteerkoderijen PartijSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, const platform::Dataset &partij, const QDate &vandaag)
{
    const int productcode = partij.fieldByName(QStringLiteral("PRODUCTCODE")).asString().trimmed().toInt();
    Sorteerkoderijen rijen;
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    for (int positie = 1; positie <= 4; ++positie) {
        TSorteerkode &rij = rijen.rij(positie);
        rij.ingevuld = rij.opgeslagenKode = partij.trimmedText(QStringLiteral("SK%1").arg(positie));
        rij.waarde = rij.opgeslagenWaarde = partij.trimmedText(QStringLiteral("SK%1_WAARDE").arg(positie));
    }
    const int nummer = partij.fieldByName(QStringLiteral("NUMMER")).asInteger();
    opgeslagenRijen(rijen, platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN "
                                                                              "where PARTIJ = ? order by VOLGNUMMER"))
                               .rijen({nummer}));
    return rijen;
}

bool PartijIsHuidig(const platform::Dataset *partijen, int partij)
{
    return partijen && partijen->fieldByName(QStringLiteral("NUMMER")).asInteger() == partij;
}

bool ProduktSorteerkodenBewaren(core::TDM &dm, int produkt, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(dm.verbinding());
    // Prepared inside the transaction, so that they run in it.
    platform::SqlOpdracht verwijder(dm.sqlConn(), QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and BRIEFPOS = ?"));
    platform::SqlOpdracht waardeZetten(dm.sqlConn(),
                                       QStringLiteral("update EAB_PRODUKT_SORTEERKODE set WAARDE = ? where PRODUKT = ? and BRIEFPOS = ?"));
    platform::SqlOpdracht invoegen(dm.sqlConn(), QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE "
                                                                "(PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, REGULATION_TYPE_ID) "
                                                                "values (?, ?, ?, ?, ?, ?)"));
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        if (rij.kode.isEmpty()) {
            verwijder.voerUit({produkt, rij.positie});
        } else if (rij.kode.compare(rij.geladenKode, Qt::CaseInsensitive) == 0) {
            // Only the value changed: the row keeps its type and description,
            // also when the lists do not know the type.
            waardeZetten.voerUit({waardeOfNull(rij.waarde), produkt, rij.positie});
        } else {
            verwijder.voerUit({produkt, rij.positie});
            invoegen.voerUit({produkt, rij.kode.toUpper(), platform::tekstOfNull(rij.omschrijving.left(50)), waardeOfNull(rij.waarde),
                              rij.positie, rij.voorschrift});
        }
        gewijzigd = true;
    }
    if (!gewijzigd)
        return false;
    // Inside the transaction: a summary that cannot be stored undoes the rows too.
    dm.producten().OverigeSorteerkodenBijwerken(produkt);
    platform::Vastleggen(transactie);
    dm.DatasetVerversen(dm.cdsEABProdukt_Sorteerkode);
    return true;
}

bool PartijSorteerkodenBewaren(core::TDM &dm, platform::Dataset &partij, int partijNummer, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(dm.verbinding());
    // Prepared inside the transaction, so that they run in it.
    platform::SqlOpdracht verwijder(dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? and VOLGNUMMER = ?"));
    platform::SqlOpdracht bewaren(dm.sqlConn(), QStringLiteral("update or insert into EAB_PARTIJ_SORTEERKODEN "
                                                               "(PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE, REGULATION_TYPE_ID) "
                                                               "values (?, ?, ?, ?, ?) matching (PARTIJ, VOLGNUMMER)"));
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        if (rij.positie <= 4) {
            if (!partij.editing())
                partij.edit();
            platform::Field &kode = partij.fieldByName(QStringLiteral("SK%1").arg(rij.positie));
            platform::Field &waarde = partij.fieldByName(QStringLiteral("SK%1_WAARDE").arg(rij.positie));
            if (rij.kode.isEmpty()) {
                kode.clear();
                waarde.clear();
            } else {
                kode.setAsString(rij.kode.toUpper());
                waarde.setAsString(rij.waarde);
            }
            continue;
        }
        if (rij.kode.isEmpty())
            verwijder.voerUit({partijNummer, rij.positie});
        else
            bewaren.voerUit({partijNummer, rij.positie, rij.kode.toUpper(), waardeOfNull(rij.waarde), rij.voorschrift});
        gewijzigd = true;
    }
    platform::Vastleggen(transactie);
    return gewijzigd;
}

int VolgendeSorteerkodePositie(core::TDM &dm, int produkt)
{
    return platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select coalesce(max(BRIEFPOS), 0) + 1 from EAB_PRODUKT_SORTEERKODE where PRODUKT = ?"))
        .eersteWaarde({produkt})
        .toInt();
}

bool SorteerkodeAlGekoppeld(core::TDM &dm, int produkt, const QString &kode)
{
    return platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and SORTEERKOD = ?"))
               .eersteWaarde({produkt, platform::tekstOfNull(kode.trimmed().toUpper())})
               .toInt()
           > 0;
}

} // namespace masterdata
