// Products kept in line with the VBN code lists (see productvbn.h).
#include "masterdata/products/productvbn.h"

#include "core/helpers/datumtijd.h"
#include "core/auctions/veildagen.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/codelists/vbngeldigheid.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/transactions.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace masterdata {

using platform::Dataset;
using platform::Field;
using platform::Log;
using platform::LogChannel;

namespace {

struct Kenmerk {
    QString type;
    int volgorde = 0;
    int positie = 0; // where its sort code belongs
};

// The product's prescribed feature types, each once, in presentation order.
// Two types that share an order keep the first its position; the other goes
// to the first free position above 100, among the other sort codes.
std::vector<Kenmerk> voorgeschrevenKenmerken(Dataset &regels)
{
    std::vector<Kenmerk> kenmerken;
    for (regels.first(); !regels.eof(); regels.next()) {
        const QString type = regels.field("FEATURE_TYPE_ID").asString();
        if (std::none_of(kenmerken.begin(), kenmerken.end(), [&](const Kenmerk &k) { return k.type == type; }))
            kenmerken.push_back({type, regels.field("PRESENTATION_ORDER").asInteger()});
    }
    std::stable_sort(kenmerken.begin(), kenmerken.end(), [](const Kenmerk &a, const Kenmerk &b) {
        return std::pair(a.volgorde, a.type) < std::pair(b.volgorde, b.type);
    });
    QSet<int> bezet;
    for (Kenmerk &k : kenmerken) {
        k.positie = k.volgorde;
        if (bezet.contains(k.positie)) {
            k.positie = k.volgorde + 100;
            while (bezet.contains(k.positie))
                ++k.positie;
        }
        bezet.insert(k.positie);
    }
    return kenmerken;
}

// Runs `werk` in a transaction of its own unless one is open already.
template <typename Werk>
void inTransactie(core::TDM &dm, Werk werk)
{
    platform::TransactionScope transactie(dm.verbinding());
    werk();
    platform::Vastleggen(transactie);
}

// A sort code as the walk read it: where it stood, its type and value.
struct GelezenSorteerkode {
    QString type;
    QString waarde;
};

// Moves the stored sort codes of product `produkt` to the positions of
// `kenmerken`, deletes the rows of other feature types and adds the missing
// ones, then rebuilds the other-codes and photo-code summaries, all in one
// transaction. Rows that move are parked at negative positions first, so
// that no two rows ever share a key on the way. Each statement writes only over the
// rows as they were read, into places still free: a row another workstation
// changed, moved or added since stops the whole change, rolled back, with
// the conflict text (GelijktijdigGewijzigd).
void SorteerkodenOpPositie(core::TDM &dm, TDM_VBN &vbn, int produkt, const std::vector<Kenmerk> &kenmerken)
{
    Dataset *rijen = dm.cdsEABProdukt_Sorteerkode;
    if (rijen->editing())
        rijen->post();
    dm.producten().FilterProduktSorteerkoden(produkt);
    std::vector<std::pair<int, int>> verplaatsen; // from, to
    QSet<QString> aanwezig;
    QList<int> weg;
    QList<int> dubbel; // positions of a second row of one type
    QHash<int, GelezenSorteerkode> gelezen;
    for (rijen->first(); !rijen->eof(); rijen->next()) {
        const QString type = rijen->field("SORTEERKOD").asString();
        const int positie = rijen->field("BRIEFPOS").asInteger();
        gelezen.insert(positie, {type.trimmed(), rijen->field("WAARDE").asString().trimmed()});
        const auto k = std::find_if(kenmerken.begin(), kenmerken.end(), [&](const Kenmerk &x) { return x.type == type; });
        if (k == kenmerken.end()) {
            weg << positie;
        } else if (aanwezig.contains(type)) {
            dubbel << positie;
        } else {
            aanwezig.insert(type);
            if (positie != k->positie)
                verplaatsen.emplace_back(positie, k->positie);
        }
    }
    QSet<int> bezet;
    for (const Kenmerk &k : kenmerken)
        bezet.insert(k.positie);
    // A second row of one type keeps its place unless a prescribed code needs
    // it; then it goes to the first free position above 100.
    QList<int> inDeWeg;
    for (int positie : dubbel) {
        if (bezet.contains(positie))
            inDeWeg << positie;
        else
            bezet.insert(positie);
    }
    for (int positie : inDeWeg) {
        int vrij = 101;
        while (bezet.contains(vrij))
            ++vrij;
        bezet.insert(vrij);
        verplaatsen.emplace_back(positie, vrij);
    }

    const auto nietZoalsGelezen = [produkt](int rijenGeraakt, int positie) {
        if (rijenGeraakt == 0)
            throw platform::GelijktijdigGewijzigd(
                QStringLiteral("EAB_PRODUKT_SORTEERKODE PRODUKT %1 BRIEFPOS %2: niet meer zoals gelezen").arg(produkt).arg(positie));
    };
    const auto alsGelezen = [&](int positie) {
        const GelezenSorteerkode &rij = gelezen[positie];
        return QVariantList{rij.type, rij.waarde};
    };
    const QString zoalsGelezen =
        QStringLiteral("upper(trim(SORTEERKOD)) = upper(?) and coalesce(trim(WAARDE), '') = coalesce(cast(? as varchar(50)), '')");
    inTransactie(dm, [&] {
        // Prepared inside the transaction, so that they run in it.
        platform::SqlOpdracht verwijder(dm.sqlConn(),
                                        QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and BRIEFPOS = ? and ") + zoalsGelezen);
        platform::SqlOpdracht parkeer(dm.sqlConn(), QStringLiteral("update EAB_PRODUKT_SORTEERKODE set BRIEFPOS = ? where PRODUKT = ? and BRIEFPOS = ? and ")
                                                        + zoalsGelezen);
        platform::SqlOpdracht zet(dm.sqlConn(), QStringLiteral("update EAB_PRODUKT_SORTEERKODE set BRIEFPOS = ? where PRODUKT = ? and BRIEFPOS = ? "
                                                               "and not exists (select 1 from EAB_PRODUKT_SORTEERKODE E "
                                                               "where E.PRODUKT = ? and E.BRIEFPOS = ?)"));
        platform::SqlOpdracht voegToe(dm.sqlConn(),
                                      QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, BRIEFPOS) "
                                                     "select cast(? as integer), cast(? as varchar(3)), cast(? as varchar(50)), cast(? as integer) "
                                                     "from RDB$DATABASE where not exists (select 1 from EAB_PRODUKT_SORTEERKODE E "
                                                     "where E.PRODUKT = ? and (E.BRIEFPOS = ? or upper(trim(E.SORTEERKOD)) = upper(?)))"));
        for (int positie : weg)
            nietZoalsGelezen(verwijder.voerUit(QVariantList{produkt, positie} + alsGelezen(positie)), positie);
        for (std::size_t i = 0; i < verplaatsen.size(); ++i) {
            const int van = verplaatsen[i].first;
            nietZoalsGelezen(parkeer.voerUit(QVariantList{-1 - int(i), produkt, van} + alsGelezen(van)), van);
        }
        for (std::size_t i = 0; i < verplaatsen.size(); ++i) {
            const int naar = verplaatsen[i].second;
            nietZoalsGelezen(zet.voerUit({naar, produkt, -1 - int(i), produkt, naar}), naar);
        }
        for (const Kenmerk &k : kenmerken) {
            if (aanwezig.contains(k.type))
                continue;
            nietZoalsGelezen(voegToe.voerUit({produkt, platform::tekstOfNull(k.type),
                                              platform::tekstOfNull(vbn.producten().GetKenmerktypeOmschrijving(k.type)), k.positie, produkt,
                                              k.positie, platform::tekstOfNull(k.type)}),
                             k.positie);
        }
        // The summaries with the rows, from the rows as this transaction stores them.
        dm.producten().OverigeSorteerkodenBijwerken(produkt);
        dm.producten().FotocodesBijwerken(produkt);
    });
    dm.producten().FilterProduktSorteerkoden(produkt);
}

