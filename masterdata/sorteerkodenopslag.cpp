/*
 * Reads and stores the sorting codes of a product or a partij, each at a numbered position.
 * Reading first applies the VBN rules of the product code for the given day and then lays the
 * stored codes and values over the same positions. Saving writes only the rows that report a
 * change, inside one transaction. A product keeps its positions in EAB_PRODUKT_SORTEERKODE; a
 * partij keeps positions 1 to 4 in fields of its own row and the higher ones in
 * EAB_PARTIJ_SORTEERKODEN.
 */
#include "masterdata/sorteerkodenopslag.h"

#include "core/dm.h"
#include "core/sqlliteral.h"
#include "masterdata/dmvbn.h"
#include "platform/dataset.h"
#include "platform/logging.h"
#include "platform/sqlopdracht.h"
#include "platform/transactions.h"

namespace masterdata {

using core::IntToSQL;
using core::StrToSQL;
using platform::Log;
using platform::LogChannel;

namespace {

// Gives the SQL text for a value: a value of blanks only is stored as NULL, not as an empty
// string. Any other value goes in untrimmed; the blanks around it are dropped when it is read
// back.
QString waardeOfNull(const QString &waarde)
{
    return waarde.trimmed().isEmpty() ? QStringLiteral("NULL") : StrToSQL(waarde);
}

QString veld(const platform::Dataset &ds, const QString &naam)
{
    return ds.fieldByName(naam).asString().trimmed();
}

// Stored rows (position, code, value) over the positions they name.
void opgeslagenRijen(Sorteerkoderijen &rijen, const std::vector<QSqlRecord> &opgeslagen)
{
    // The fields are read by index, so both callers must select position, code and value in that
    // order. If a position occurs twice, the later record wins.
    for (const QSqlRecord &opgeslagenRij : opgeslagen) {
        TSorteerkode &rij = rijen.rij(opgeslagenRij.value(0).toInt());
        // The shown and the stored text start out equal, so that a later difference between them
        // is the user's change.
        rij.ingevuld = rij.opgeslagenKode = opgeslagenRij.value(1).toString().trimmed();
        rij.waarde = rij.opgeslagenWaarde = opgeslagenRij.value(2).toString().trimmed();
        rij.leeg = false;
    }
}

} // namespace

QList<VBNRegel> VBNRegelsVanProduct(TDM_VBN &vbn, int productcode)
{
    QList<VBNRegel> regels;
    // Without a usable product code, or when the product cannot be opened, the list is empty and
    // the callers go on with the stored codes alone.
    if (productcode <= 0 || !vbn.OpenProduct(productcode, true, {}))
        return regels;
    platform::Dataset *ds = vbn.cdsReglementairKenmerktype;
    for (ds->first(); !ds->eof(); ds->next()) {
        VBNRegel regel;
        regel.positie = ds->fieldByName(QStringLiteral("PRESENTATION_ORDER")).asInteger();
        regel.kenmerktype = veld(*ds, QStringLiteral("FEATURE_TYPE_ID"));
        regel.voorschrift = ds->fieldByName(QStringLiteral("REGULATION_TYPE_ID")).asInteger();
        regel.ingang = ds->fieldByName(QStringLiteral("ENTRY_DATE")).asDateTime().date();
        const platform::Field &verval = ds->fieldByName(QStringLiteral("EXPIRY_DATE"));
        // A rule without an expiry date keeps verval at its initial value, which sets it apart
        // from a rule that ends on a known day.
        if (!verval.isNull())
            regel.verval = verval.asDateTime().date();
        regels << regel;
    }
    return regels;
}

Sorteerkoderijen ProduktSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, int produkt, int productcode, const QDate &vandaag)
{
    Sorteerkoderijen rijen;
    // The rules go first: the stored rows then replace code and value at their positions, while
    // positions without a stored row keep what the rules gave them.
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    opgeslagenRijen(rijen, platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BRIEFPOS, SORTEERKOD, WAARDE from EAB_PRODUKT_SORTEERKODE "
                                                                              "where PRODUKT = ? order by BRIEFPOS"))
                               .rijen({produkt}));
    return rijen;
}

Sorteerkoderijen PartijSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, const platform::Dataset &partij, int productcode,
                                        const QDate &vandaag)
{
    Sorteerkoderijen rijen;
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    // Unlike the stored rows below, these four positions are overwritten even when their SK field
    // is empty, and leeg is not touched.
    for (int positie = 1; positie <= 4; ++positie) {
        TSorteerkode &rij = rijen.rij(positie);
        rij.ingevuld = rij.opgeslagenKode = veld(partij, QStringLiteral("SK%1").arg(positie));
        rij.waarde = rij.opgeslagenWaarde = veld(partij, QStringLiteral("SK%1_WAARDE").arg(positie));
    }
    const int nummer = partij.fieldByName(QStringLiteral("NUMMER")).asInteger();
    // VOLGNUMMER has the part that BRIEFPOS has for a product. PartijSorteerkodenBewaren writes
    // only positions above 4 to this table.
    opgeslagenRijen(rijen, platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select VOLGNUMMER, SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN "
                                                                              "where PARTIJ = ? order by VOLGNUMMER"))
                               .rijen({nummer}));
    return rijen;
}

