/*
 * Supplies the colours, fonts and titles of the result grids on top of the dataset model, and the
 * field and title lists those grids are built from. When a cell is painted, `data` gathers the
 * values of its row that matter and hands them to `PartijCel` or `TransactieCel`; other roles go
 * to the base class. The positions of those values are looked up at each model reset. Field lists
 * and title lists are parallel, so a change in one needs the same change in its partner.
 */
#include "orders/results/overzichtmodel.h"

#include "core/settings/kleuren.h"
#include "orders/results/overzichtkleuren.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QColor>
#include <QFont>

namespace orders {

OverzichtModel::OverzichtModel(platform::Dataset *ds, GridSoort soort, const QStringList &titels, QObject *ouder)
    : DatasetModel(ds, ouder)
    , m_soort(soort)
    , m_titels(titels)
{
    // Connected before the first direct call, so a later reset always finds new positions; the
    // direct call serves a dataset that is already open now.
    connect(this, &QAbstractItemModel::modelReset, this, &OverzichtModel::kolommenZoeken);
    kolommenZoeken();
}

void OverzichtModel::kolommenZoeken()
{
    // A field that is not there becomes -1, which `data` reads as "no value" instead of asking the
    // dataset.
    const auto kolom = [this](const char *naam) {
        const platform::Field *f = dataset()->findField(QString::fromLatin1(naam));
        return f ? f->index() : -1;
    };
    m_gemiddeld = kolom("VEILING_GEMPRIJS");
    m_gecorrigeerd = kolom("GECORRIGEERD");
    m_veiling = kolom("TRANSACTIE_VEILING");
    m_verschil = kolom("VERSCHIL");
}

QVariant OverzichtModel::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    // Titles go by section number, so the grid's columns must stand in the order of the title
    // list; a section past its end gets the base class's heading.
    if (richting == Qt::Horizontal && rol == Qt::DisplayRole && sectie < m_titels.size())
        return m_titels.at(sectie);
    return DatasetModel::headerData(sectie, richting, rol);
}

QVariant OverzichtModel::data(const QModelIndex &index, int rol) const
{
    // Grids of the kind `Andere` are not coloured, and text, alignment and the like never reach
    // the colour rules.
    if (m_soort == GridSoort::Andere || (rol != Qt::BackgroundRole && rol != Qt::ForegroundRole && rol != Qt::FontRole))
        return DatasetModel::data(index, rol);
    const platform::Field *veld = fieldAt(index.column());
    // Keeps `valueAt` from being asked for a row beyond the dataset's view.
    if (!veld || index.row() >= dataset()->viewRowCount())
        return DatasetModel::data(index, rol);
    // A column the dataset lacks yields an invalid value, which turns into an empty text or 0
    // below. Without GECORRIGEERD, for example, no lot is seen as marked.
    const auto waarde = [&](int kolom) { return kolom < 0 ? QVariant() : dataset()->valueAt(index.row(), kolom); };
    const QVariant gemiddeld = waarde(m_gemiddeld);
    // The two kinds treat a null average differently on the way in: for a lot it becomes 0, which
    // `PartijCel` takes as no average, while a transaction passes it on as an empty optional.
    const CelOpmaak cel = m_soort == GridSoort::Partij
                              ? PartijCel(veld->fieldName(), waarde(m_gecorrigeerd).toString(), waarde(m_veiling).toString(),
                                          waarde(m_verschil).toDouble(), gemiddeld.toDouble())
                              : TransactieCel(veld->fieldName(), waarde(m_verschil).toDouble(),
                                              gemiddeld.isNull() ? std::nullopt : std::optional<double>(gemiddeld.toDouble()));
    // An empty value, not the base class's answer, lets the view use its own background.
    if (rol == Qt::BackgroundRole)
        return cel.achtergrond ? QVariant(core::KleurNaarQColor(*cel.achtergrond)) : QVariant();
    if (rol == Qt::ForegroundRole) {
        const auto tekst = cel.tekstkleur();
        return tekst ? QVariant(core::KleurNaarQColor(*tekst)) : QVariant();
    }
    if (!cel.cursief)
        return DatasetModel::data(index, rol);
    // Only the italic property is set on this font, so family and size still come from the view.
    QFont cursief;
    cursief.setItalic(true);
    return cursief;
}

