// "Partijregel opslaan": a lot of the note becomes a product of the grower's
// own list (or a new code becomes an empty product), so that the next lot of
// that kind fills itself.
#include "deliverynotes/editor/aanvoerbrief.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/products/sorteerkodenopslag.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

namespace deliverynotes {

using platform::Dataset;

namespace {

const QString NUMMER = QStringLiteral("NUMMER");

QVariant waarde(const Dataset *ds, const char *naam)
{
    return ds->fieldByName(QString::fromLatin1(naam)).value();
}

// A lot's text code ("575") into the product's number column; null when empty.
QVariant alsGetal(const QVariant &tekst)
{
    bool ok = false;
    const int getal = tekst.toString().trimmed().toInt(&ok);
    return ok ? QVariant(getal) : QVariant();
}

// The product's letter sort codes (positions 1-6) from the lot: 1-4 from the
// lot row, 5 and 6 from its extra sort codes.
QList<masterdata::SorteerkodeInvoer> sorteerkodenVanPartij(const QSqlDatabase &db, const masterdata::TDM_VBN &vbn, const Dataset *partijen, int partij)
{
    QList<masterdata::SorteerkodeInvoer> rijen;
    auto rij = [&rijen, &vbn](int positie, const QString &kode, const QString &waarde) {
        masterdata::SorteerkodeInvoer invoer;
        invoer.positie = positie;
        invoer.kode = kode.trimmed();
        invoer.waarde = waarde.trimmed();
        // Nothing counts as loaded: a filled position replaces the product's
        // row, an empty one leaves it alone.
        invoer.vervangt = true;
        if (!invoer.kode.isEmpty()) {
            const QString tekst = vbn.producten().GetKenmerktypeOmschrijving(invoer.kode);
            invoer.omschrijving = tekst.isEmpty() ? invoer.kode : tekst;
        }
        rijen << invoer;
    };
    for (int positie = 1; positie <= 4; ++positie)
        rij(positie, waarde(partijen, QStringLiteral("SK%1").arg(positie).toLatin1().constData()).toString(),
            waarde(partijen, QStringLiteral("SK%1_WAARDE").arg(positie).toLatin1().constData()).toString());
    for (int positie = 5; positie <= 6; ++positie) {
        const std::vector<QSqlRecord> extra = platform::leesRijen(
            db, QStringLiteral("select first 1 SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? and VOLGNUMMER = ?"),
            {partij, positie});
        const QString kode = extra.empty() ? QString() : extra.front().value(0).toString();
        if (!kode.trimmed().isEmpty())
            rij(positie, kode, extra.front().value(1).toString());
    }
    return rijen;
}

// The product's own fields from the lot.
void productVeldenVanPartij(Dataset &pr, const Dataset *partijen, bool floraHollandKlok)
{
    auto zet = [&pr](const char *naam, const QVariant &w) { pr.fieldByName(QString::fromLatin1(naam)).setValue(w); };
    zet("PRODUKTNAA", waarde(partijen, "OMSCHRIJVING"));
    zet("PRODUKTN_2", waarde(partijen, "OMSCHRIJVING2"));
    zet("SERVICEKOD", alsGetal(waarde(partijen, "SERVICECODE")));
    zet("PRODUKTKOD", waarde(partijen, "PRODUCTCODE"));
    zet("FUSTKODE", alsGetal(waarde(partijen, "FUST_CODE")));
    zet("FHFUSTKODE", alsGetal(waarde(partijen, "FUST_CODE")));
    zet("INHOUDFUST", waarde(partijen, "FUST_INHOUD"));
    zet("AANTALFUST", waarde(partijen, "FUST_AANTAL"));
    if (floraHollandKlok)
        zet("INFOKODE", waarde(partijen, "INFOCODE"));
    zet("PK_A", waarde(partijen, "POS1"));
    zet("PK_B", waarde(partijen, "POS2"));
    zet("PK_C", waarde(partijen, "POS3"));
    zet("KK1", waarde(partijen, "KK1"));
    zet("KK2", waarde(partijen, "KK2"));
    zet("KWEKER_ANR", waarde(partijen, "ARTIKELNR_VERKOPER"));
    zet("KOPER_ANR", waarde(partijen, "ARTIKELNR_KOPER"));
    zet("EAN_BARCODE", waarde(partijen, "ARTIKEL_EAN_BARCODE"));
    zet("EINDKL_ANR", waarde(partijen, "ARTIKELNR_EINDKLANT"));
    zet("PP", waarde(partijen, "PLANTENPASPOORT"));
    zet("EIGEN_PRODUCTOMSCHRIJVING", waarde(partijen, "EIGEN_PRODUCTOMSCHRIJVING"));
}

// The code "Partijregel opslaan" stores a product under.
QString productKode(const QString &invoer)
{
    return invoer.trimmed().left(15);
}

// What "Partijregel opslaan" meets with code `kode`: whether it takes the
// current lot (posted now when it is being typed), the first existing
// product with that code (0: none) and whether that is another product than
// the lot's own.
struct BestaandeKode {
    bool metPartij = false;
    int produkt = 0;
    bool ander = false;
};

BestaandeKode bestaandeKode(const QSqlDatabase &db, Dataset *partijen, const QString &kode, bool vanPartij)
{
    BestaandeKode b;
    b.metPartij = vanPartij && partijen->viewRowCount() > 0 && partijen->currentViewRow() >= 0;
    if (b.metPartij && partijen->state() != platform::DatasetState::Browse)
        partijen->post();
    const QString huidig = b.metPartij ? platform::leesWaarde(db, QStringLiteral("select KODE from PRODUKT where NUMMER = ?"),
                                                              {waarde(partijen, "PRODUCTNUMMER").toInt()})
                                             .toString()
                                       : QString();
    b.produkt = platform::leesWaarde(db, QStringLiteral("select first 1 NUMMER from PRODUKT where KODE = ? order by NUMMER"), {kode}).toInt();
    b.ander = b.produkt != 0 && kode != huidig.trimmed();
    return b;
}

} // namespace

QString Aanvoerbrief::EigenKodeVanPartij() const
{
    const int produkt = m_eab.cdsPartijen->fieldByName(QStringLiteral("PRODUCTNUMMER")).asInteger();
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select KODE from PRODUKT where NUMMER = ?"), {produkt}).toString().trimmed();
}

std::optional<QString> Aanvoerbrief::PartijregelVraag(const QString &invoer, bool vanPartij)
{
    const QString kode = productKode(invoer);
    if (kode.isEmpty() || !bestaandeKode(m_dm.sqlConn(), m_eab.cdsPartijen, kode, vanPartij).ander)
        return std::nullopt;
    return QStringLiteral("Deze code bestaat al. Wilt u de bestaande product-gegevens overschrijven ?");
}

Aanvoerbrief::Partijproduct Aanvoerbrief::PartijregelNaarProduct(const QString &invoer, bool vanPartij)
{
    const QString kode = productKode(invoer);
    if (kode.isEmpty())
        return {};
    core::TDM &dm = m_dm;
    Dataset *partijen = m_eab.cdsPartijen;
    const BestaandeKode bestaand = bestaandeKode(m_dm.sqlConn(), partijen, kode, vanPartij);
    const bool metPartij = bestaand.metPartij;
    const bool planten = IsPlanten(m_eab.soorten().GetAanvoerType());
    const QString soort = planten ? QStringLiteral("N") : QStringLiteral("J");
    int produkt = bestaand.produkt;

    // The new product, its fields and the letter's sort codes are stored as
    // one: a refused field or code keeps the product as it was (or makes
    // none), never its fields without its codes. What this tells waits
    // until the transaction has ended.
    Dataset *lijst = dm.cdsproductlijst;
    Dataset *pr = dm.cdsProdukt;
    platform::UitgesteldeMeldingen meldingen(m_dlg);
    try {
        platform::TransactionScope transactie(m_dm.verbinding());
        if (produkt == 0) {
            produkt = dm.producten().NieuwProdukt();
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("update PRODUKT set KODE = ?, SNIJBLOEME = ? where NUMMER = ?"), {kode, soort, produkt});
        }
        dm.DatasetVerversen(lijst);
        bool gevonden = lijst->locate(NUMMER, produkt);
        if (!gevonden && lijst->filtered()) {
            lijst->setFiltered(false);
            gevonden = lijst->locate(NUMMER, produkt);
            if (gevonden && lijst->fieldByName(QStringLiteral("SNIJBLOEME")).asString().trimmed() != soort)
                meldingen.warning(QStringLiteral("Let op : Geselecteerde productsoort (Bloem/Plant) komt niet overeen met het aanvoertype."));
        }
        if (!gevonden)
            return {0, QStringLiteral("Kan het produkt met code %1 niet vinden. Controleer de gegevens...").arg(kode)};

        dm.producten().ProduktLaden(produkt);
        pr->edit();
        auto zet = [pr](const char *naam, const QVariant &w) { pr->fieldByName(QString::fromLatin1(naam)).setValue(w); };
        if (metPartij)
            productVeldenVanPartij(*pr, partijen, m_eab.soorten().IsFloraHollandKlok());
        // The lot carries the note's quality choice.
        const QString kwaliteit = metPartij ? waarde(partijen, "KWALITEIT").toString().trimmed() : QString();
        if (!kwaliteit.isEmpty())
            zet("KWALITEIT", kwaliteit);
        zet("SNIJBLOEME", soort);
        zet("ZICHTBAAR", QStringLiteral("J"));
        pr->post();
        if (metPartij) {
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where produkt=? and BriefPOS<5"), {produkt});
            masterdata::ProduktSorteerkodenBewaren(dm, produkt, sorteerkodenVanPartij(m_dm.sqlConn(), m_vbn, partijen, waarde(partijen, "NUMMER").toInt()));
        }
        platform::Vastleggen(transactie);
    } catch (...) {
        // Back to what is stored: the product as it was, in the form and in
        // the list; the lot keeps what the grower typed.
        if (pr->active()) {
            if (pr->editing())
                pr->cancel();
            pr->cancelUpdates();
        }
        dm.DatasetVerversen(lijst);
        throw;
    }
    meldingen.vertel();