bool houdtProdukt(Dataset &produkt, int nummer)
{
    return produkt.active() && !produkt.isEmpty() && produkt.field("NUMMER").asInteger() == nummer;
}

} // namespace

void Produkt_VBNCodelijst_Toepassen(core::TDM &dm, TDM_VBN &vbn, int produkt, const QDate &datum)
{
    Dataset &p = *dm.cdsProdukt;
    if (!houdtProdukt(p, produkt)) {
        dm.producten().ProduktLaden(produkt);
        if (!houdtProdukt(p, produkt)) {
            Log::info(LogChannel::General, QStringLiteral("Produkt niet gevonden. Procedure Produkt_VBNCodelijst_Toepassen. Nummer = %1").arg(produkt));
            return;
        }
    }
    const QString kode = p.field("PRODUKTKOD").asString().trimmed();
    if (kode.isEmpty())
        return;
    bool getal = false;
    const int vbnKode = kode.toInt(&getal);
    if (!getal || !vbn.producten().OpenProduct(vbnKode, false, Peildatum(datum)))
        return;

    Dataset &vbnProduct = *vbn.cdsProduct;
    if (!p.editing())
        p.edit();
    p.field("PRODUKTNAA").setAsString(vbnProduct.field("VBN_PRODUCT_NAME").asString());
    p.field("SNIJBLOEME").setAsString(vbnProduct.field("APPLICATION_ID").asInteger() == 1 ? QStringLiteral("J") : QStringLiteral("N"));

    SorteerkodenOpPositie(dm, vbn, produkt, voorgeschrevenKenmerken(*vbn.cdsReglementairKenmerktype));
    dm.producten().VBNCodelijstToegepast = true;
}

