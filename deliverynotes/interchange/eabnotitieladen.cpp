// Loading a delivery note for the EAB writer, with bound parameters only.
#include "deliverynotes/interchange/eabnotitieladen.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>
#include <QVariant>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

const QString AFLEVERPUNT_MET_ADRES = QStringLiteral("8714231208631");

// An empty column reads as empty text: a NULL number would otherwise read as
// "0" and reach the message as a value (e.g. NAD+CW+0).
QString tekst(const QSqlRecord &q, const char *kolom)
{
    const QVariant waarde = q.value(QString::fromLatin1(kolom));
    return waarde.isNull() ? QString() : waarde.toString();
}

int geheel(const QSqlRecord &q, const char *kolom)
{
    return q.value(QString::fromLatin1(kolom)).toInt();
}

std::optional<double> bedrag(const QSqlRecord &q, const char *kolom)
{
    const QVariant v = q.value(QString::fromLatin1(kolom));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

QString eersteWaarde(const QSqlDatabase &db, const QString &sql, const QVariantList &waarden)
{
    return platform::leesWaarde(db, sql, waarden).toString();
}

QString briefBarcode(const QSqlDatabase &db, int eab, const QString &soorten)
{
    return eersteWaarde(db, QStringLiteral("select first 1 BARCODE from BRIEVEN where EAB = ? and BRIEFSOORT in (%1) order by NUMMER")
                                .arg(soorten),
                        {eab});
}

void leesNotitie(const QSqlRecord &q, EabNotitie &n)
{
    n.nummer = geheel(q, "NUMMER");
    n.kwekernummer = tekst(q, "KWEKERNUMMER");
    n.soort = tekst(q, "SOORT");
    n.berichttype = tekst(q, "BERICHTTYPE");
    n.eindvestiging = tekst(q, "EINDVESTIGING");
    n.aanvoertype = tekst(q, "AANVOERTYPE");
    n.monsterkarVoorKlok = tekst(q, "MONSTERKAR_VOOR_KLOK");
    n.iedereKarEenBrief = tekst(q, "IEDERE_KAR_EEN_BRIEF");
    n.eersteBarcode = tekst(q, "EERSTE_BARCODE");
    n.laatsteBarcode = tekst(q, "LAATSTE_BARCODE");
    n.verrekeningRelevant = tekst(q, "VERREKENING_RELEVANT");
    n.bdo = tekst(q, "BDO");
    n.gp = tekst(q, "GP");
    n.transportmiddel = geheel(q, "TRANSPORTMIDDEL");
    n.transportmiddelMonsterkar = geheel(q, "TRANSPORTMIDDEL_MONSTERKAR");
    n.aantalKarren = geheel(q, "AANTALKARREN");
    n.aantalPlaten = geheel(q, "AANTALPLATEN");
    n.aantalPartijen = geheel(q, "AANTAL_PARTIJEN");
    n.fustentotaal = tekst(q, "FUSTENTOTAAL");
    n.brievenOpKar = geheel(q, "BRIEVEN_OP_KAR");
    n.koperNummer = tekst(q, "KOPER_NUMMER");
    n.dcAfrekennummer = tekst(q, "DC_AFREKENNUMMER");
    n.eanTransporteur = tekst(q, "EAN_TRANSPORTEUR");
    n.eanAfleverlocatie = tekst(q, "EAN_AFLEVERLOCATIE");
    n.afleverlocatieNummer = geheel(q, "AFLEVERLOCATIE_NUMMER");
    n.eanTussenlocatie = tekst(q, "EAN_TUSSENLOCATIE");
    n.eanVervolgtransporteur = tekst(q, "EAN_VERVOLGTRANSPORTEUR");
    n.eanEindlocatie = tekst(q, "EAN_EINDLOCATIE");
    n.fiscaalVertegenwoordiger = tekst(q, "FISCAALVERTEGENWOORDIGER");
    n.incoterm = tekst(q, "INCOTERM");
    n.locatietype = tekst(q, "LOCATIETYPE");
    n.locatie = tekst(q, "LOCATIE");
    n.locatieNadereAanduiding = tekst(q, "LOCATIE_NADERE_AANDUIDING");
    n.zelfkeur = tekst(q, "ZELFKEUR");
    n.zelfbesteld = tekst(q, "ZELFBESTELD");
    n.opstelblok = tekst(q, "OPSTELBLOK");
    n.veildatum = q.value(QStringLiteral("VEILDATUM")).toDateTime();
    n.aanvoerdatum = q.value(QStringLiteral("AANVOERDATUM")).toDateTime();
}

QList<EabKar> leesKarren(const QSqlDatabase &db, int eab)
{
    QList<EabKar> karren;
    for (const QSqlRecord &q : platform::leesRijen(db, QStringLiteral("select * from KARREN where EAB = ? order by NUMMER"), {eab})) {
        EabKar kar;
        kar.nummer = geheel(q, "NUMMER");
        kar.soort = tekst(q, "SOORT");
        kar.karnummer = geheel(q, "KARNUMMER");
        kar.aantalPlaten = geheel(q, "AANTALPLATEN");
        kar.aantalFusten = tekst(q, "AANTALFUSTEN");
        kar.teVerrekenen = tekst(q, "TEVERREKENEN");
        kar.teVerrekenenPlaten = geheel(q, "TEVERREKENEN_PLATEN");
        kar.rfid = tekst(q, "RFID");
        karren << kar;
    }
    for (EabKar &kar : karren)
        kar.barcode = eersteWaarde(db, QStringLiteral("select BARCODE from BRIEVEN where NUMMER = "
                                                      "(select first 1 BRIEF from EAB_KAR_BRIEF where KAR = ? order by NUMMER)"),
                                   {kar.nummer});
    return karren;
}

EabPartij leesPartij(const QSqlRecord &q)
{
    EabPartij p;
    p.nummer = geheel(q, "NUMMER");
    p.volgletter = tekst(q, "VOLGLETTER");
    p.barcodeInGrid = tekst(q, "BARCODE_IN_GRID");
    p.productcode = tekst(q, "PRODUCTCODE");
    p.omschrijving2 = tekst(q, "OMSCHRIJVING2");
    p.eigenProductomschrijving = tekst(q, "EIGEN_PRODUCTOMSCHRIJVING");
    p.kwaliteit = tekst(q, "KWALITEIT");
    for (int i = 0; i < 4; ++i) {
        p.sk[i] = q.value(QStringLiteral("SK%1").arg(i + 1)).toString();
        p.skWaarde[i] = q.value(QStringLiteral("SK%1_WAARDE").arg(i + 1)).toString();
    }
    p.kk1 = tekst(q, "KK1");
    p.kk2 = tekst(q, "KK2");
    for (int i = 0; i < 3; ++i)
        p.pos[i] = q.value(QStringLiteral("POS%1").arg(i + 1)).toString();
    p.infocode = tekst(q, "INFOCODE");
    p.fustCode = tekst(q, "FUST_CODE");
    p.fustInhoud = tekst(q, "FUST_INHOUD");
    p.fustAantal = tekst(q, "FUST_AANTAL");
    p.servicecode = tekst(q, "SERVICECODE");
    p.plantenpaspoort = tekst(q, "PLANTENPASPOORT");
    p.aanbodsId = tekst(q, "AANBODSID");
    p.bbOrdernummer = tekst(q, "BBORDERNUMMER");
    p.koperOrdernummer = tekst(q, "KOPERORDERNUMMER");
    p.artikelEanBarcode = tekst(q, "ARTIKEL_EAN_BARCODE");
    p.artikelnrVerkoper = tekst(q, "ARTIKELNR_VERKOPER");
    p.artikelnrKoper = tekst(q, "ARTIKELNR_KOPER");
    p.artikelnrEindklant = tekst(q, "ARTIKELNR_EINDKLANT");
    p.prijs = bedrag(q, "PRIJS");
    p.prijsKlokVoorverkoop = bedrag(q, "PRIJS_KLOK_VOORVERKOOP");
    p.prijsKlokRetour = bedrag(q, "PRIJS_KLOK_RETOUR");
    p.prijsKlokDoordraai = bedrag(q, "PRIJS_KLOK_DOORDRAAI");
    p.fustverrekeningVerkopernummer = tekst(q, "FUSTVERREKENING_VERKOPERNUMMER");
    return p;
}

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
        for (auto &s = sorteerkoden.open({p.nummer}); s.next();)
            p.sorteerkoden << EabSorteerkode{s.value(0).toString(), s.value(1).toString()};
        for (auto &b = beelden.open({p.nummer}); b.next();)
            p.beeldcodes << b.value(0).toString();
    }
    return partijen;
}

std::optional<EabAfleverlocatie> leesAfleverlocatie(const QSqlDatabase &db, int nummer)
{
    const std::vector<QSqlRecord> rijen = platform::leesRijen(
        db, QStringLiteral("select EAN_CODE, ADRES, PLAATS, POSTCODE, LANDCODE from LOCATIES where NUMMER = ?"), {nummer});
    if (rijen.empty())
        return std::nullopt;
    const QSqlRecord &q = rijen.front();
    return EabAfleverlocatie{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString()};
}

} // namespace

std::optional<EabNotitie> LaadEabNotitie(core::TDM &dm, int nummer, int beeldbankAccount)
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
    n.monsterbriefBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("100, 120"));
    n.verzamelbriefBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("122"));
    n.volgpartijBarcode = briefBarcode(dm.sqlConn(), nummer, QStringLiteral("200"));
    if (n.eanAfleverlocatie == AFLEVERPUNT_MET_ADRES)
        n.afleverlocatie = leesAfleverlocatie(dm.sqlConn(), n.afleverlocatieNummer);
    n.landkode = dm.instellingen().landkode();
    n.beeldbankEan = dm.beeldbank().Get_BeeldbankAccountEAN(beeldbankAccount);
    return n;
}

} // namespace deliverynotes
