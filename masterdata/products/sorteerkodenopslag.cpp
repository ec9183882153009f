/*
 * Loads the sort codes of a product or a lot into rows by position, and stores the rows the user
 * changed. Loading lays out the positions the VBN rules prescribe and then puts the stored codes
 * over them, remembering each as stored. Saving compares every changed row with the code and value
 * that were read, so that a change made elsewhere in the meantime is refused instead of
 * overwritten. Products keep all positions in one table; lots keep 1 to 4 in their own row and the
 * further ones in a second table.
 */
#include "masterdata/products/sorteerkodenopslag.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/gewijzigdelders.h"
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
    // Fields are taken by number, so both queries that feed this must select position, code and
    // value in that order. The entered and the stored fields start equal, which lets a later edit
    // show as a difference.
    for (const QSqlRecord &opgeslagenRij : opgeslagen) {
        TSorteerkode &rij = rijen.rij(opgeslagenRij.value(0).toInt());
        rij.ingevuld = rij.opgeslagenKode = opgeslagenRij.value(1).toString().trimmed();
        rij.waarde = rij.opgeslagenWaarde = opgeslagenRij.value(2).toString().trimmed();
        rij.leeg = false;
    }
}

// A table of sort codes by position: a product's, or a lot's further ones.
struct Sorteerkodetabel {
    // These names are put into the SQL text itself and cannot be bound as parameters, so they come
    // only from the two constants below.
    QString tabel;
    QString eigenaar;     // the product or lot the rows belong to
    QString positie;
    QString kode;
    QString omschrijving; // empty where the table keeps none
};

const Sorteerkodetabel kProduktkoden{QStringLiteral("EAB_PRODUKT_SORTEERKODE"), QStringLiteral("PRODUKT"), QStringLiteral("BRIEFPOS"),
                                     QStringLiteral("SORTEERKOD"), QStringLiteral("OMSCHRIJVI")};
// Lot codes have no description column, so the insert for this table leaves out that column and
// its parameter.
const Sorteerkodetabel kPartijkoden{QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ"), QStringLiteral("VOLGNUMMER"),
                                    QStringLiteral("SORTEERKODE"), {}};

// Writes a position only over the type and value the grower read there:
// when another workstation changed, filled or cleared it since, the write
// is refused with what is stored now, never written over. Made inside the
// write's transaction, so that its statements run in it.
class PositieSchrijver {
public:
    // Prepares four statements for one table. The insert selects from RDB$DATABASE, which has one
    // row, and adds nothing when the position is already taken; zero rows then means that another
    // workstation filled it.
    PositieSchrijver(const QSqlDatabase &db, const Sorteerkodetabel &t)
        : m_db(db)
        , m_t(t)
        , m_verwijderGelezen(m_db, QStringLiteral("delete from %1 where %2 = ? and %3 = ? and %4").arg(t.tabel, t.eigenaar, t.positie, zoalsGelezen()))
        , m_verwijder(m_db, QStringLiteral("delete from %1 where %2 = ? and %3 = ?").arg(t.tabel, t.eigenaar, t.positie))
        , m_waardeZetten(m_db, QStringLiteral("update %1 set WAARDE = ? where %2 = ? and %3 = ? and %4").arg(t.tabel, t.eigenaar, t.positie, zoalsGelezen()))
        , m_invoegen(m_db, QStringLiteral("insert into %1 (%2, %3, %4, WAARDE, REGULATION_TYPE_ID%5) "
                                          "select cast(? as integer), cast(? as integer), cast(? as varchar(50)), cast(? as varchar(50)), "
                                          "cast(? as integer)%6 from RDB$DATABASE where not exists (select 1 from %1 where %2 = ? and %3 = ?)")
                                .arg(t.tabel, t.eigenaar, t.positie, t.kode, t.omschrijving.isEmpty() ? QString() : QStringLiteral(", ") + t.omschrijving,
                                     t.omschrijving.isEmpty() ? QString() : QStringLiteral(", cast(? as varchar(50))")))
    {
    }