// The names must match the dataset's fields letter for letter, odd spellings included. Position
// counts as well: entry n belongs to entry n of `PartijTitels`, 43 of them, or 44 with the price
// unit, which both lists insert at the same place.
QStringList PartijKolommen(bool metEenheid)
{
    QStringList k = {QStringLiteral("BARCODE"), QStringLiteral("DATUM_TRANSACTIE"), QStringLiteral("PRODUCT"), QStringLiteral("omschrijving"),
                     QStringLiteral("FUSTCODE"), QStringLiteral("FUSTINHOUD"), QStringLiteral("AANTAL_FUSTEN"),
                     QStringLiteral("GEM_STUKSPRIJS"), QStringLiteral("VERSCHIL"), QStringLiteral("AANTAL_STUKS"),
                     QStringLiteral("TOTAALBEDRAG"), QStringLiteral("VEILING_GEMPRIJS"), QStringLiteral("VEILING_VERKOCHT")};
    if (metEenheid)
        k << QStringLiteral("VEILING_PRIJSEENHEID");
    k << QStringLiteral("DATUM_DAGAFSCHRIFT") << QStringLiteral("DATUM_ONTVANGEN");
    // Gives S1, S1_WAARDE, S2, S2_WAARDE and so on: each feature directly followed by its value,
    // as the titles expect.
    for (int i = 1; i <= 4; ++i)
        k << QStringLiteral("S%1").arg(i) << QStringLiteral("S%1_WAARDE").arg(i);
    k << QStringLiteral("KWEKERNR") << QStringLiteral("SERVICECODE") << QStringLiteral("TRANSPORMIDDEL") << QStringLiteral("VERKOOPWIJZE")
      << QStringLiteral("VRIJE_TEKST") << QStringLiteral("TRANSACTIE_KLOKNUMMER") << QStringLiteral("TRANSACTIE_VEILING")
      << QStringLiteral("TRANSACTIE_KWEKERNUMMER") << QStringLiteral("BI") << QStringLiteral("BI_TEKST") << QStringLiteral("HEFFING_BI")
      << QStringLiteral("BTW") << QStringLiteral("HEFFING_KAR") << QStringLiteral("HEFFING_PARTY") << QStringLiteral("HEFFING_PROVISIE")
      << QStringLiteral("KORTING_EAB") << QStringLiteral("KORTING_BDO") << QStringLiteral("KORTING_BB") << QStringLiteral("KEURMEESTER")
      << QStringLiteral("GECORRIGEERD");
    return k;
}

