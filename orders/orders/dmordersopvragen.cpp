/*
 * Answers questions about the current order line and about stored responses, from two sources. The
 * Get_ look-ups first call OrderDetailsLaden and then search the detail datasets, which stand
 * narrowed to the current line. Contacts of a party are not taken from a dataset but queried by
 * order, item and the party's VOLGNUMMER, so Get_NAD comes first in each of those paths. The small
 * state methods read cdsOrders_Items as it stands and load nothing. CheckResponseBestand,
 * ResponseBestand and Afzender take their order as an argument and query the database, independent
 * of the current line.
 */
#include "orders/orders/dmorders.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/orderresponsacties.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"
#include "platform/system/logging.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>

// What the windows ask of the current order line: its parties, their
// contacts, references and article numbers, and whether its response may go out.

namespace orders {

using platform::Log;
using platform::LogChannel;

namespace {

// Tests the form alone: exactly thirteen digits. The check digit is not computed, and spaces make
// it fail, so pass a trimmed code.
bool IsGLN(const QString &code)
{
    static const QRegularExpression dertien(QStringLiteral("^[0-9]{13}$"));
    return dertien.match(code).hasMatch();
}

} // namespace

bool TDM_ORDERS::HeeftHuidigeRegel() const
{
    // A closed dataset counts as having no line; this does not load one.
    return cdsOrders_Items->active() && !cdsOrders_Items->isEmpty();
}

bool TDM_ORDERS::HuidigeRegelVerstuurd() const
{
    return HeeftHuidigeRegel() && StatusVergrendeld(cdsOrders_Items->trimmedText("RESPONSE_VERSTUURD"));
}

int TDM_ORDERS::HuidigeRegelStatus() const
{
    // A 0 can also be the stored status of an unanswered line; ask HeeftHuidigeRegel to tell that
    // from having no line.
    return HeeftHuidigeRegel() ? cdsOrders_Items->fieldByName(QStringLiteral("RESP_STATUS")).asInteger() : 0;
}

// Needs a current line, and the caller must have asked HuidigeRegelVerstuurd, since neither is
// tested here.
void TDM_ORDERS::HuidigeRegelStatusZetten(int status)
{
    // An edit already open is continued, so the post below also stores the other fields changed in
    // it.
    if (!cdsOrders_Items->editing())
        cdsOrders_Items->edit();
    cdsOrders_Items->fieldByName(QStringLiteral("RESP_STATUS")).setValue(status);
    cdsOrders_Items->post();
}

TDM_ORDERS::Ontbrekend TDM_ORDERS::HuidigeRegelOntbreekt() const
{
    // The values fill Ontbrekend by position, fustcode first. A container code of spaces counts as
    // missing.
    return {cdsOrders_Items->trimmedText("FUSTCODE").isEmpty(), cdsOrders_Items->integer("TRANSPORTMIDDEL") == 999};
}

bool TDM_ORDERS::RegelveldBerekend(const QString &veld) const
{
    return cdsOrders_Items->fieldByName(veld).isCalculated();
}

QString TDM_ORDERS::HuidigeProductnaam() const
{
    return HeeftHuidigeRegel() ? m_vbn.producten().GetProductnaam(cdsOrders_Items->integer("PRODUCTCODE")) : QString();
}

// Leaves the new row in its insert state: nothing is stored until it is posted, for instance
// through KenmerkBewaren. The order and item tie the row to its line, so a current line is
// required.
void TDM_ORDERS::KenmerkToevoegen()
{
    const QVariant order = cdsOrders_Items->fieldByName(QStringLiteral("ORDERNUMMER")).value();
    const QVariant item = cdsOrders_Items->fieldByName(QStringLiteral("ITEM")).value();
    cdsItm_Kenmerken->append();
    cdsItm_Kenmerken->fieldByName(QStringLiteral("ORDERNUMMER")).setValue(order);
    cdsItm_Kenmerken->fieldByName(QStringLiteral("ITEM")).setValue(item);
}

TDM_ORDERS::Kenmerk TDM_ORDERS::HuidigKenmerk() const
{
    return KenmerkOp(*cdsItm_Kenmerken);
}

// Does not post, unlike HuidigeRegelStatusZetten; the value stays in the open edit until the
// caller posts or cancels it.
void TDM_ORDERS::KenmerkwaardeZetten(platform::Dataset &kenmerken, const QVariant &waarde)
{
    if (!kenmerken.editing())
        kenmerken.edit();
    kenmerken.fieldByName(QStringLiteral("WAARDE")).setValue(waarde);
}

TDM_ORDERS::Kenmerk TDM_ORDERS::KenmerkOp(const platform::Dataset &k)
{
    return {k.fieldByName(QStringLiteral("ORDERNUMMER")).value(), k.fieldByName(QStringLiteral("ITEM")).value(), k.trimmedText("KENMERK"),
            k.trimmedText("WAARDE")};
}

std::optional<int> TDM_ORDERS::HuidigLijstItem() const
{
    const platform::Dataset &lijst = *cdsOrder_Items_lean;
    if (!lijst.active() || lijst.isEmpty())
        return std::nullopt;
    return lijst.fieldByName(QStringLiteral("ITEM")).asInteger();
}

QString TDM_ORDERS::bedrijfsnaam(const QString &gln) const
{
    // An empty code is answered without going to the code lists.
    return gln.isEmpty() ? QString() : m_vbn.relaties().GetBedrijfsnaamVolledig(gln);
}

QString TDM_ORDERS::Get_Artikelnummer(const QString &type)
{
    OrderDetailsLaden();
    // A type the line does not have gives an empty string. The number is returned untrimmed.
    return cdsItm_Artikelnummers->lookup(QStringLiteral("ARTIKELNR_TYPE"), type, QStringLiteral("ARTIKELNUMMER")).toString();
}

std::optional<TDM_ORDERS::NADPartij> TDM_ORDERS::Get_NAD(const QString &nadType)
{
    OrderDetailsLaden();
    // Asking for both fields in one look-up makes them come from the same row, as a list in the
    // order named. A row with "AB12  " and 3 becomes {"AB12", 3}.
    const QVariant rij = cdsItm_NAD->lookup(QStringLiteral("NAD_TYPE"), nadType, QStringLiteral("OMSCHRIJVING;VOLGNUMMER"));
    if (!rij.isValid() || rij.isNull())
        return std::nullopt;
    const QVariantList waarden = rij.toList();
    return NADPartij{waarden.value(0).toString().trimmed(), waarden.value(1).toInt()};
}

// Prefers the party's own code when it has the form of a GLN. A party sent as "AB12" falls through
// to the CONTACT_EAN of its first contact by VOLGNR, which may be empty.
QString TDM_ORDERS::Get_NAD_EAN(const QString &nadType)
{
    const std::optional<NADPartij> partij = Get_NAD(nadType);
    if (!partij)
        return {};
    if (IsGLN(partij->code))
        return partij->code;
    // The party row supplies the item for the contact key; the order comes from Ordernummer.
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), partij->volgnummer, QStringLiteral("ORDERITEM"));
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select first 1 CONTACT_EAN from ORDERITEM_NAD_CONTACT where ORDERNUMMER = ? and "
                                     "ITEM = ? and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
                      {Ordernummer, item, partij->volgnummer})
        .toString()
        .trimmed();
}