int AlleProdukten_VBNCodelijst_Toepassen(core::TDM &dm, TDM_VBN &vbn, const QString &produktkode, const QDate &datum, platform::Dialogs &vragen)
{
    const std::vector<QSqlRecord> rijen =
        produktkode.isEmpty()
            ? platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select distinct produkt.produktkod from produkt")).rijen()
            : platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select distinct produkt.produktkod from produkt where produktkod = ?"))
                  .rijen({produktkode});
    QStringList kodes;
    for (const QSqlRecord &rij : rijen)
        kodes << rij.value(0).toString();

    QDate dag = datum;
    int totaal = 0;
    for (const QString &kode : kodes) {
        platform::stopAlsAfsluitenGevraagd(QStringLiteral("VBN-codelijst toepassen"));
        if (kode.trimmed().isEmpty())
            continue; // a product without VBN code has no VBN columns to refresh
        try {
            bool getal = false;
            const int vbnKode = kode.trimmed().toInt(&getal);
            if (!getal) {
                vragen.showMessage(
                    QStringLiteral("Ongeldige productcode gevonden. Corrigeer deze voordat u verder gaat. Het betreft code \"%1\"").arg(kode));
                continue;
            }
            if (core::IsNulDatum(dag))
                dag = core::Get_VolgendeVeildag(dm.sqlConn(), &vragen, QDate::currentDate());
            vbn.producten().OpenSorteerkodenVanProduct(vbnKode, dag);
            Dataset &sk = *vbn.cdsSorteerkodenVanProduct;
            const bool gevonden = sk.active() && !sk.isEmpty();
            const QVariant produktkod = platform::tekstOfNull(kode);
            const auto bijwerken = [&](const QString &sql, const QVariantList &waarden) {
                return platform::SqlOpdracht(dm.sqlConn(), sql).voerUit(waarden);
            };
            for (int k = 1; k <= 6; ++k) {
                const int soort = gevonden ? sk.fieldByName(QStringLiteral("ST%1").arg(k)).asInteger() : 0;
                const QString type = soort != 0 ? sk.fieldByName(QStringLiteral("S%1").arg(k)).asString() : QString();
                const QString skKolom = QStringLiteral("VBN_SK%1").arg(k);
                const QString soortKolom = QStringLiteral("VBN_SOORT_SK%1").arg(k);
                if (type.isEmpty()) {
                    for (const QString &kolom : {soortKolom, skKolom})
                        totaal += bijwerken(QStringLiteral("update produkt set %1 = NULL where produktkod = ? and %1 is not null").arg(kolom), {produktkod});
                    continue;
                }
                // The column names come from this loop, never from outside; the values are bound.
                const QString zetAlsAnders = QStringLiteral("update produkt set %1 = ? where produktkod = ? and (%1 <> ? or %1 is null)");
                totaal += bijwerken(zetAlsAnders.arg(soortKolom), {soort, produktkod, soort});
                totaal += bijwerken(zetAlsAnders.arg(skKolom), {type, produktkod, type});
                if (k >= 5) {
                    // The letter position is part of the key: a product whose
                    // position is taken by another code keeps that code.
                    const QVariant omschrijving = platform::tekstOfNull(vbn.producten().GetKenmerktypeOmschrijving(type));
                    totaal += bijwerken(
                        QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS) "
                                       "select P.NUMMER, cast(? as varchar(3)), cast(? as varchar(50)), NULL, cast(? as integer) from PRODUKT P "
                                       "where P.produktkod = ? and not exists "
                                       "(select 1 from EAB_PRODUKT_SORTEERKODE E where E.PRODUKT = P.NUMMER and (E.SORTEERKOD = ? or E.BRIEFPOS = ?))"),
                        {type, omschrijving, k, produktkod, type, k});
                }
            }
        } catch (const platform::ActieGestopt &) {
            // Without the code-list file no product can be checked: the pass
            // stops once instead of being logged for every product.
            throw;
        } catch (const std::exception &fout) {
            Log::error(LogChannel::General, QStringLiteral("AlleProdukten_VBNCodelijst_Toepassen %1: %2").arg(kode, QString::fromUtf8(fout.what())));
        }
    }
    if (totaal > 0 && dm.cdsProdukt->active() && !dm.cdsProdukt->editing())
        dm.DatasetVerversen(dm.cdsProdukt);
    return totaal;
}

