/*
 * Carries out the decisions on order lines: it stores answers and reply addresses, selects lines
 * for a delivery note and picks the grid colours. Answers are stored per line in ORDERS_ITEMS, and
 * the order's STATUS is derived from those stored lines, so it has to be updated after them.
 * Selection and colours work only on values the caller passes in and touch no database.
 */
#include "orders/orders/orderoverzicht.h"

#include "core/database/dm.h"
#include "core/settings/kleuren.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/dmorderrespons.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

namespace orders {

// The refusals are tested on the line as stored now, in a fixed order: sent, already agreed, on a
// delivery note. Only then is the answer written, and the update itself checks once more that
// RESP_STATUS is still what the user saw.
QString RegelBeantwoorden(core::TDM &dm, int order, int item, int status, const QVariant &gelezen)
{
    const std::vector<QSqlRecord> rijen =
        platform::leesRijen(dm.sqlConn(), QStringLiteral("select coalesce(RESPONSE_VERSTUURD, 'N'), RESP_STATUS, coalesce(EAB, 0) from ORDERS_ITEMS "
                                           "where ORDERNUMMER = ? and ITEM = ?"),
                            {order, item});
    if (rijen.empty())
        return {};
    const QSqlRecord &q = rijen.front();
    const bool akkoord = status == RespAkkoord;
    if (q.value(0).toString().trimmed() == u"J")
        return QStringLiteral("Deze bestelling is al verstuurd..");
    // Only a second agreement stops here; cancelling a line that was agreed earlier goes on to the
    // next check.
    if (akkoord && !q.value(1).isNull() && q.value(1).toInt() == RespAkkoord)
        return QStringLiteral("Deze bestelling is al bevestigd");
    if (q.value(2).toInt() > 0)
        return akkoord ? QStringLiteral("Van deze order is al een EAB gemaakt. wijigen niet meer mogelijk")
                       : QStringLiteral("Van deze order is al een EAB gemaakt. Annuleren niet meer mogelijk");
    // Only over the answer the grower saw: another workstation's answer
    // since is told, never replaced.
    const int gewijzigd = platform::voerUit(dm.sqlConn(), QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = ? where ORDERNUMMER = ? and ITEM = ? "
                                                                         "and RESP_STATUS is not distinct from ?"),
                                            {status, order, item, gelezen.isNull() ? QVariant(QMetaType(QMetaType::Int)) : gelezen});
    // No row changed means the stored answer is no longer `gelezen`. For example, the user saw
    // NULL while another workstation stored 7: the update finds nothing and the 7 stays.
    if (gewijzigd == 0)
        return RegelElderBeantwoordMelding;
    return {};
}

// The subquery counts lines whose answer is NULL or 0. Answers 5, 7 and NULL give a count of 1 and
// so STATUS 0; once the NULL becomes 5 the count is 0 and STATUS becomes 1. The same text fills
// both %1 places, so an order that already has the right STATUS is not written again.
void OrderStatusBijwerken(core::TDM &dm, int order)
{
    // Computed by the statement from the lines as stored, not from lines
    // read before: another workstation answering another line of the order
    // at the same moment makes one of the two run again on what both stored.
    platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update ORDERS O set O.STATUS = (%1) where O.NUMMER = ? and O.STATUS is distinct from (%1)")
                                            .arg(QStringLiteral("select iif(count(*) = 0, 1, 0) from ORDERS_ITEMS I where I.ORDERNUMMER = O.NUMMER "
                                                                "and coalesce(I.RESP_STATUS, 0) = 0")))
        .voerUitEigenWijziging({order});
}

void AntwoordadresZetten(core::TDM &dm, const QList<int> &orders, const QString &adres)
{
    platform::TransactionScope transactie(dm.verbinding());
    platform::SqlOpdracht zetten(dm.sqlConn(), QStringLiteral("update ORDERS set MAIL_RESPONSE = ? where NUMMER = ?"));
    for (const int order : orders)
        zetten.voerUit({adres, order});
    // Committed once, after the loop, so that the orders get the address together.
    platform::Vastleggen(transactie);
}

// Each order is looked up by its own sender code, so the orders of one call can end up with
// different addresses. The result replaces whatever MAIL_RESPONSE held, including an address set
// by AntwoordadresZetten.
void ResponseadressenHerbepalen(core::TDM &dm, masterdata::TDM_VBN &vbn, const QList<int> &orders)
{
    platform::TransactionScope transactie(dm.verbinding());
    platform::SqlOpdracht afzender(dm.sqlConn(), QStringLiteral("select GLN_COMPANYCODE_SENDER from ORDERS where NUMMER = ?"));
    platform::SqlOpdracht zetten(dm.sqlConn(), QStringLiteral("update ORDERS set MAIL_RESPONSE = ? where NUMMER = ?"));
    for (const int order : orders) {
        const QString adres = vbn.relaties().GetDeelnemerEmail(afzender.eersteWaarde({order}).toString().trimmed());
        zetten.voerUit({platform::tekstOfNull(adres), order});
    }
    platform::Vastleggen(transactie);
}