    // Handles one position in one of three ways: an empty code deletes, the same code updates the
    // value, another code deletes the old row and inserts a new one. Each checked statement must
    // hit a row, or the write is refused.
    void schrijf(int eigenaar, const SorteerkodeInvoer &rij)
    {
        const QString gelezenKode = rij.geladenKode.trimmed();
        const QString gelezenWaarde = rij.geladenWaarde.trimmed();
        // A replacing row counts as read empty: what stands at the position is then not compared
        // with what was read.
        const bool gelezenLeeg = gelezenKode.isEmpty() || rij.vervangt;
        const QVariantList gelezen{gelezenKode, gelezenWaarde};
        // Zero rows means the position no longer holds what was read. The refusal gets the value
        // read and the value wanted for both columns, and whether the write was a removal.
        const auto geweigerd = [&](int rijen) {
            if (rijen == 0)
                platform::weigerRijGewijzigdElders(m_db, m_t.tabel, {{m_t.eigenaar, eigenaar}, {m_t.positie, rij.positie}},
                                                   {{m_t.kode, gelezenKode, rij.kode}, {QStringLiteral("WAARDE"), gelezenWaarde, rij.waarde}},
                                                   rij.kode.isEmpty());
        };
        if (rij.kode.isEmpty()) {
            // Where nothing was read there is nothing to remove, and no statement runs.
            if (!gelezenLeeg)
                geweigerd(m_verwijderGelezen.voerUit(QVariantList{eigenaar, rij.positie} + gelezen));
            return;
        }
        if (!gelezenLeeg && rij.kode.compare(gelezenKode, Qt::CaseInsensitive) == 0) {
            // Only the value changed: the row keeps its type and description,
            // also when the lists do not know the type.
            geweigerd(m_waardeZetten.voerUit(QVariantList{waardeOfNull(rij.waarde), eigenaar, rij.positie} + gelezen));
            return;
        }
        // Clears the position for the insert. A replacement deletes whatever is there and may find
        // nothing; otherwise the row must still be as read. Position 2 read as code A with value
        // 10 and now B with 20 loses its row only if it still holds A and 10.
        if (rij.vervangt)
            m_verwijder.voerUit({eigenaar, rij.positie});
        else if (!gelezenLeeg)
            geweigerd(m_verwijderGelezen.voerUit(QVariantList{eigenaar, rij.positie} + gelezen));
        // The values follow the order of the casts in the insert: owner, position, code, value,
        // regulation type and, for products, the description. It is cut to 50 characters to fit
        // its cast.
        QVariantList waarden{eigenaar, rij.positie, rij.kode.toUpper(), waardeOfNull(rij.waarde), rij.voorschrift};
        if (!m_t.omschrijving.isEmpty())
            waarden << platform::tekstOfNull(rij.omschrijving.left(50));
        // Owner and position are bound a second time for the "not exists" test at the end of the
        // statement.
        geweigerd(m_invoegen.voerUit(waarden + QVariantList{eigenaar, rij.positie}));
    }

private:
    // The type and value as read; a blank value is stored as NULL, and an
    // empty text may reach the database as NULL too.
    QString zoalsGelezen() const
    {
        return QStringLiteral("upper(trim(%1)) = upper(?) and coalesce(trim(WAARDE), '') = coalesce(cast(? as varchar(50)), '')").arg(m_t.kode);
    }

    // The order of these members matters: the constructor calls zoalsGelezen() while it
    // initialises the statements, and that reads m_t. The table description is held by reference
    // and must outlive the writer, as the constants above do.
    QSqlDatabase m_db;
    const Sorteerkodetabel &m_t;
    platform::SqlOpdracht m_verwijderGelezen;
    platform::SqlOpdracht m_verwijder;
    platform::SqlOpdracht m_waardeZetten;
    platform::SqlOpdracht m_invoegen;
};

} // namespace

// Copies the rules out of the shared code-list dataset, so the result stays valid when another
// product is opened there. A code of 0 or less, or a product that cannot be opened, gives an empty
// list. The dataset is left at its end.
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
        // `verval` is set only when the rule has an expiry date; otherwise it keeps its initial
        // value.
        if (!verval.isNull())
            regel.verval = verval.asDateTime().date();
        regels << regel;
    }
    return regels;
}