    dm.DatasetVerversen(lijst);
    if (!lijst->locate(NUMMER, produkt))
        m_dlg.showMessage(QStringLiteral("Het nieuwe product staat nog niet in de lijst (!)"));
    dm.producten().ProduktLaden(produkt);
    return {produkt, {}};
}

bool Aanvoerbrief::ProductOvernemen(int produkt, bool nieuwePartij)
{
    core::TDM &dm = m_dm;
    Dataset *lijst = dm.cdsproductlijst;
    Dataset *partijen = m_eab.cdsPartijen;
    dm.DatasetVerversen(lijst);
    ProductlijstFilteren(false);
    // Without a current lot there is nothing to take the product over.
    if (!nieuwePartij && (partijen->viewRowCount() == 0 || partijen->currentViewRow() < 0))
        return false;
    if (!lijst->locate(NUMMER, produkt)) {
        lijst->setFiltered(false);
        if (!lijst->locate(NUMMER, produkt))
            m_dlg.showMessage(QStringLiteral("Dit product staat niet meer in de productlijst van Tulvermark. Controleer de data ! "
                                                           "(Herstart zonodig Tulvermark) \r\nintern nummer:")
                                            + QString::number(produkt));
        ProductlijstFilteren(false);
    }
    if (nieuwePartij)
        return partijVanProduct(produkt);
    ProductNaarPartij(produkt);
    partijen->post();
    const int partij = waarde(partijen, "NUMMER").toInt();
    ExtraSorteerkodenVanProduct(partij, produkt);
    m_eab.PartijBeeldenVanProduct(produkt, partij, CaacFotocode(),
                                  waarde(partijen, "BARCODE_IN_GRID").toString() + waarde(partijen, "VOLGLETTER").toString());
    return true;
}

} // namespace deliverynotes