bool ProduktSorteerkodenBewaren(core::TDM &dm, int produkt, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(core::TDM::conQX);
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        const QString waar = QStringLiteral(" where produkt=%1 and BriefPOS=%2 ").arg(IntToSQL(produkt), IntToSQL(rij.positie));
        // Three cases: an emptied code removes the row, whatever its value still holds; the same
        // code apart from case, such as "s01" against "S01", updates the value only; another code
        // replaces the whole row.
        if (rij.kode.isEmpty()) {
            dm.ExecSQL(QStringLiteral(" delete from EAB_PRODUKT_SORTEERKODE") + waar);
        } else if (rij.kode.compare(rij.geladenKode, Qt::CaseInsensitive) == 0) {
            // Only the value changed: the row keeps its type and description,
            // also when the lists do not know the type.
            dm.ExecSQL(QStringLiteral("update EAB_PRODUKT_SORTEERKODE set WAARDE = %1").arg(waardeOfNull(rij.waarde)) + waar);
        } else {
            // Deleting first keeps one row per position and also serves a position that had none,
            // where the delete simply finds nothing.
            dm.ExecSQL(QStringLiteral(" delete from EAB_PRODUKT_SORTEERKODE") + waar);
            const QString invoegen = QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, "
                                                    "REGULATION_TYPE_ID) values (%1, %2, %3, %4, %5, %6)")
                                         .arg(IntToSQL(produkt), StrToSQL(rij.kode.toUpper()), StrToSQL(rij.omschrijving.left(50)),
                                              waardeOfNull(rij.waarde), IntToSQL(rij.positie), IntToSQL(rij.voorschrift));
            Log::info(LogChannel::Sql, invoegen);
            dm.ExecSQL(invoegen);
        }
        gewijzigd = true;
    }
    // No statement has run at this point, so leaving without a commit loses nothing.
    if (!gewijzigd)
        return false;
    // Inside the transaction: a summary that cannot be stored undoes the rows too.
    dm.OverigeSorteerkodenBijwerken(produkt);
    // The dataset is refreshed only after the commit, so that it shows the rows as they were
    // finally stored.
    transactie.commit();
    dm.DatasetVerversen(dm.cdsEABProdukt_Sorteerkode);
    return true;
}

bool PartijSorteerkodenBewaren(core::TDM &dm, platform::Dataset &partij, int partijNummer, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(core::TDM::conQX);
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        // Positions 1 to 4 only change fields of the partij row, which stays in edit state:
        // storing it is left to the caller. Such a change does not count for the result, so false
        // can be returned although SK fields were altered.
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
        if (rij.kode.isEmpty()) {
            dm.ExecSQL(QStringLiteral(" delete from EAB_PARTIJ_SORTEERKODEN where PARTIJ=%1 and VOLGNUMMER=%2 ")
                           .arg(IntToSQL(partijNummer), IntToSQL(rij.positie)));
        } else {
            // Matching on PARTIJ and VOLGNUMMER updates an existing row or adds a new one, so no
            // delete is needed first. Unlike the product's rows, the regulation type is written
            // again even when only the value changed.
            const QString sql = QStringLiteral("update or insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE, "
                                               "REGULATION_TYPE_ID) values (%1, %2, %3, %4, %5) matching (PARTIJ, VOLGNUMMER)")
                                    .arg(IntToSQL(partijNummer), IntToSQL(rij.positie), StrToSQL(rij.kode.toUpper()),
                                         waardeOfNull(rij.waarde), IntToSQL(rij.voorschrift));
            Log::info(LogChannel::Sql, sql);
            dm.ExecSQL(sql);
        }
        gewijzigd = true;
    }
    transactie.commit();
    return gewijzigd;
}

// Counts on from the highest stored position and does not fill gaps: positions 1, 2 and 5 give 6,
// a product without codes gives 1.
int VolgendeSorteerkodePositie(core::TDM &dm, int produkt)
{
    return dm.Get_IntValue(QStringLiteral("select coalesce(max(BRIEFPOS), 0) + 1 from EAB_PRODUKT_SORTEERKODE where PRODUKT=%1").arg(IntToSQL(produkt)));
}

// The code is trimmed and put in upper case because ProduktSorteerkodenBewaren stores codes in
// upper case. Only stored rows are counted, not codes still waiting to be saved.
bool SorteerkodeAlGekoppeld(core::TDM &dm, int produkt, const QString &kode)
{
    return dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE where PRODUKT=%1 and SORTEERKOD=%2")
                               .arg(IntToSQL(produkt), StrToSQL(kode.trimmed().toUpper())))
           > 0;
}

} // namespace masterdata