QString TDM_ORDERS::Get_Referentie(const QString &type)
{
    OrderDetailsLaden();
    return cdsItm_Ordernummers->lookup(QStringLiteral("REFERENTIE_TYPE"), type, QStringLiteral("REFERENTIE")).toString();
}

namespace {

// Phone, fax and code carry their own label and spacing and stay empty when absent, so the
// callers' formats never show a label without a value.
struct Contactdelen {
    QString naam, tel, fax, code;
};

// Reads the columns by position, so it depends on the column order of the select in contactenVan.
Contactdelen contactdelen(masterdata::TDM_VBN &vbn, const QSqlRecord &rij)
{
    Contactdelen c;
    const QString ean = rij.value(0).toString().trimmed();
    c.naam = rij.value(1).toString().trimmed();
    // A contact sent without a name but with an EAN gets its company name from the code lists.
    if (c.naam.isEmpty() && !ean.isEmpty())
        c.naam = vbn.relaties().GetBedrijfsnaamVolledig(ean);
    const QString tel = rij.value(2).toString().trimmed();
    const QString fax = rij.value(3).toString().trimmed();
    // Phone 123 becomes "tel:123 " and fax 456 becomes " fax:456 ", including the spaces.
    if (!tel.isEmpty())
        c.tel = QStringLiteral("tel:") + tel + u' ';
    if (!fax.isEmpty())
        c.fax = QStringLiteral(" fax:") + fax + u' ';
    if (!ean.isEmpty())
        c.code = QStringLiteral(" [") + ean + u']';
    return c;
}

// The contacts of one party of an order line, in their order.
std::vector<Contactdelen> contactenVan(const QSqlDatabase &db, masterdata::TDM_VBN &vbn, const QVariant &order, const QVariant &item, int volgnummer)
{
    std::vector<Contactdelen> contacten;
    for (const QSqlRecord &rij :
         platform::leesRijen(db, QStringLiteral("select CONTACT_EAN, CONTACT_NAAM, CONTACT_TELEFOON, CONTACT_FAX from ORDERITEM_NAD_CONTACT "
                                            "where ORDERNUMMER = ? and ITEM = ? and ITEM_NAD_VOLGNR = ? order by VOLGNR"),
                             {order, item, volgnummer}))
        contacten.push_back(contactdelen(vbn, rij));
    return contacten;
}

} // namespace

QString TDM_ORDERS::Get_KoperContacten()
{
    const std::optional<NADPartij> koper = Get_NAD(QStringLiteral("BY"));
    if (!koper)
        return {};
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), koper->volgnummer, QStringLiteral("ORDERITEM"));
    QStringList regels;
    // The size before appending gives the number, so the first contact is [1]. The four texts go
    // in through one arg call, which keeps a percent sign in a name from being taken for a
    // placeholder.
    for (const Contactdelen &c : contactenVan(m_dm.sqlConn(), m_vbn, Ordernummer, item, koper->volgnummer))
        regels << QStringLiteral("[%1] %2, %3%4 %5").arg(regels.size() + 1).arg(c.naam, c.tel, c.fax, c.code);
    return regels.join(QStringLiteral("\r\n"));
}

