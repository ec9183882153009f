/*
 * Collects what the label window shows from the central data module and the feature type list. The
 * product list and grower rows are the module's own datasets, so a sort, filter or load done here
 * is not private to the window. That is why the product list is opened first, sorted for the
 * choice and put back in its usual order afterwards. The signing grower comes from the current
 * grower row or from the settings, depending on MeerNAW.
 */
#include "deliverynotes/labels/etiketbronnen.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "core/settings/instellingwijzigingen.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"

namespace deliverynotes {

EtiketBronnen::EtiketBronnen(core::TDM &dm, const masterdata::TDM_VBN &vbn)
    : m_dm(dm)
    , m_vbn(vbn)
{
}

void EtiketBronnen::ProductlijstOpenen()
{
    core::Producten &producten = m_dm.producten();
    // An active list is used as it stands, without reading it again. The filter is set either way,
    // which undoes an earlier HeleLijst(true).
    if (!producten.ProductlijstActief())
        producten.ProductlijstVerversen();
    producten.AlleenZichtbareProdukten(true);
}

void EtiketBronnen::HeleLijst(bool heleLijst)
{
    // The argument is turned round: the whole list means the visible-only filter is off.
    m_dm.producten().AlleenZichtbareProdukten(!heleLijst);
}

QList<EtiketBronnen::Productkeuze> EtiketBronnen::Productkeuzes(bool alfabetisch)
{
    core::Producten &producten = m_dm.producten();
    // Sorts the shared list itself, and the order stays until ProductlijstHerstellen is called.
    producten.ProductlijstSorteren(alfabetisch);
    QList<Productkeuze> keuzes;
    for (const core::Producten::Productlijstregel &regel : producten.ProductlijstRegels())
        keuzes.append({regel.kode.trimmed() + QStringLiteral("  ") + regel.naam.trimmed(), regel.nummer});
    return keuzes;
}

void EtiketBronnen::ProductlijstHerstellen()
{
    m_dm.producten().ProductlijstSorteren(false);
}

EtiketProduct EtiketBronnen::Product(int nummer)
{
    core::Producten &producten = m_dm.producten();
    // The load must come first, because HuidigProduktEtiket takes no number and gives the product
    // that is current.
    producten.ProduktLaden(nummer);
    const core::Producten::ProduktEtiket p = producten.HuidigProduktEtiket();
    EtiketProduct e;
    e.naam = p.naam;
    e.inhoudFust = p.inhoudFust;
    e.opmerking = p.opmerking;
    e.snijbloem = p.snijbloemen;
    for (int positie = 1; positie <= 3; ++positie) {
        // Letter positions count from 1 and the arrays from 0, so position 3 fills index 2.
        e.sorteerkode[std::size_t(positie - 1)] = producten.Get_ProduktSorteerkode(nummer, positie);
        e.waarde[std::size_t(positie - 1)] = producten.Get_ProduktSorteerkodeWaarde(nummer, positie);
    }
    return e;
}

QString EtiketBronnen::KenmerkOmschrijving(const QString &code) const
{
    platform::Dataset *typen = m_vbn.cdsKenmerktype;
    // A list that is not open gives an empty text, and EtiketTekstenVanProduct then falls back on
    // its fixed caption.
    if (!typen->active())
        return {};
    return typen->lookup(QStringLiteral("FEATURE_TYPE_ID"), QVariantList{code}, QStringLiteral("DUTCH_FEATURE_TYPE_DESCRIPTION")).toString();
}

bool EtiketBronnen::MeerNAW() const
{
    return m_dm.instellingen().meerNAW();
}

platform::Dataset *EtiketBronnen::NAWLijst()
{
    // The caller gets the module's own dataset and must not delete it; the row it leaves current
    // is the one NAW reads.
    m_dm.DatasetVerversen(m_dm.cdsNAW);
    return m_dm.cdsNAW;
}

QStringList EtiketBronnen::NAWKolommen()
{
    return {QStringLiteral("KWEKER"), QStringLiteral("NAAM"), QStringLiteral("ADRES"), QStringLiteral("PC"), QStringLiteral("PLAATS")};
}

EtiketNAW EtiketBronnen::NAW(const QString &kwekernummer) const
{
    // With one grower the details come from the settings and only the number from the argument.
    // With several, the argument is ignored and the current row of cdsNAW decides, so the choice
    // must have been made before this call.
    if (!MeerNAW()) {
        const core::Instellingen i = m_dm.instellingen();
        return {kwekernummer,             i.naam().trimmed(),      i.adres().trimmed(),     i.postkode().trimmed(),
                i.woonplaats().trimmed(), i.telefoon1().trimmed(), i.telefoon2().trimmed()};
    }
    const platform::Dataset *rij = m_dm.cdsNAW;
    return {rij->text("KWEKER"), rij->text("NAAM"), rij->text("ADRES"), rij->text("PC"),
            rij->text("PLAATS"), rij->text("TEL1"), rij->text("TEL2")};
}

QString EtiketBronnen::PrinterVeld()
{
    return QStringLiteral("PRINTER_ETIKETTEN");
}

void EtiketBronnen::InstellingenBewaren()
{
    core::InstellingWijzigingen(m_dm).bewaren();
}

QString EtiketBronnen::Printer() const
{
    return m_dm.instellingen().printerEtiketten().trimmed();
}

} // namespace deliverynotes
