#include "orders/results/overzichtacties.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/results/dmoverzichten.h"
#include "messaging/reading/resultaatopslag.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <vector>

namespace orders {

namespace {

// Runs `werk` in one transaction: all of it is stored, or nothing.
void alles(core::TDM &dm, const QString &wat, const std::function<void()> &werk)
{
    platform::TransactionScope transactie(dm.verbinding());
    werk();
    platform::Vastleggen(transactie, wat);
}

// As `alles`, for an action that changes the stored results: once they are
// kept, every open list of results reads them again (a note whose total the
// action counts anew is announced by its number where it is written).
void resultatenWijzigen(core::TDM &dm, const QString &wat, const std::function<void()> &werk)
{
    alles(dm, wat, werk);
    platform::Wijzigingen::meld(dm.verbinding(), platform::Gegevens::Resultaten);
}

// A lot with everything stored under it.
void partijMetRegelsVerwijderen(core::TDM &dm, int nummer)
{
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from PTYVWD_LIN where PTYVWD = ?"), {nummer});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from PTYVWD_KENMERKEN where PTYVWD = ?"), {nummer});
    platform::voerUit(dm.sqlConn(), QStringLiteral("delete from PTYVWD where NUMMER = ?"), {nummer});
}

} // namespace

int OmschrijvingenVullen(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg)
{
    int gevuld = 0;
    alles(dm, QStringLiteral("Omschrijvingen vullen"), [&] {
        gevuld = platform::voerUit(dm.sqlConn(), QStringLiteral(
            "update PTYVWD set PTYVWD_PRODUCTOMSCHRIJVING = (select first 1 E.OMSCHRIJVING from EAB_PARTIJEN E "
            "where E.BARCODE_IN_GRID || E.VOLGLETTER = PTYVWD.BARCODE) "
            "where (PTYVWD_PRODUCTOMSCHRIJVING is null or PTYVWD_PRODUCTOMSCHRIJVING = '') and exists (select 1 from "
            "EAB_PARTIJEN E where E.BARCODE_IN_GRID || E.VOLGLETTER = PTYVWD.BARCODE and E.OMSCHRIJVING is not null and "
            "E.OMSCHRIJVING <> '')"));
        const std::vector<QSqlRecord> partijen = platform::leesRijen(dm.sqlConn(), QStringLiteral(
            "select NUMMER, PRODUCT from PTYVWD where PTYVWD_PRODUCTOMSCHRIJVING is null or PTYVWD_PRODUCTOMSCHRIJVING = ''"));
        platform::SqlOpdracht schrijf(dm.sqlConn(),
                                      QStringLiteral("update PTYVWD set PTYVWD_PRODUCTOMSCHRIJVING = ? where NUMMER = ?"));
        for (const QSqlRecord &p : partijen) {
            const QString naam = vbn.producten().GetProductnaam(p.value(1).toInt());
            // A code the lists do not know has no name: such a lot keeps waiting for one.
            if (!BekendeProductnaam(naam))
                continue;
            // The trailing point marks a description that came from the code lists.
            gevuld += schrijf.voerUit({(naam + u'.').left(160), p.value(0)});
        }
    });
    dlg.showMessage(QStringLiteral("%1 omschrijvingen gevuld.").arg(gevuld));
    return gevuld;
}

void DagstaatGegevensKoppelen(core::TDM &dm, platform::Dialogs &dlg)
{
    int gekoppeld = 0;
    int zonderPartij = 0;
    alles(dm, QStringLiteral("Dagstaat koppelen"), [&] {
        // Every statement, the newest of a day last; a row counts as linked only when a lot took its figures.
        const messaging::DagstaatKoppeling::Gekoppeld uitkomst = messaging::DagstaatKoppeling(dm.sqlConn()).koppelOpgeslagen({}, {});
        gekoppeld = uitkomst.rijen;
        zonderPartij = uitkomst.zonderPartij;
    });
    QString melding = QStringLiteral("%1 dagstaatregels gekoppeld.\r").arg(gekoppeld);
    if (zonderPartij > 0)
        melding += QStringLiteral("%1 dagstaatregels horen bij geen partij.\r").arg(zonderPartij);
    dlg.showMessage(melding + QStringLiteral("Klaar. Ververs het overzicht om het resultaat te zien..."));
}

void AllePartijenLegen(core::TDM &dm)
{
    resultatenWijzigen(dm, QStringLiteral("Alle partijen verwijderen"), [&dm] { dm.resultaten().OverzichtTabellenLegen(); });
}

void GemiddeldenHerberekenen(core::TDM &dm)
{
    resultatenWijzigen(dm, QStringLiteral("Gemiddelden herberekenen"), [&dm] { dm.resultaten().PTYVWD_TotalenBijwerken(QString()); });
}

