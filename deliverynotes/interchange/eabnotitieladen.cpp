// Loading a delivery note for the EAB writer, with bound parameters only.
#include "deliverynotes/interchange/eabnotitieladen.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/system/logging.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>
#include <QVariant>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;
// Every column through the one record reader: an empty column reads as empty
// text (a NULL number never reaches the message as "0", e.g. NAD+CW+0), and
// neither a CHAR column's padding nor blanks around a value reach it.
using platform::kolomGetal;
using platform::kolomTekst;

namespace {

// The one delivery EAN for which LaadEabNotitie also reads the LOCATIES row. It is compared as
// text with the value from kolomTekst, so it has to match digit for digit.
const QString AFLEVERPUNT_MET_ADRES = QStringLiteral("8714231208631");

// Keeps an absent price apart from a price of zero: a NULL column gives nullopt, a stored 0 gives
// an optional holding 0.0. A column name that is not in the record also gives nullopt, because
// QSqlRecord::value then returns an invalid QVariant; a typing error in a name therefore looks
// like a missing price.
std::optional<double> bedrag(const QSqlRecord &q, const char *kolom)
{
    const QVariant v = q.value(QString::fromLatin1(kolom));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// A NULL or invalid QVariant turns into an empty QString in toString(), which is how the barcode
// fields come to be "empty when none".
QString eersteWaarde(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    return platform::leesWaarde(db, sql, waarden).toString();
}

// `soorten` is pasted into the statement, since a single placeholder cannot bind a list: "100,
// 120" becomes "BRIEFSOORT in (100, 120)". Pass only fixed text from the code here; the note
// number stays bound. With several matching letters the lowest NUMMER wins.
QString briefBarcode(const QSqlDatabase &db, int eab, const QString &soorten)
{
    return eersteWaarde(db, QStringLiteral("select first 1 BARCODE from BRIEVEN where EAB = ? and BRIEFSOORT in (%1) order by NUMMER")
                                .arg(soorten),
                        {eab});
}

// Fills only the fields that come straight from the note row. The lists, the letter barcodes, the
// delivery location and the two settings values stay at their defaults until LaadEabNotitie sets
// them.
void leesNotitie(const QSqlRecord &q, EabNotitie &n)
{
    n.nummer = kolomGetal(q, "NUMMER");
    n.kwekernummer = kolomTekst(q, "KWEKERNUMMER");
    n.soort = kolomTekst(q, "SOORT");
    n.berichttype = kolomTekst(q, "BERICHTTYPE");
    n.eindvestiging = kolomTekst(q, "EINDVESTIGING");
    n.aanvoertype = kolomTekst(q, "AANVOERTYPE");
    n.monsterkarVoorKlok = kolomTekst(q, "MONSTERKAR_VOOR_KLOK");
    n.iedereKarEenBrief = kolomTekst(q, "IEDERE_KAR_EEN_BRIEF");
    n.eersteBarcode = kolomTekst(q, "EERSTE_BARCODE");
    n.laatsteBarcode = kolomTekst(q, "LAATSTE_BARCODE");
    n.verrekeningRelevant = kolomTekst(q, "VERREKENING_RELEVANT");
    n.bdo = kolomTekst(q, "BDO");
    n.gp = kolomTekst(q, "GP");
    n.transportmiddel = kolomGetal(q, "TRANSPORTMIDDEL");
    n.transportmiddelMonsterkar = kolomGetal(q, "TRANSPORTMIDDEL_MONSTERKAR");
    // The totals are the stored columns, not counts of the loaded lists, so aantalKarren can
    // differ from karren.size().
    n.aantalKarren = kolomGetal(q, "AANTALKARREN");
    n.aantalPlaten = kolomGetal(q, "AANTALPLATEN");
    n.aantalPartijen = kolomGetal(q, "AANTAL_PARTIJEN");
    // Read as text, so that a NULL total stays empty and can be told from a stored 0; kolomGetal
    // would give 0 for both.
    n.fustentotaal = kolomTekst(q, "FUSTENTOTAAL");
    n.brievenOpKar = kolomGetal(q, "BRIEVEN_OP_KAR");
    n.koperNummer = kolomTekst(q, "KOPER_NUMMER");
    n.dcAfrekennummer = kolomTekst(q, "DC_AFREKENNUMMER");
    n.eanTransporteur = kolomTekst(q, "EAN_TRANSPORTEUR");
    n.eanAfleverlocatie = kolomTekst(q, "EAN_AFLEVERLOCATIE");
    n.afleverlocatieNummer = kolomGetal(q, "AFLEVERLOCATIE_NUMMER");
    n.eanTussenlocatie = kolomTekst(q, "EAN_TUSSENLOCATIE");
    n.eanVervolgtransporteur = kolomTekst(q, "EAN_VERVOLGTRANSPORTEUR");
    n.eanEindlocatie = kolomTekst(q, "EAN_EINDLOCATIE");
    n.fiscaalVertegenwoordiger = kolomTekst(q, "FISCAALVERTEGENWOORDIGER");
    n.incoterm = kolomTekst(q, "INCOTERM");
    n.locatietype = kolomTekst(q, "LOCATIETYPE");
    n.locatie = kolomTekst(q, "LOCATIE");
    n.locatieNadereAanduiding = kolomTekst(q, "LOCATIE_NADERE_AANDUIDING");
    n.zelfkeur = kolomTekst(q, "ZELFKEUR");
    n.zelfbesteld = kolomTekst(q, "ZELFBESTELD");
    n.opstelblok = kolomTekst(q, "OPSTELBLOK");
    // A NULL date becomes an invalid QDateTime, so readers test isValid() before formatting it.
    n.veildatum = q.value(QStringLiteral("VEILDATUM")).toDateTime();
    n.aanvoerdatum = q.value(QStringLiteral("AANVOERDATUM")).toDateTime();
}

// Works in two passes: first the trolley rows in NUMMER order, then one barcode query per trolley.
QList<EabKar> leesKarren(const QSqlDatabase &db, int eab)
{
    QList<EabKar> karren;
    for (const QSqlRecord &q : platform::leesRijen(db, QStringLiteral("select * from KARREN where EAB = ? order by NUMMER"), {eab})) {
        EabKar kar;
        kar.nummer = kolomGetal(q, "NUMMER");
        kar.soort = kolomTekst(q, "SOORT");
        kar.karnummer = kolomGetal(q, "KARNUMMER");
        kar.aantalPlaten = kolomGetal(q, "AANTALPLATEN");
        kar.aantalFusten = kolomTekst(q, "AANTALFUSTEN");
        kar.teVerrekenen = kolomTekst(q, "TEVERREKENEN");
        kar.teVerrekenenPlaten = kolomGetal(q, "TEVERREKENEN_PLATEN");
        kar.rfid = kolomTekst(q, "RFID");
        karren << kar;
    }
    // The inner select takes the trolley's link row with the lowest NUMMER, the outer one the
    // barcode of that letter. Without a link the inner select yields NULL, which equals no NUMMER,
    // so no letter is found. The key is the row's NUMMER, not KARNUMMER, and the loop needs the
    // reference to store the barcode in the list itself.
    for (EabKar &kar : karren)
        kar.barcode = eersteWaarde(db, QStringLiteral("select BARCODE from BRIEVEN where NUMMER = "
                                                      "(select first 1 BRIEF from EAB_KAR_BRIEF where KAR = ? order by NUMMER)"),
                                   {kar.nummer});
    return karren;
}

// Builds a lot from its own row only; sorteerkoden and beeldcodes stay empty here and are added by
// leesPartijen.
EabPartij leesPartij(const QSqlRecord &q)
{
    EabPartij p;
    p.nummer = kolomGetal(q, "NUMMER");
    p.volgletter = kolomTekst(q, "VOLGLETTER");
    p.barcodeInGrid = kolomTekst(q, "BARCODE_IN_GRID");
    p.productcode = kolomTekst(q, "PRODUCTCODE");
    p.omschrijving2 = kolomTekst(q, "OMSCHRIJVING2");
    p.eigenProductomschrijving = kolomTekst(q, "EIGEN_PRODUCTOMSCHRIJVING");
    p.kwaliteit = kolomTekst(q, "KWALITEIT");
    // The array counts from 0, the columns from 1: i = 0 reads SK1 and SK1_WAARDE, i = 3 reads SK4
    // and SK4_WAARDE.
    for (int i = 0; i < 4; ++i) {
        p.sk[i] = kolomTekst(q, QStringLiteral("SK%1").arg(i + 1));
        p.skWaarde[i] = kolomTekst(q, QStringLiteral("SK%1_WAARDE").arg(i + 1));
    }
    p.kk1 = kolomTekst(q, "KK1");
    p.kk2 = kolomTekst(q, "KK2");
    for (int i = 0; i < 3; ++i)
        p.pos[i] = kolomTekst(q, QStringLiteral("POS%1").arg(i + 1));
    p.infocode = kolomTekst(q, "INFOCODE");
    p.fustCode = kolomTekst(q, "FUST_CODE");
    p.fustInhoud = kolomTekst(q, "FUST_INHOUD");
    p.fustAantal = kolomTekst(q, "FUST_AANTAL");
    p.servicecode = kolomTekst(q, "SERVICECODE");
    p.plantenpaspoort = kolomTekst(q, "PLANTENPASPOORT");
    p.aanbodsId = kolomTekst(q, "AANBODSID");
    p.bbOrdernummer = kolomTekst(q, "BBORDERNUMMER");
    p.koperOrdernummer = kolomTekst(q, "KOPERORDERNUMMER");
    p.artikelEanBarcode = kolomTekst(q, "ARTIKEL_EAN_BARCODE");
    p.artikelnrVerkoper = kolomTekst(q, "ARTIKELNR_VERKOPER");
    p.artikelnrKoper = kolomTekst(q, "ARTIKELNR_KOPER");
    p.artikelnrEindklant = kolomTekst(q, "ARTIKELNR_EINDKLANT");
    p.prijs = bedrag(q, "PRIJS");
    p.prijsKlokVoorverkoop = bedrag(q, "PRIJS_KLOK_VOORVERKOOP");
    p.prijsKlokRetour = bedrag(q, "PRIJS_KLOK_RETOUR");
    p.prijsKlokDoordraai = bedrag(q, "PRIJS_KLOK_DOORDRAAI");
    p.fustverrekeningVerkopernummer = kolomTekst(q, "FUSTVERREKENING_VERKOPERNUMMER");
    return p;
}

// Lots come in VOLGNUMMER order, with NUMMER deciding between equal values so that the order is
// the same on every load. The child rows are fetched afterwards, by the NUMMER of each lot.
QList<EabPartij> leesPartijen(const QSqlDatabase &db, int eab)
{
    QList<EabPartij> partijen;
    for (const QSqlRecord &q :
         platform::leesRijen(db, QStringLiteral("select * from EAB_PARTIJEN where EAB = ? order by VOLGNUMMER, NUMMER"), {eab}))
        partijen << leesPartij(q);
    // Asked once per lot: each prepared once for the whole note.
    platform::SqlOpdracht sorteerkoden(db, QStringLiteral("select SORTEERKODE, WAARDE from EAB_PARTIJ_SORTEERKODEN "
                                                          "where PARTIJ = ? order by VOLGNUMMER"));
    platform::SqlOpdracht beelden(db, QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = ? order by VOLGNUMMER"));
    for (EabPartij &p : partijen) {
        // Each open() runs the prepared statement again with this lot's number, and the loop reads
        // its rows to the end before the next lot reopens it. Rows are appended as they come, so
        // the list keeps VOLGNUMMER order.
        for (auto &s = sorteerkoden.open({p.nummer}); s.next();)
            p.sorteerkoden << EabSorteerkode{kolomTekst(s.record(), "SORTEERKODE"), kolomTekst(s.record(), "WAARDE")};
        for (auto &b = beelden.open({p.nummer}); b.next();)
            p.beeldcodes << kolomTekst(b.record(), "BEELDCODE");
    }
    return partijen;
}

// Gives nullopt when no LOCATIES row has this number.
std::optional<EabAfleverlocatie> leesAfleverlocatie(const QSqlDatabase &db, int nummer)
{
    const std::vector<QSqlRecord> rijen = platform::leesRijen(
        db, QStringLiteral("select EAN_CODE, ADRES, PLAATS, POSTCODE, LANDCODE from LOCATIES where NUMMER = ?"), {nummer});
    if (rijen.empty())
        return std::nullopt;
    const QSqlRecord &q = rijen.front();
    // The values are matched to the struct by position. All five fields are QString, so a changed
    // field order in EabAfleverlocatie would still compile and silently swap, say, town and
    // postcode.
    return EabAfleverlocatie{kolomTekst(q, "EAN_CODE"), kolomTekst(q, "ADRES"), kolomTekst(q, "PLAATS"), kolomTekst(q, "POSTCODE"),
                             kolomTekst(q, "LANDCODE")};
}

} // namespace

// Gives nullopt when the note row does not exist. A note without trolleys or lots is still
// returned, with empty lists. The note row is read first, because the choice of delivery location
// further down depends on its fields.
std::optional<EabNotitie> LaadEabNotitie(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int nummer, int beeldbankAccount)
{
    EabNotitie n;
    {
        const std::vector<QSqlRecord> rijen = platform::leesRijen(dm.sqlConn(), QStringLiteral("select * from EAB where NUMMER = ?"), {nummer});
        if (rijen.empty())
            return std::nullopt;
        leesNotitie(rijen.front(), n);
    }
    n.karren = leesKarren(dm.sqlConn(), nummer);
    n.partijen = leesPartijen(dm.sqlConn(), nummer);
    // Both kinds compete on NUMMER alone, with no preference for 100: if letter 7 is of kind 120
    // and letter 9 of kind 100, the barcode of letter 7 is used.
    n.monsterbriefBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("100, 120"));
    n.verzamelbriefBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("122"));
    n.volgpartijBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("200"));
    // For any other EAN afleverlocatie stays nullopt, even when AFLEVERLOCATIE_NUMMER is filled.
    // With this EAN it is nullopt too if the location row is missing, so code using the address
    // has to handle that.
    if (n.eanAfleverlocatie == AFLEVERPUNT_MET_ADRES)
        n.afleverlocatie = leesAfleverlocatie(dm.sqlConn(), n.afleverlocatieNummer);
    n.landkode = dm.instellingen().landkode();
    // Depends on the account the caller passes in, not on anything in the note row.
    n.beeldbankEan = beeldbank.Get_BeeldbankAccountEAN(beeldbankAccount);
    return n;
}

} // namespace deliverynotes