QString TDM_ORDERS::Get_PartijInfo(const QString &nadType)
{
    const std::optional<NADPartij> partij = Get_NAD(nadType);
    if (!partij)
        return {};
    // The company name is the first line and each contact brings its own line break, so a party
    // without contacts gives the name alone.
    QString info = bedrijfsnaam(partij->code);
    const QVariant item = cdsItm_NAD->lookup(QStringLiteral("VOLGNUMMER"), partij->volgnummer, QStringLiteral("ORDERITEM"));
    for (const Contactdelen &c : contactenVan(m_dm.sqlConn(), m_vbn, Ordernummer, item, partij->volgnummer))
        info += QStringLiteral("\r\n%1, %2 %3 %4").arg(c.naam, c.tel, c.fax, c.code);
    return info;
}

namespace {

// A response that stays without a reason of its own to tell.
[[noreturn]] void nietVerzonden()
{
    platform::stopMetMelding(QStringLiteral("Response is NIET verzonden."));
}

} // namespace

// Checks status, then address, then file, so the user is not asked about the address of a response
// that was already sent. Nothing is marked as sent here; that is MarkeerVerzonden's task.
TDM_ORDERS::Responsbestemming TDM_ORDERS::CheckResponseBestand(platform::Dialogs &dlg, int order, int regel, const QString &adres,
                                                              bool viaDeelnemerslijst)
{
    const std::vector<QSqlRecord> rijen = platform::leesRijen(m_dm.sqlConn(), QStringLiteral("Select RESPONSE_BESTAND,RESPONSE_VERSTUURD,GLN_COMPANYCODE_SENDER, (Select MAIL_RESPONSE from "
                                                     "orders where orders.nummer= ordernummer) MAIL_RESPONSE, MAIL_AFZENDER  from orders_Items where "
                                                     "ordernummer=? and item=? "),
                                      {order, regel});
    const bool gevonden = !rijen.empty();
    // A line that was not found leaves the status empty, which ends the action at the second
    // status check; the code after it can rely on a real row.
    const QSqlRecord rij = gevonden ? rijen.front() : QSqlRecord();
    if (!gevonden)
        Log::warning(LogChannel::Sql, QStringLiteral("Orderregel %1/%2 niet gevonden").arg(order).arg(regel));
    const QString verstuurd = gevonden ? rij.value(1).toString().trimmed() : QString();
    if (verstuurd == u"J")
        nietVerzonden();
    // Exactly "N" passes; an empty or NULL status stops here as well.
    if (verstuurd != u"N")
        platform::stopMetWaarschuwing(QStringLiteral("Status van order onbepaald. Controleer de gegevens\rordernr: %1\r"
                                                     "Probeer een nieuwe response aan te maken")
                                          .arg(order));
    Responsbestemming bestemming{adres, {}};
    // The list's address replaces `adres` even when it is empty, which then leads to the question
    // below.
    if (viaDeelnemerslijst)
        bestemming.adres = m_vbn.relaties().GetDeelnemerEmail(rij.value(2).toString().trimmed());
    if (bestemming.adres.trimmed().isEmpty()) {
        const QString afzender = rij.value(4).toString().trimmed();
        const platform::Answer antwoord = dlg.ask(
            QStringLiteral("Kan response bestand niet versturen: Afzender onbepaald (komt niet in deelnemerslijst voor).\r"
                           "Wilt u de order sturen naar de afzender ? (%1)")
                .arg(afzender),
            platform::Buttons::YesNo, platform::DialogIcon::Information);
        // Any answer but Yes, including a dismissed question, stops the sending.
        if (antwoord != platform::Answer::Yes)
            nietVerzonden();
        bestemming.adres = afzender;
    }
    // An empty name means no file was recorded and gives the general message; a recorded file that
    // is gone from disk gets a warning with its path.
    bestemming.bestand = rij.value(0).toString().trimmed();
    if (bestemming.bestand.isEmpty())
        nietVerzonden();
    if (!QFileInfo::exists(bestemming.bestand))
        platform::stopMetWaarschuwing(QStringLiteral("Kan het aangemaakte responsebericht niet meer vinden:\r%1\r"
                                                     "Probeer een nieuwe response aan te maken")
                                          .arg(bestemming.bestand));
    return bestemming;
}

QString TDM_ORDERS::ResponseBestand(int order, int item)
{
    // No such line and a NULL file name both give an empty string. The name is not trimmed here,
    // as it is in CheckResponseBestand.
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select RESPONSE_BESTAND from ORDERS_ITEMS where ORDERNUMMER = ? and ITEM = ?"),
                                {order, item})
        .toString();
}

QString TDM_ORDERS::Afzender(int order)
{
    return m_dm.Get_StrValue(QStringLiteral("select GLN_COMPANYCODE_SENDER from ORDERS where NUMMER = ?"), {order});
}

} // namespace orders