namespace {

struct Dubbel {
    QString barcode;
    QVariant dag;
    QVariant veiling;
};

// A barcode counts as duplicated when it is stored more than once for the
// same day and auction: the auctions hand the same barcode out again on
// other days. Lots without a barcode are different lots, never copies of
// one another.
std::vector<Dubbel> dubbeleBarcodes(core::TDM &dm)
{
    std::vector<Dubbel> dubbel;
    for (const QSqlRecord &r : platform::leesRijen(dm.sqlConn(), QStringLiteral(
             "select BARCODE, cast(DATUM_TRANSACTIE as date), TRANSACTIE_VEILING from PTYVWD where trim(BARCODE) <> '' "
             "group by BARCODE, cast(DATUM_TRANSACTIE as date), TRANSACTIE_VEILING having count(*) > 1 "
             "order by count(*) desc, BARCODE")))
        dubbel.push_back({r.value(0).toString(), r.value(1), r.value(2)});
    return dubbel;
}

QString metKomma(const std::vector<Dubbel> &dubbel)
{
    QString tekst;
    for (const Dubbel &d : dubbel)
        tekst += d.barcode + u',';
    return tekst;
}

// Removes the oldest copy of a duplicated lot. A correction read between the
// copies points at the oldest only: the copies that stay without one take it
// over, so that the correction keeps its lot. The note of the removed copy
// counts its auctioned packages anew. False when no copy was left to remove.
bool eenKopieVerwijderen(core::TDM &dm, const Dubbel &d)
{
    const std::vector<QSqlRecord> kopieen = platform::leesRijen(dm.sqlConn(),
        QStringLiteral("select NUMMER, CORRECTIE, GECORRIGEERD, EAB from PTYVWD where BARCODE = ? and "
                       "cast(DATUM_TRANSACTIE as date) is not distinct from ? and TRANSACTIE_VEILING is not distinct from ? "
                       "order by NUMMER"),
        {d.barcode, d.dag, d.veiling});
    if (kopieen.size() < 2)
        return false;
    const QSqlRecord &weg = kopieen.front();
    const int nummer = weg.value(0).toInt();
    if (!weg.value(1).isNull())
        platform::voerUit(dm.sqlConn(), QStringLiteral("update PTYVWD set CORRECTIE = ?, GECORRIGEERD = ? where BARCODE = ? and NUMMER <> ? and "
                                         "CORRECTIE is null and cast(DATUM_TRANSACTIE as date) is not distinct from ? and "
                                         "TRANSACTIE_VEILING is not distinct from ?"),
                          {weg.value(1), weg.value(2), d.barcode, nummer, d.dag, d.veiling});
    partijMetRegelsVerwijderen(dm, nummer);
    if (const int eab = weg.value(3).toInt(); eab > 0) {
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set FUSTEN_GEVEILD = (select sum(P.AANTAL_FUSTEN) from PTYVWD P "
                                         "where P.EAB = EAB.NUMMER) where NUMMER = ?"),
                          {eab});
        platform::Wijzigingen::meld(dm.verbinding(), platform::Gegevens::Notas, {eab});
    }
    return true;
}

} // namespace

std::optional<QString> DubbeleBarcodesVraag(core::TDM &dm)
{
    const std::vector<Dubbel> gevonden = dubbeleBarcodes(dm);
    if (gevonden.empty())
        return std::nullopt;
    return QStringLiteral("De volgende barcoden zijn dubbel aanwezig: \n") + metKomma(gevonden)
           + QStringLiteral("\nMet deze functie worden deze partijregels verwijderd. Functie uitvoeren?");
}

QString DubbeleBarcodesVerwijderen(core::TDM &dm)
{
    const QString geen = QStringLiteral("Er zijn geen dubbele partijen gevonden.");
    if (dubbeleBarcodes(dm).empty())
        return geen;
    // Told is what was removed: another workstation may have removed a copy since the question.
    std::vector<Dubbel> verwijderd;
    resultatenWijzigen(dm, QStringLiteral("Dubbele barcode corrigeren"), [&] {
        verwijderd.clear();
        for (const Dubbel &d : dubbeleBarcodes(dm))
            if (eenKopieVerwijderen(dm, d))
                verwijderd.push_back(d);
    });
    if (verwijderd.empty())
        return geen;
    return QStringLiteral("Opbrengstgegevens zijn gecorrigeerd. De volgende %1 partijgegevens zijn verwijderd: %2 ")
        .arg(verwijderd.size())
        .arg(metKomma(verwijderd));
}

void PartijWissen(core::TDM &dm, int nummer)
{
    resultatenWijzigen(dm, QStringLiteral("Partij verwijderen"), [&] { partijMetRegelsVerwijderen(dm, nummer); });
}

} // namespace orders