// The part before the line break is the group heading and the part after it the column's own
// title; a text that starts with the break stands under no group. Neighbours belong together by
// carrying the same first part, so that part must be spelled alike in each of them.
QStringList PartijTitels(bool metEenheid)
{
    QStringList t = {QStringLiteral("ID\nBarcode"), QStringLiteral("ID\nDatum"), QStringLiteral("Product\ncode"),
                     QStringLiteral("Product\nomschrijving"), QStringLiteral("Fust\ncode"), QStringLiteral("Fust\ninhoud"),
                     QStringLiteral("Fust\naantal"), QStringLiteral("Uw opbrengst\ngemiddeld"), QStringLiteral("Uw opbrengst\nverschil"),
                     QStringLiteral("Uw opbrengst\nTotaal stuks"), QStringLiteral("Uw opbrengst\nTotaal"),
                     QStringLiteral("Veiling\ngemmiddeld /stuk"), QStringLiteral("Veiling\ntotaal verkocht (stuks)")};
    if (metEenheid)
        t << QStringLiteral("Veiling\neenheid");
    t << QStringLiteral("data\nDagafschrift") << QStringLiteral("data\nontvangen");
    for (int i = 1; i <= 4; ++i)
        t << QStringLiteral("Sorteerkenmerken\nsk%1").arg(i) << QStringLiteral("Sorteerkenmerken\ns%1").arg(i);
    t << QStringLiteral("\nKweker") << QStringLiteral("\nServicecd.") << QStringLiteral("\nTransportmiddel") << QStringLiteral("\nVerkoopwijze")
      << QStringLiteral("\nOpmerkingen") << QStringLiteral("\nKloknummer") << QStringLiteral("\nVeiling (Transactie)")
      << QStringLiteral("\nKweker") << QStringLiteral("Betrouwbaarheidsindex\nWaarde") << QStringLiteral("Betrouwbaarheidsindex\nTekst")
      << QStringLiteral("Heffing\nBI") << QStringLiteral("\nBTW") << QStringLiteral("Heffing\nkar") << QStringLiteral("Heffing\npartij")
      << QStringLiteral("Heffing\nProvisie") << QStringLiteral("Kortingen\nEAB") << QStringLiteral("Kortingen\nBDO")
      << QStringLiteral("Kortingen\nBB") << QStringLiteral("\nKeurmeester") << QStringLiteral("\nGecorrigeerd");
    return t;
}

// `volledig` inserts at two places: the date before the time, and barcode and product code after
// it. That makes 23 columns instead of 20, and `TransactieTitels` must insert at the same two
// places.
QStringList TransactieKolommen(bool volledig)
{
    QStringList k;
    if (volledig)
        k << QStringLiteral("DATUM");
    k << QStringLiteral("VEILTIJD");
    if (volledig)
        k << QStringLiteral("BARCODE") << QStringLiteral("PRODUCTCODE");
    k << QStringLiteral("AANTAL");
    for (int i = 1; i <= 4; ++i)
        k << QStringLiteral("S%1").arg(i) << QStringLiteral("S%1_WAARDE").arg(i);
    k << QStringLiteral("PRIJS") << QStringLiteral("PRIJS_EENHEID") << QStringLiteral("TOTAALBEDRAG") << QStringLiteral("VEILING_GEMPRIJS")
      << QStringLiteral("VERSCHIL") << QStringLiteral("KOPER") << QStringLiteral("KOPERNR") << QStringLiteral("KOPER_AGENCY")
      << QStringLiteral("CORRECITE_DATUM") << QStringLiteral("CORRECTIE_TEKST");
    return k;
}

// Follows `TransactieKolommen` entry by entry, with the group before the line break as in
// `PartijTitels`.
QStringList TransactieTitels(bool volledig)
{
    QStringList t;
    if (volledig)
        t << QStringLiteral("Transactie\ndatum");
    t << QStringLiteral("Transactie\ntijd");
    if (volledig)
        t << QStringLiteral("\nBarcode") << QStringLiteral("\nProductcode");
    t << QStringLiteral("\nAantal");
    for (int i = 1; i <= 4; ++i)
        t << QStringLiteral("Sorteerkenmerken\nsk%1").arg(i) << QStringLiteral("Sorteerkenmerken\ns%1").arg(i);
    t << QStringLiteral("Prijs\nbedrag") << QStringLiteral("Prijs\neenheid") << QStringLiteral("Prijs\nTotaalbedrag")
      << QStringLiteral("Prijs\nGemiddelde Veiling") << QStringLiteral("Prijs\nVerschil") << QStringLiteral("Koper\nNaam")
      << QStringLiteral("Koper\nNummer") << QStringLiteral("Koper\nAgency") << QStringLiteral("Correctie \nDatum")
      << QStringLiteral("Correctie \nTekst");
    return t;
}

} // namespace orders
