/*
 * Serves the windows that show the transaction list, the invoice archive and the tariff list,
 * handing them plain values in place of dataset fields. Two lookups query the database by number
 * and do not depend on any current row. The others work on the module's shared datasets, so a
 * move, refresh or filter made here changes the current row for every user of that dataset.
 */
#include "orders/clocktransactions/dmekt.h"

#include "core/database/dm.h"
#include "orders/clocktransactions/ektkolommen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/dataset/field.h"

#include <QSqlRecord>

// The current rows the clock-transaction windows act on: the transaction
// list's, with how far that transaction went, the invoice archive's, and
// the tariff list's.

namespace orders {

TDM_EKT::Transactiestand TDM_EKT::TransactiestandLezen(int nummer) const
{
    Transactiestand stand;
    // One NUMMER can cover several rows, told apart by VOLGNUMMER; a single row answers for the
    // whole transaction. The values below are read by position, so the column order here must
    // match them.
    const std::vector<QSqlRecord> rijen = platform::leesRijen(
        m_dm.sqlConn(), QStringLiteral("select first 1 VERWERKT, FACTUUR, EAB, KWEKERNUMMER, BESTAND from EKT where NUMMER = ?"), {nummer});
    // An unknown number gives the defaults: empty texts and zeros. A NULL FACTUUR or EAB also
    // becomes 0, so 0 alone does not tell whether the transaction exists.
    if (rijen.empty())
        return stand;
    const QSqlRecord &rij = rijen.front();
    stand.verwerkt = rij.value(0).toString().trimmed();
    stand.factuur = rij.value(1).toInt();
    stand.eab = rij.value(2).toInt();
    stand.kweker = rij.value(3).toInt();
    stand.bestand = rij.value(4).toString();
    return stand;
}

QString TDM_EKT::FactuurBestand(int factuur) const
{
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select BESTAND from EKT_FACTUUR where NUMMER = ?"), {factuur}).toString();
}

TDM_EKT::Lijstregel TDM_EKT::HuidigeLijstregel() const
{
    // There is no check for a closed or empty list here; the caller sees to it that a row is
    // current.
    const platform::Dataset &ds = *cdsEKT;
    Lijstregel regel;
    regel.nummer = ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
    regel.transactiedatum = ds.fieldByName(QStringLiteral("TRANSACTIEDATUM")).asString();
    regel.kwekernummer = ds.fieldByName(QStringLiteral("KWEKERNUMMER")).asString();
    regel.afwijkendeOmschrijving = ds.fieldByName(QStringLiteral("PRODUCTOMSCHRIJVING_AFWIJKEND")).asString();
    regel.mailId = ds.fieldByName(QStringLiteral("MAIL_ID")).asString();
    regel.eab = ds.fieldByName(QStringLiteral("EAB")).asInteger();
    return regel;
}

int TDM_EKT::TransactieOpRij(int rij) const
{
    const platform::Field *f = cdsEKT->findField(QStringLiteral("NUMMER"));
    return f ? cdsEKT->valueAt(rij, f->index()).toInt() : 0;
}

void TDM_EKT::LijstVerversen(bool alleenAlsOpen)
{
    if (alleenAlsOpen && !cdsEKT->active())
        return;
    cdsEKT->close();
    cdsEKT->open();
}

// The key is taken before the refresh, while the old row is still current. It needs VOLGNUMMER as
// well, since NUMMER alone could land on another row of the same transaction. Without
// opZelfdeRegel the key stays empty and the result is false, though the rows were read again.
bool TDM_EKT::LijstHerlezen(bool opZelfdeRegel)
{
    const QString sleutel = QStringLiteral("NUMMER;VOLGNUMMER");
    QVariantList huidig;
    if (opZelfdeRegel)
        huidig = {cdsEKT->fieldByName(QStringLiteral("NUMMER")).value(), cdsEKT->fieldByName(QStringLiteral("VOLGNUMMER")).value()};
    cdsEKT->refresh();
    return !huidig.isEmpty() && cdsEKT->locate(sleutel, huidig);
}

bool TDM_EKT::LijstGeopend() const
{
    return cdsEKT->active();
}

bool TDM_EKT::LijstInBewerking() const
{
    // A posted row whose write was refused is no longer editing but still counts as a change,
    // hence both tests.
    return cdsEKT->editing() || cdsEKT->changeCount() > 0;
}

int TDM_EKT::HuidigeLijstrij() const
{
    // recNo counts from 1: record 5 is row 4, and NaarLijstrij(4) goes back to record 5.
    return cdsEKT->recNo() - 1;
}

void TDM_EKT::NaarLijstrij(int rij)
{
    cdsEKT->setRecNo(rij + 1);
}

void TDM_EKT::NaarEersteLijstrij()
{
    cdsEKT->first();
}

void TDM_EKT::LijstFilteren(bool alle)
{
    cdsEKT->close();
    EKTFilterZetten(alle ? 1 : 0);
    cdsEKT->open();
}

QStringList TDM_EKT::LijstKolommen()
{
    return EKTLijstKolommen(*cdsEKT);
}

std::optional<TDM_EKT::Archieffactuur> TDM_EKT::HuidigeArchieffactuur() const
{
    const platform::Dataset &archief = *cdsFacturen;
    if (!archief.active() || archief.isEmpty())
        return std::nullopt;
    return Archieffactuur{archief.fieldByName(QStringLiteral("NUMMER")).asInteger(),
                          archief.fieldByName(QStringLiteral("BESTAND")).asString().trimmed()};
}

bool TDM_EKT::HuidigTariefWijzigbaar() const
{
    // The order matters: NUMMER is read only once the list is known to be open and to have a row.
    return cdsTarieven->active() && !cdsTarieven->isEmpty() && cdsTarieven->integer("NUMMER") > 0;
}

void TDM_EKT::NieuwTarief()
{
    // The row must exist before its number can be set; nothing is posted here.
    cdsTarieven->append();
    cdsTarieven->fieldByName(QStringLiteral("NUMMER")).setValue(m_dm.NextNumber(QStringLiteral("TARIEVEN_FACTURATIE")));
}

} // namespace orders