namespace {

// The product back to what is stored, after a change that was not.
void zoalsBewaard(Dataset &produkt)
{
    if (!produkt.active())
        return;
    if (produkt.editing())
        produkt.cancel();
    produkt.cancelUpdates();
}

} // namespace

void AlleProduktenVBNControle(core::TDM &dm, TDM_VBN &vbn, const QDate &datum, platform::Dialogs &vragen)
{
    Dataset &produkt = *dm.cdsProdukt;
    if (produkt.editing())
        produkt.post();
    const int huidig = produkt.active() && !produkt.isEmpty() ? produkt.field("NUMMER").asInteger() : 0;

    dm.ExecSQL(QStringLiteral("update PRODUKT set OverigeSorteerkoden = NULL "));
    Dataset &lijst = *dm.cdsproductlijst;
    lijst.setFiltered(false);
    if (lijst.active())
        dm.DatasetVerversen(&lijst);
    else
        lijst.open();
    QList<int> nummers;
    int geweigerd = 0;
    for (int rij = 0; rij < lijst.viewRowCount(); ++rij)
        nummers << lijst.valueAt(rij, lijst.field("NUMMER").index()).toInt();
    {
        bool &alleProducten = vbn.produkthooks().alleProducten;
        struct Herstel {
            bool &vlag;
            bool waarde;
            ~Herstel() { vlag = waarde; }
        } herstel{alleProducten, std::exchange(alleProducten, true)};
        for (int nummer : nummers) {
            // A product's name and kind and its sort codes are stored as one:
            // a refused product keeps its codes too, and is told after the
            // rollback. Any other stop ends the check.
            std::optional<platform::ActieGestopt> weigering;
            try {
                platform::TransactionScope transactie(dm.verbinding());
                Produkt_VBNCodelijst_Toepassen(dm, vbn, nummer, datum);
                if (produkt.editing()) {
                    try {
                        produkt.post();
                    } catch (const platform::ActieGestopt &geweigerdProduct) {
                        weigering = geweigerdProduct;
                    }
                }
                if (!weigering)
                    platform::Vastleggen(transactie);
            } catch (...) {
                zoalsBewaard(produkt);
                throw;
            }
            if (weigering) {
                zoalsBewaard(produkt);
                platform::toon(*weigering, vragen);
                ++geweigerd;
            }
        }
    }
    if (huidig > 0)
        dm.producten().ProduktLaden(huidig);
    dm.DatasetVerversen(&lijst);
    if (geweigerd > 0) {
        vragen.warning(QStringLiteral("Niet alle sorteerkoden zijn aangepast: %1 product(en) konden niet worden bewaard, zie de "
                                      "melding(en) hiervoor. Controleer die producten en probeer het nog een keer.")
                           .arg(geweigerd));
        return;
    }
    vragen.showMessage(QStringLiteral(
        "Alle sorteerkoden zijn aangepast volgens de aanwezige VBN codelijsten. Importeer de codelijsten van FlorEcom indien u denkt dat de "
        "sorteerkoden nog niet correct zijn bijgewerkt.(menu gegevensbeheer|import|VBN data importeren)"));
}