Sorteerkoderijen ProduktSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, int produkt, int productcode, const QDate &vandaag)
{
    Sorteerkoderijen rijen;
    // The rules go first and the stored codes after them, so that a stored code and value are what
    // the row finally shows.
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    opgeslagenRijen(rijen, platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select BRIEFPOS, SORTEERKOD, WAARDE from EAB_PRODUKT_SORTEERKODE "
                                                                              "where PRODUKT = ? order by BRIEFPOS"))
                               .rijen({produkt}));
    return rijen;
}

Sorteerkoderijen PartijSorteerkoderijen(core::TDM &dm, TDM_VBN &vbn, const platform::Dataset &partij, const QDate &vandaag)
{
    // A product code that is blank or no number becomes 0, which gives no rules; the lot's own
    // codes are still loaded.
    const int productcode = partij.fieldByName(QStringLiteral("PRODUCTCODE")).asString().trimmed().toInt();
    Sorteerkoderijen rijen;
    RegelsToepassen(rijen, VBNRegelsVanProduct(vbn, productcode), vandaag);
    // Positions 1 to 4 come from the dataset's current row, so edits not yet posted are included.
    // The further positions are read from the table below.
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
    // Without a dataset no lot is current, and the answer is false.
    return partijen && partijen->fieldByName(QStringLiteral("NUMMER")).asInteger() == partij;
}

// Stores all changed rows or none: a refusal at one position leaves the function before Vastleggen
// and so undoes the positions already written.
bool ProduktSorteerkodenBewaren(core::TDM &dm, int produkt, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(dm.verbinding());
    // Made after the transaction has begun, because its statements have to run inside it.
    PositieSchrijver schrijver(dm.sqlConn(), kProduktkoden);
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        schrijver.schrijf(produkt, rij);
        gewijzigd = true;
    }
    if (!gewijzigd)
        return false;
    // Inside the transaction: a summary that cannot be stored undoes the rows too.
    dm.producten().OverigeSorteerkodenBijwerken(produkt);
    platform::Vastleggen(transactie);
    // Refreshed after the transaction is stored, so that the dataset shows the final rows.
    dm.DatasetVerversen(dm.cdsEABProdukt_Sorteerkode);
    return true;
}

// The result tells only whether rows of the lot's separate table were written. Changes at
// positions 1 to 4 stay in `partij` as an unposted edit, which the caller has to post.
bool PartijSorteerkodenBewaren(core::TDM &dm, platform::Dataset &partij, int partijNummer, const QList<SorteerkodeInvoer> &rijen)
{
    bool gewijzigd = false;
    platform::TransactionScope transactie(dm.verbinding());
    PositieSchrijver schrijver(dm.sqlConn(), kPartijkoden);
    for (const SorteerkodeInvoer &rij : rijen) {
        if (!rij.gewijzigd())
            continue;
        if (rij.positie <= 4) {
            // The edit is opened at the first change among positions 1 to 4, so a lot with changes
            // only further on is not put in edit.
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
        schrijver.schrijf(partijNummer, rij);
        gewijzigd = true;
    }
    platform::Vastleggen(transactie);
    return gewijzigd;
}

int VolgendeSorteerkodePositie(core::TDM &dm, int produkt)
{
    // Gaps are not filled: positions 1, 2 and 5 give 6, and a product without sort codes gets 1.
    return platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select coalesce(max(BRIEFPOS), 0) + 1 from EAB_PRODUKT_SORTEERKODE where PRODUKT = ?"))
        .eersteWaarde({produkt})
        .toInt();
}

bool SorteerkodeAlGekoppeld(core::TDM &dm, int produkt, const QString &kode)
{
    // The code is trimmed and put in capitals first, as ProduktSorteerkodenBewaren stores new
    // codes in capitals.
    return platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and SORTEERKOD = ?"))
               .eersteWaarde({produkt, platform::tekstOfNull(kode.trimmed().toUpper())})
               .toInt()
           > 0;
}

} // namespace masterdata