// Without `openToegestaan` only 5, 24 and -1 pass; NULL, 0 and 7 are refused.
bool MagNaarEAB(const QVariant &respStatus, bool openToegestaan)
{
    if (openToegestaan)
        return true;
    if (respStatus.isNull())
        return false;
    const int status = respStatus.toInt();
    return status == RespAkkoord || status == 24 || status == -1;
}

namespace {

deliverynotes::TGekozenOrderregel gekozen(const OverzichtRegel &r)
{
    return {{r.order, r.item, core::CodeToTransportmiddel(r.transport)}, r.bestelling,
            r.productcode + QStringLiteral("; ") + r.omschrijving};
}

} // namespace

// Asked for a single line only: with several lines GekozenRegelsVoorEAB skips the linked ones by
// itself. For a single line it does not look at `gekoppeld`, so this question has to come first.
std::optional<QString> NogmaalsNaarEABVraag(const std::vector<OverzichtRegel> &regels, bool meerdere)
{
    if (meerdere || regels.empty() || !regels.front().gekoppeld)
        return std::nullopt;
    return QStringLiteral("Deze bestellingen is al aan een EAB gekoppeld. Weet u zeker dat u deze nogmaals wilt aanmaken ?.");
}

std::vector<deliverynotes::TGekozenOrderregel> GekozenRegelsVoorEAB(platform::Dialogs &dlg, const std::vector<OverzichtRegel> &regels,
                                                                    bool meerdere, bool openToegestaan)
{
    std::vector<deliverynotes::TGekozenOrderregel> uit;
    if (!meerdere) {
        if (regels.empty())
            return uit;
        // In single mode just the first element counts, whatever else the list holds.
        const OverzichtRegel &r = regels.front();
        if (MagNaarEAB(r.respStatus, openToegestaan))
            uit.push_back(gekozen(r));
        else
            dlg.showMessage(QStringLiteral("Alleen bestellingen die akkoord zijn kunnen aan een EAB worden toegevoegd."));
        return uit;
    }
    // Remembered instead of told at once, so the user gets one message however many lines drop
    // out. With an agreed line, an agreed but linked line and a cancelled one, and open lines not
    // allowed, one line is returned and the message appears once.
    bool overgeslagen = false;
    for (const OverzichtRegel &r : regels) {
        if (!r.gekoppeld && MagNaarEAB(r.respStatus, openToegestaan))
            uit.push_back(gekozen(r));
        else
            overgeslagen = true;
    }
    if (overgeslagen)
        dlg.showMessage(QStringLiteral("Niet alle bestellingen zijn toegevoegd : alleen bestellingen die akkoord zijn en nog "
                                       "niet eerder aan een EAB zijn gekoppeld kunnen worden toegevoegd."));
    return uit;
}

// OrderRijKleur takes its row colours from these functions too, so a change here alters the grid
// as well as the legend.
QColor KleurVerzonden() { return core::KleurNaarQColor(16777158); }
QColor KleurTeLaat() { return core::KleurNaarQColor(10932991); }
QColor KleurKlaarVoorVerzenden() { return core::KleurNaarQColor(13565951); }
QColor KleurLABZonderEAB() { return QColor(0, 255, 0); }
QColor KleurLABMetEAB() { return core::KleurNaarQColor(14548957); }

// `aanbodsbank` goes before `statusnummer`, so the status colours show only on other lines. When
// nothing applies, `rij` stays empty and the cell gets no colour of its own.
OrderRijKleuren OrderRijKleur(bool aanbodsbank, bool opEAB, int statusnummer, bool teLaat, const QVariant &responsStatus)
{
    OrderRijKleuren k;
    if (aanbodsbank)
        k.rij = opEAB ? KleurLABMetEAB() : KleurLABZonderEAB();
    else if (statusnummer == 1)
        k.rij = KleurKlaarVoorVerzenden();
    else if (statusnummer == 2)
        k.rij = KleurVerzonden();
    // Tested last on purpose: being late replaces any colour chosen above.
    if (teLaat)
        k.rij = KleurTeLaat();
    // Without an answer, or with a code not listed, `respons` stays empty and the response cell
    // falls back to the row colour. Code 0 is different: its white hides the row colour in that
    // cell.
    if (responsStatus.isValid() && !responsStatus.isNull()) {
        switch (responsStatus.toInt()) {
        case 0: k.respons = QColor(Qt::white); break;
        case 5:
        case -1: k.respons = QColor(0, 255, 0); break;
        case 6: k.respons = core::KleurNaarQColor(33023); break;
        case 7: k.respons = QColor(255, 0, 0); break;
        case 24: k.respons = QColor(0, 128, 0); break;
        default: break;
        }
    }
    return k;
}

std::optional<QColor> KenmerkTypeKleur(int type)
{
    switch (type) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 0, 255);
    case 3: return QColor(0, 128, 0);
    // A missing or NULL type reads as 0 and lands here, after which the cell takes the row colour.
    default: return std::nullopt;
    }
}

} // namespace orders