void ProduktSorteerkodeBewaren(core::TDM &dm, TDM_VBN &vbn, int produkt, int positie, const QString &kode, const QString &waarde)
{
    const QString type = kode.trimmed().toUpper();
    const QString w = waarde.trimmed().toUpper();
    if (type.isEmpty()) {
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and BRIEFPOS = ?"))
            .voerUit({produkt, positie});
        return;
    }
    const QString omschrijving = vbn.producten().GetKenmerktypeOmschrijving(type);
    platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update or insert into EAB_PRODUKT_SORTEERKODE "
                                                       "(PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, REGULATION_TYPE_ID) "
                                                       "values (?, ?, ?, ?, ?, 0) matching (PRODUKT, BRIEFPOS)"))
        .voerUit({produkt, type, platform::tekstOfNull(omschrijving), platform::tekstOfNull(w), positie});
}

void SorteerkodenOmzetten(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen, bool bestaandeVervangen)
{
    platform::TransactionScope transactie(dm.verbinding());
    dm.ExecSQL(QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where PRODUKT not in (select NUMMER from PRODUKT)"));
    // A failure to read the old columns ends the conversion: what was deleted above comes back.
    const std::vector<QSqlRecord> produkten =
        platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select NUMMER, PRODUKTKOD, SORTEERKD1, SK1_WAARDE, SORTEERKD2, SK2_WAARDE, "
                                                           "SORTEERKD3, SK3_WAARDE, SORTEERKD4, SK4_WAARDE from PRODUKT"))
            .rijen();
    // Replacing is one statement per row: a row that does not convert leaves the stored one.
    platform::SqlOpdracht invoegen(dm.sqlConn(), QStringLiteral("%1 into EAB_PRODUKT_SORTEERKODE "
                                                                "(PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS, REGULATION_TYPE_ID) "
                                                                "values (?, ?, ?, ?, ?, ?)%2")
                                                     .arg(bestaandeVervangen ? QStringLiteral("update or insert") : QStringLiteral("insert"),
                                                          bestaandeVervangen ? QStringLiteral(" matching (PRODUKT, BRIEFPOS)") : QString()));
    for (const QSqlRecord &rij : produkten) {
        platform::stopAlsAfsluitenGevraagd(QStringLiteral("Sorteerkenmerken Conversie"));
        const int nummer = rij.value(QStringLiteral("NUMMER")).toInt();
        const int vbnKode = rij.value(QStringLiteral("PRODUKTKOD")).toString().trimmed().toInt();
        for (int n = 1; n <= 4; ++n) {
            const QString kode = rij.value(QStringLiteral("SORTEERKD%1").arg(n)).toString().trimmed();
            if (kode.isEmpty())
                continue;
            const QString waarde = rij.value(QStringLiteral("SK%1_WAARDE").arg(n)).toString().trimmed();
            const int voorschrift = vbnKode > 0 ? vbn.producten().GetVoorschrifttype(vbnKode, kode) : 0;
            try {
                invoegen.voerUit({nummer, kode, platform::tekstOfNull(vbn.producten().GetKenmerktypeOmschrijving(kode)),
                                  platform::tekstOfNull(waarde), n, voorschrift});
            } catch (const platform::SqlFout &fout) {
                // One row that does not convert leaves the others to convert.
                Log::error(LogChannel::Sql, QStringLiteral("Sorteerkode %1=%2 van product %3 (positie %4) niet omgezet: %5")
                                                .arg(kode, waarde)
                                                .arg(nummer)
                                                .arg(n)
                                                .arg(fout.reden()));
            }
        }
    }
    // Rows converted before without a description get it now.
    QString onvolledig;
    try {
        QStringList kodes;
        for (const QSqlRecord &rij : platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select distinct SORTEERKOD from EAB_PRODUKT_SORTEERKODE "
                                                                                         "where OMSCHRIJVI is null or OMSCHRIJVI = ''"))
                                         .rijen())
            kodes << rij.value(0).toString();
        for (const QString &kode : kodes) {
            platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("update EAB_PRODUKT_SORTEERKODE set OMSCHRIJVI = ? "
                                                               "where SORTEERKOD = ? and (OMSCHRIJVI is null or OMSCHRIJVI = '')"))
                .voerUit({platform::tekstOfNull(vbn.producten().GetKenmerktypeOmschrijving(kode)), platform::tekstOfNull(kode)});
        }
    } catch (const std::exception &fout) {
        onvolledig = QString::fromUtf8(fout.what());
        Log::error(LogChannel::Sql, QStringLiteral("Omschrijvingen van sorteerkenmerken niet aangevuld: ") + onvolledig);
    }
    platform::Vastleggen(transactie, QStringLiteral("Sorteerkodes niet omgezet"));
    dm.DatasetVerversen(dm.cdsEABProdukt_Sorteerkode);
    // Told after the commit: no question waits while the conversion holds its rows.
    if (!onvolledig.isEmpty())
        vragen.warning(QStringLiteral("Niet alle sorteerkenmerken/waarden zijn overgenomen. Controleer de productgegevens !\n\n") + onvolledig);
}

