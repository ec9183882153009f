#include "orders/orders/dmorders.h"

#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/eerstevansoort.h"
#include "orders/orders/koperbijean.h"
#include "orders/orders/ordertekst.h"
#include "orders/orders/overzichttijden.h"
#include "orders/orders/overzichtvelden.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <algorithm>
#include <functional>

// The overview of order lines of the main window's Orders tab: its statement
// and the texts calculated for each of its rows.

namespace orders {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

// The file's name without its folder; '/' and '\\' both end a folder, as
// the senders' paths may come from either kind of system.
QString bestandZonderMap(const QString &pad)
{
    return pad.mid(std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\')) + 1);
}

// The text kept in `bewaard` for `gln`, made by `maak` the first time.
QString eenmaal(QHash<QString, QString> &bewaard, const QString &gln, const std::function<QString()> &maak)
{
    const auto gevonden = bewaard.constFind(gln);
    return gevonden != bewaard.constEnd() ? *gevonden : *bewaard.insert(gln, maak());
}

} // namespace

QString TDM_ORDERS::koperTekst(const QString &koperEan)
{
    return eenmaal(m_koperTeksten, koperEan, [this, &koperEan] { return KoperTekst(m_dm, m_vbn, koperEan); });
}

QString TDM_ORDERS::afkomstTekst(const QString &gln)
{
    return eenmaal(m_afkomstTeksten, gln, [this, &gln] {
        bool bekend = false;
        return m_vbn.relaties().GetDeelnemerNaam(gln, bekend);
    });
}

QString TDM_ORDERS::OrderEnRegelInfoSql(int periode, int statusfilter)
{
    // The parties, references and contacts of every line come from two grouped tables joined to the
    // lines, one look-up each per line instead of one per column. A party without a name shows as
    // '?', as a missing one does.
    const auto eerstePartij = [](const char *type, const char *alias) {
        return EersteVanSoort(QStringLiteral("N.NAD_TYPE"), type, QStringLiteral("N.VOLGNUMMER"), QStringLiteral("N.OMSCHRIJVING"), alias);
    };
    const auto naam = [](const char *alias) {
        return WaardeVanEerste(QStringLiteral("P.") + QLatin1StringView(alias), QStringLiteral("'?'")) + QLatin1Char(' ')
            + QLatin1StringView(alias) + QStringLiteral("_EAN");
    };
    const QString partijen = QStringLiteral("left join (select N.ORDERNUMMER, N.ORDERITEM, ") + eerstePartij("BY", "KOPER")
        + QStringLiteral(", ") + eerstePartij("DP", "AFLEVERADRES") + QStringLiteral(", ") + eerstePartij("SE", "KWEKER")
        + QStringLiteral(", ") + eerstePartij("SR", "VEILING")
        + QStringLiteral(", min(iif(N.NAD_TYPE = 'BY', R.REFERENTIE, null)) KOPER_ORDERNUMMER, "
                         "min(iif(N.NAD_TYPE = 'SR', R.REFERENTIE, null)) BB_ORDERNUMMER from ORDERITEM_NAD N "
                         "left join ORDERITEM_ORDERNUMMERS R on R.ORDERNUMMER = N.ORDERNUMMER and R.ITEM = N.ORDERITEM and "
                         "R.NAD_VOLGNUMMER = N.VOLGNUMMER and R.REFERENTIE_TYPE = 'ON' group by N.ORDERNUMMER, N.ORDERITEM) P "
                         "on P.ORDERNUMMER = I.ORDERNUMMER and P.ORDERITEM = I.ITEM "
                         "left join (select C.ORDERNUMMER, cast(list(distinct trim(C.CONTACT_NAAM) || coalesce(', tel: ' || "
                         "nullif(trim(C.CONTACT_TELEFOON), ''), ''), ', ') as varchar(4000)) CONTACTINFO from ORDERITEM_NAD_CONTACT C "
                         "group by C.ORDERNUMMER) C on C.ORDERNUMMER = O.NUMMER ");
    QString sql = QStringLiteral("select O.MAIL_RESPONSE, O.NUMMER, O.DOCUMENT_VNR, O.BESTANDSNAAM, O.DOCUMENT_ID, "
                                 "O.BERICHT_ID, I.*, case when I.OMSCHRIJVING is null then I.TEKST2 else I.OMSCHRIJVING || "
                                 "coalesce(' (' || I.TEKST2 || ')', '') end OMSCHRIJVINGUITGEBREID, ")
        + naam("KOPER") + QStringLiteral(", ") + naam("AFLEVERADRES") + QStringLiteral(", ") + naam("KWEKER")
        + QStringLiteral(", ") + naam("VEILING") + QStringLiteral(", P.KOPER_ORDERNUMMER, P.BB_ORDERNUMMER, C.CONTACTINFO ");
    // "Vandaag" and "deze week": the items of orders made since then and the items delivered since then. The
    // two halves are found each by its own index and joined as keys: an OR across the two tables would make
    // the engine read one of them whole.
    const QString vanaf = periode == 0 ? QStringLiteral("'TODAY'") : QStringLiteral("cast('TODAY' as date) - 7");
    if (periode == 0 || periode == 1)
        sql += QStringLiteral("from (select I2.ORDERNUMMER, I2.ITEM from ORDERS O2 join ORDERS_ITEMS I2 on I2.ORDERNUMMER = O2.NUMMER "
                              "where O2.TIJDSTEMPEL >= %1 union select I3.ORDERNUMMER, I3.ITEM from ORDERS_ITEMS I3 "
                              "where I3.LEVERDATUM >= %1) K join ORDERS O on O.NUMMER = K.ORDERNUMMER join ORDERS_ITEMS I on "
                              "I.ORDERNUMMER = K.ORDERNUMMER and I.ITEM = K.ITEM %2where 1 = 1 ")
                   .arg(vanaf, partijen);
    else
        sql += QStringLiteral("from ORDERS O join ORDERS_ITEMS I on I.ORDERNUMMER = O.NUMMER %1where 1 = 1 ").arg(partijen);
    if (periode < 0 || periode > 2)
        return sql;
    switch (statusfilter) {
    case 1:
        // A line nobody answered yet has no status at all: it is just as open.
        sql += QStringLiteral(" AND (I.RESP_STATUS in ( %1, %2) or I.RESP_STATUS is null) ").arg(0).arg(-1);
        break;
    case 2:
        sql += QStringLiteral(" AND I.RESPONSE_VERSTUURD <> 'J'  and I.RESP_STATUS >0  ");
        break;
    case 3:
        sql += QStringLiteral(" AND I.RESPONSE_VERSTUURD  = 'J'  ");
        break;
    case 4:
        // Ready for a delivery note: accepted, the answer sent to the buyer, and not yet on a note.
        sql += QStringLiteral(" AND ( ( I.RESP_STATUS in (%1,%2) ) AND ( I.RESPONSE_VERSTUURD = 'J' ) AND ( coalesce(I.EAB, 0) = 0 )  ) ")
                   .arg(5)
                   .arg(24);
        break;
    default:
        break;
    }
    return sql;
}

void TDM_ORDERS::OpenOrderEnRegelInfo(platform::Dialogs &dlg, int periode, int statusfilter)
{
    if (statusfilter > 4)
        dlg.warning(QStringLiteral("onbekende stautsfilter : %1").arg(statusfilter));
    if (periode < 0 || periode > 2)
        dlg.warning(QStringLiteral("onbekende periodefilter : %1").arg(periode));
    const QString sql = OrderEnRegelInfoSql(periode, statusfilter);
    Log::note(LogChannel::Sql, sql);
    // Buyers or code lists may have changed since the last load.
    m_koperTeksten.clear();
    m_afkomstTeksten.clear();
    m_aanbodsbankGLN = AanbodsbankGLN();
    m_tijden = OverzichtTijden(klok());
    Vul_ClientDataset(cdsOrderEnRegelInfo, sql);
    // The first row's order becomes current (or none); its details wait until something reads them.
    SetOrdernummer(cdsOrderEnRegelInfo->isEmpty() ? 0 : cdsOrderEnRegelInfo->integer("ORDERNUMMER"));
}

void TDM_ORDERS::zetOverzichtVelden()
{
    Dataset *o = cdsOrderEnRegelInfo;
    for (const char *naam : {"Koper", "Deelnemer_email", "Document /vnr", "Bestelling", "Productomschrijving", "Product",
                             "bestand", "calcProductOmschrijving", "Afkomst_EAN", "Afkomst_info", "calcStatus",
                             "calcResponseStatus", "calcAangemaakt", "calcBelading", "calcAntwoordenVoor"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::QString, 300);
    for (const char *naam : {"Statusnummer", "calcResp_Status"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::Int);
    for (const char *naam : {"Aanbodsbank", "calcEAB", "calcTeLaat"})
        o->addCalculatedField(QString::fromLatin1(naam), QMetaType::Bool);

    m_overzichtBerekening = [this](Dataset &d) {
        if (!m_overzichtVelden || m_overzichtVelden->dataset != &d)
            m_overzichtVelden = std::make_unique<OverzichtVelden>(d);
        const OverzichtVelden &v = *m_overzichtVelden;
        const bool aanbodsbank = IsAanbodsbank(v.glnAfzender->asString(), m_aanbodsbankGLN);
        const bool zonderStatus = v.respStatus->isNull();
        const int st = v.respStatus->asInteger();
        v.aanbodsbank->setValue(aanbodsbank);

        const QString koperEan = v.koperEan->asString().trimmed();
        const QString koper = koperTekst(koperEan);
        const QString contact = v.contactInfo->asString();
        v.koper->setValue(contact.isEmpty() ? koper : koper + QStringLiteral("contact: ") + contact);
        const QString antwoordAdres = v.mailResponse->asString().trimmed();
        v.deelnemerEmail->setValue(antwoordAdres.isEmpty() ? QStringLiteral("Afzender onbepaald.") : antwoordAdres);
        v.documentVnr->setValue(v.documentId->asString() + QStringLiteral(" /") + v.documentVnrNummer->asString());
        v.bestelling->setValue(QString::number(v.aantalBesteld->asInteger()) + u' ' + BesteleenheidTekst(v.besteleenheid->asString()));
        v.productomschrijving->setValue(v.omschrijving->asString());
        v.product->setValue(v.productcode->asString());
        v.bestand->setValue(bestandZonderMap(v.bestandsnaam->asString()));
        QString product = v.omschrijvingUitgebreid->asString();
        if (product.trimmed() == u"()")
            product = QStringLiteral("(VBN :) ") + m_vbn.producten().GetProductnaam(v.productcode->asInteger());
        v.calcProductOmschrijving->setValue(product);
        const QString veiling = v.veilingEan->asString().trimmed();
        const QString afkomst = veiling.isEmpty() ? koperEan : veiling;
        v.afkomstEan->setValue(afkomst);
        v.afkomstInfo->setValue(afkomstTekst(afkomst));

        QVariant statusnummer;
        QString statustekst;
        if (aanbodsbank) {
            statustekst = QStringLiteral("LAB");
            statusnummer = 2;
        } else if (v.responseVerstuurd->asString().trimmed() == u"J") {
            statustekst = QStringLiteral("Verstuurd");
            statusnummer = 2;
        } else if (st == 0) { // also a line without any status yet
            statustekst = QStringLiteral("Openstaand");
            statusnummer = 0;
        } else if (st == 5 || st == 6 || st == 7 || st == 24) {
            statustekst = QStringLiteral("Klaar voor verzenden");
            statusnummer = 1;
        }
        v.calcStatus->setValue(statustekst);
        v.statusnummer->setValue(statusnummer);
        v.calcResponseStatus->setValue(aanbodsbank ? QStringLiteral("nvt") : ResponsOverzichtTekst(st));
        v.calcRespStatus->setValue(aanbodsbank ? QVariant(5) : zonderStatus ? QVariant() : QVariant(st));

        const OverzichtTijden::Tijden tijden = m_tijden.bereken(v.tijdstempel->asDateTime(), statusnummer.toInt() == 2);
        v.calcAangemaakt->setValue(tijden.aangemaakt);
        v.calcBelading->setValue(BeladingTekst(v.aantalTableaus->asInteger(), v.tmAantal->asInteger(), v.fustinhoud->asInteger()));
        v.calcEAB->setValue(v.eab->asInteger() > 0);
        v.calcTeLaat->setValue(tijden.teLaat);
        v.calcAntwoordenVoor->setValue(tijden.antwoordenVoor);
    };
    // Each open may bring other field objects.
    const Dataset::Event logOpen = o->beforeOpen;
    o->beforeOpen = [this, logOpen](Dataset &d) {
        m_overzichtVelden.reset();
        logOpen(d);
    };
    o->beforeRefresh = [this](Dataset &) { m_overzichtVelden.reset(); };
    o->onCalcFields = m_overzichtBerekening;
}

void TDM_ORDERS::OverzichtBerekenen(bool aan)
{
    cdsOrderEnRegelInfo->onCalcFields = aan ? m_overzichtBerekening : Dataset::Event{};
}

} // namespace orders