QString Get_LocatieNaamVanEAN(core::TDM &dm, TDM_VBN &vbn, const QString &ean)
{
    const QVariant naam = dm.cdsLocaties->lookup(QStringLiteral("EAN_CODE"), ean, QStringLiteral("OMSCHRIJV"));
    if (!naam.isNull())
        return naam.toString();
    return vbn.relaties().GetLocatieAdres(ean);
}

void ProduktConversies::SorteerkodenOmzetten(bool bestaandeVervangen)
{
    masterdata::SorteerkodenOmzetten(m_dm, m_vbn, m_vragen, bestaandeVervangen);
}

void ProduktConversies::AlleProduktenControlerenOpVBN(const QDate &datum)
{
    AlleProduktenVBNControle(m_dm, m_vbn, datum, m_vragen);
}

void ProduktConversies::VBNDataVernieuwen()
{
    if (m_vbn.VeilgroepenOntbreken()) {
        m_vbn.VernieuwVBNData(m_vragen);
        m_vbn.OpenVeilgroepen();
    }
}

void KoppelProduktAanVBN(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &vragen)
{
    Dataset &produkt = *dm.cdsProdukt;
    const Dataset::Event terugschrijven = produkt.afterPost;
    produkt.afterPost = [&dm, &vbn, &vragen, terugschrijven](Dataset &ds) {
        if (terugschrijven)
            terugschrijven(ds);
        const QString kode = ds.field("PRODUKTKOD").asString().trimmed();
        if (!vbn.produkthooks().alleProducten && !kode.isEmpty())
            AlleProdukten_VBNCodelijst_Toepassen(dm, vbn, kode, QDate(), vragen);
    };
    // The hooks fire on any post or code change of the product, whichever
    // window or routine makes it: they ask through `vragen`, the owner's answerer.
    Field &vbnKode = produkt.active() ? produkt.field("PRODUKTKOD") : produkt.addDataField(QStringLiteral("PRODUKTKOD"));
    vbnKode.onChange = [&dm, &vbn, &vragen](Field &f) {
        if (vbn.produkthooks().geenProduktkodeVraag)
            return;
        const QString kode = f.asString().trimmed();
        bool getal = false;
        const int vbnKode = kode.toInt(&getal);
        if (getal && vbn.producten().OpenProduct(vbnKode, false, QDate::currentDate())) {
            if (vragen.confirm(QStringLiteral("Gegevens uit VBN-Codelijst overnemen ?")))
                Produkt_VBNCodelijst_Toepassen(dm, vbn, f.dataset().field("NUMMER").asInteger(), QDate());
        } else if (!kode.isEmpty()) {
            vragen.warning(QStringLiteral("Onbekende Productcode (komt niet voor in VBN-Codelijst"));
        }
    };
    // At start-up no window guards the conversions an upgrade left to do:
    // a stop (no code-list file) or a failure is shown and start-up goes on;
    // the conversions stay due for the next start.
    platform::voerBewaaktUit([&dm, &vbn, &vragen] {
        ProduktConversies conversies(dm, vbn, vragen);
        dm.versie().UitgesteldeUpgradeConversiesUitvoeren(vragen, conversies);
    });
}

ProduktkodeVraagUit::ProduktkodeVraagUit(TDM_VBN &vbn)
    : m_vlag(vbn.produkthooks().geenProduktkodeVraag)
    , m_eerder(std::exchange(m_vlag, true))
{
}

ProduktkodeVraagUit::~ProduktkodeVraagUit()
{
    m_vlag = m_eerder;
}

} // namespace masterdata
