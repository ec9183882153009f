// The letter-number stock and its refill (see briefnummerbeheer.h).
#include "deliverynotes/letternumbers/briefnummerbeheer.h"

#include "core/auctions/briefnummers.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/sleutels.h"
#include "core/settings/instellingen.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/system/bestandschrijven.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

const QString Streeplijn = QStringLiteral("  ---------------------------------------- ");
const QString Isgelijklijn = QString(61, u'=');

// The service settings are read inside the lambda, so at each request and not once when the object
// is made.
Briefnummerbeheer::Service standaardService()
{
    return [](int aanvoerdernr, const QString &softwarecode, const QString &toegangscode) {
        return FHOpvragenBriefnrs(LeesBriefnummerDienst(), aanvoerdernr, softwarecode, toegangscode);
    };
}

// New keys from the table's sequence: the first one also moves the sequence
// above every stored key, the rest simply follow it.
class Sleutels {
public:
    // `m_volgende` is built on `m_db`, so `m_db` must stay declared before it: members are
    // initialised in order of declaration.
    explicit Sleutels(const QSqlDatabase &db)
        : m_db(db), m_volgende(m_db, QStringLiteral("select gen_id(GEN_BRIEFNUMMERS_NUMMER, 1) from rdb$database"))
    {
    }
    qint64 volgende()
    {
        // Zero means that no key has been handed out yet. The first call stores its key in
        // `m_eerste`, which sends later calls to the prepared statement.
        if (!m_eerste)
            return m_eerste = core::VolgendNummer(m_db, QStringLiteral("BRIEFNUMMERS"));
        return m_volgende.eersteWaarde().toLongLong();
    }

private:
    QSqlDatabase m_db;
    platform::SqlOpdracht m_volgende;
    qint64 m_eerste = 0;
};

} // namespace

// The log folder is the given one, else the one of the general log, else "Log/" in the program
// folder. It must end in a slash because WriteLetterNumberLog appends the file name directly. An
// empty `service` gets the standard one.
Briefnummerbeheer::Briefnummerbeheer(core::TDM &dm, QString logMap, Service service)
    : m_dm(dm)
    , m_logMap(core::metSlash(!logMap.isEmpty()                 ? logMap
                              : !Log::folder().isEmpty() ? Log::folder()
                                                         : core::ProgrammaMap + QStringLiteral("Log/")))
    , m_service(service ? std::move(service) : standaardService())
{
}

// The overview is a snapshot. VoorraadBijwerken and Leegmaken therefore call this again after
// changing the table, and a new object needs it before BijwerkenNodig is asked.
void Briefnummerbeheer::LeesInstellingen(platform::Dialogs &dlg)
{
    m_overzicht.kwekernummer = m_dm.instellingen().fhA4Kwekernummer();
    m_overzicht.buffer = m_dm.instellingen().a4Buffer();
    m_overzicht.code = m_dm.instellingen().fhA4Kode();
    // Counts every stored row, unlike BriefnummerVoorraadStand, whose `vrij` counts only rows that
    // meet core::VrijBriefnummer.
    m_overzicht.voorraad = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from BRIEFNUMMERS")).toInt();
    // A folder that cannot be made does not stop the refill; it leaves a warning here, and writing
    // the log reports its own failure later.
    if (!QDir().mkpath(m_logMap))
        Log::warning(LogChannel::DeliveryNote, QStringLiteral("Kan de logmap %1 niet maken").arg(m_logMap));
    if (m_overzicht.kwekernummer.isEmpty())
        dlg.showMessage(QStringLiteral("Kwekernummer niet opgegeven. Ga naar Algemene instellingen en controleer de "
                                             "print-instellingen van FloraHolland"));
}

// Asks for numbers, stores them, writes the log and then measures the stock again. The outcome
// rests on that second measurement and not on the request: when too little was stored, for
// whatever cause, the result is BriefnummersNietGelukt, with any reasons beside it.
BriefnummerUitkomst Briefnummerbeheer::VoorraadBijwerken(platform::Dialogs &dlg)
{
    m_dm.cdsBriefnummers->setFiltered(false);
    if (!BijwerkenNodig()) {
        voegInfoToe(BriefnummersVoldoende);
        return {BriefnummersVoldoende, {}};
    }
    // The overview has one row, the grower number of the A4 settings, and it
    // is due: it is asked once.
    const VoorraadOverzicht rij = m_overzicht;
    // These two lists feed the log of one run and start empty; `m_informatie` is not cleared and
    // keeps the lines of earlier runs.
    m_actieRegels.clear();
    m_reeksenGelezen.clear();
    QString antwoord;
    // The result is not needed here: an error has already been added to the information lines, and
    // whatever text came back is still processed and logged.
    VraagBriefnummers(rij.kwekernummer, rij.code, FHBriefnrsSoftwarecode, antwoord);
    const QStringList redenen = VerwerkAntwoord(antwoord, rij.kwekernummer);
    // Comes after the processing, because the log includes the action lines and series which that
    // step collects.
    WriteLetterNumberLog(1, 1, rij.kwekernummer, antwoord);

    LeesInstellingen(dlg);
    return {BijwerkenNodig() ? BriefnummersNietGelukt : BriefnummersBijgewerkt, redenen};
}

bool Briefnummerbeheer::VraagBriefnummers(const QString &kwekernummer, const QString &toegangscode,
                                          const QString &softwarecode, QString &antwoord)
{
    const SoapUitkomst uitkomst = m_service(kwekernummer.toInt(), softwarecode, toegangscode);
    // The reply is handed over even when the service reports an error, so that the log can show
    // it.
    antwoord = uitkomst.antwoord;
    if (!uitkomst.fout.isEmpty())
        voegInfoToe(QStringLiteral("fout bij ophalen briefnummrs voor kwekernummer%1 : %2").arg(kwekernummer, uitkomst.fout));
    return uitkomst.fout.isEmpty();
}

// Turns the reply into stored numbers and returns the reasons to show the user, an empty list when
// there are none. Series are judged one by one, so a refused series does not hold back the others.
QStringList Briefnummerbeheer::VerwerkAntwoord(const QString &antwoord, const QString &kwekernummer)
{
    m_dm.DatasetVerversen(m_dm.cdsBriefnummers);
    const BriefnummerAntwoord gelezen = LeesBriefnummerAntwoord(antwoord);
    if (gelezen.fout) {
        const QString melding = gelezen.foutMelding.isEmpty() ? QStringLiteral("onbekend") : gelezen.foutMelding;
        const QString reden = QStringLiteral("Ophalen van briefnummers niet gelukt : de volgende fout heeft zich voorgedaan :\r"
                                             "Kwekernummer : %1\rKode : %2\r%3\r\rZie de documentatie voor de te ondernemen actie.")
                                  .arg(kwekernummer, gelezen.foutKode, melding);
        // voegInfoToe puts each line on top, so this block is added from bottom to top: on screen
        // the line naming the grower number stands above the code and the message.
        voegInfoToe(Streeplijn);
        voegInfoToe(QStringLiteral("  == > melding  : ") + melding);
        voegInfoToe(QStringLiteral("  == > foutkode : ") + gelezen.foutKode);
        voegInfoToe(QStringLiteral("fout bij ophalen briefnummrs voor kwekernummer") + kwekernummer);
        voegInfoToe(Streeplijn);
        return {reden};
    }
    // A series whose numbers do not fit a barcode is refused whole, with its reason.
    QList<BriefnummerReeks> bruikbaar;
    QStringList geweigerd;
    for (const BriefnummerReeks &reeks : gelezen.reeksen) {
        // Noted before the length check, so the log also lists the series that were refused.
        m_reeksenGelezen << reeks.reeks;
        const QString reden = ReeksTeLang(reeks.reeks);
        if (reden.isEmpty()) {
            bruikbaar << reeks;
            voegInfoToe(QStringLiteral("succes voor kwekernr %1 : reeks %2").arg(kwekernummer, reeks.reeks));
        } else {
            geweigerd << reden;
            voegInfoToe(QStringLiteral("fout voor kwekernr %1 : %2").arg(kwekernummer, reden));
        }
        voegInfoToe(Streeplijn);
    }
    QStringList redenen;
    // All refusals form one reason, with the advice to contact the auction once at its end.
    if (!geweigerd.isEmpty())
        redenen << geweigerd.join(u'\n') + QStringLiteral("\nNeem contact op met de veiling.");
    if (!bruikbaar.isEmpty()) {
        if (const QString reden = bewaar(bruikbaar); !reden.isEmpty())
            redenen << reden;
    }
    // Reads the dataset again, so that it shows the rows just added.
    m_dm.DatasetVerversen(m_dm.cdsBriefnummers);
    return redenen;
}

// Stores all series in one transaction and returns a text only for a number that already exists.
// With two series of 759 numbers, up to 1518 rows are added before the final commit.
QString Briefnummerbeheer::bewaar(const QList<BriefnummerReeks> &reeksen)
{
    const QSqlDatabase db = m_dm.sqlConn();
    platform::TransactionScope transactie(m_dm.verbinding());
    const QDateTime vandaag(QDate::currentDate(), QTime(0, 0));
    try {
        platform::SqlOpdracht bestaat(db, QStringLiteral("select 1 from BRIEFNUMMERS where BRIEFNR = ?"));
        platform::SqlOpdracht voegToe(db, QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, DATUM1, DATUM2) values (?, ?, ?, ?)"));
        Sleutels sleutels(db);
        for (const BriefnummerReeks &reeks : reeksen) {
            // A series without a valid date gets a typed null in DATUM2. The clean-up in
            // BriefnummerVoorraadStand does not remove such rows, since a comparison with null is
            // not true.
            const QVariant einddatum = reeks.einddatum.isValid() ? QVariant(QDateTime(reeks.einddatum, QTime(0, 0)))
                                                                 : QVariant(QMetaType(QMetaType::QDateTime));
            for (const QString &nummer : BreidReeksUit(reeks.reeks)) {
                // The first number already present ends the whole run: what was inserted before it
                // is committed, and the rest of this series and the series after it are not
                // stored.
                if (bestaat.eersteWaarde({nummer}).isValid()) {
                    platform::Vastleggen(transactie, QStringLiteral("vastleggen geweigerd"));
                    return QStringLiteral("Dit briefnummer is al een keer ingelezen. Probeert u het nogmaals. Mocht "
                                          "deze melding zich blijven voordoen, neem contact op met uw leverancier "
                                          "en/of de veiling");
                }
                voegToe.voerUit({sleutels.volgende(), nummer, vandaag, einddatum});
            }
        }
        platform::Vastleggen(transactie, QStringLiteral("vastleggen geweigerd"));
    } catch (const std::exception &e) {
        // The transaction scope rolls back: none of this reply's numbers stay.
        Log::error(LogChannel::Sql, QStringLiteral("Briefnummers niet bewaard: %1").arg(QString::fromUtf8(e.what())));
        // A failed store is told through the log and the information lines, not through the
        // returned reason. VoorraadBijwerken sees its effect when it counts the stock again.
        voegInfoToe(QStringLiteral("fout bij bewaren briefnummers: %1").arg(QString::fromUtf8(e.what())));
    }
    return {};
}

// Writes one text file per request: a heading, the action lines with the newest first, the series
// read and the reply as received. Returns the path, or an empty text when nothing was written.
QString Briefnummerbeheer::WriteLetterNumberLog(int rij, int aantalRijen, const QString &kwekernummer, const QString &antwoord)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const QDateTime nu = QDateTime::currentDateTime();
    QStringList regels{
        QStringLiteral("Tulvermark Briefnummer WebService Logbestand "),
        QStringLiteral("aangemaakt op : ") + nl.toString(nu.date(), QLocale::ShortFormat) + u' '
            + nu.time().toString(QStringLiteral("HH:mm:ss")),
        QStringLiteral("Bericht       : %1 van %2").arg(rij).arg(aantalRijen),
        QStringLiteral("Kwekernummer  : ") + kwekernummer,
        Isgelijklijn,
        QStringLiteral("Tulvermark info :  "),
    };
    regels << m_actieRegels << Isgelijklijn << QStringLiteral("reeksen : ");
    for (const QString &reeks : m_reeksenGelezen)
        regels << reeks + QStringLiteral(" aantal ");
    regels << Isgelijklijn << QStringLiteral("ORGINEEL RESPONSE van WEBSERVICE") << antwoord << Isgelijklijn
           << QStringLiteral("-einde-");

    // The name was free a moment ago; the check that follows refuses to overwrite a file that has
    // appeared since.
    const QString pad = m_logMap + VolgendLogBestand(m_logMap);
    // Whole or not at all: a log cut short by a full disk is no log.
    const QString reden = QFileInfo::exists(pad) ? QStringLiteral("%1 bestaat al").arg(pad)
                                                 : platform::SchrijfGeheel(pad, (regels.join(u'\n') + u'\n').toUtf8());
    if (!reden.isEmpty()) {
        Log::error(LogChannel::DeliveryNote, QStringLiteral("Kan %1 niet schrijven: %2").arg(pad, reden));
        return {};
    }
    // Set only after a successful write, so a failure leaves the path of the previous log in
    // place.
    m_laatsteLog = pad;
    return pad;
}

void Briefnummerbeheer::Leegmaken(platform::Dialogs &dlg)
{
    m_dm.EmptyTable(dlg, m_dm.cdsBriefnummers);
    LeesInstellingen(dlg);
}

void Briefnummerbeheer::voegInfoToe(const QString &regel)
{
    // Newest line first, in the list for the window as well as in the one for the log.
    m_informatie.prepend(regel);
    m_actieRegels.prepend(regel);
}

// Gives the lowest free number, so gaps are filled: with 0001 and 0003 present the next is
// "qxA4Log0002.txt". Four digits is a minimum width, and after 9999 the name simply grows longer.
// In a folder that does not exist the first name is free.
QString VolgendLogBestand(const QString &map)
{
    const QDir dir(map);
    for (int nummer = 1;; ++nummer) {
        const QString naam = QStringLiteral("qxA4Log%1.txt").arg(nummer, 4, 10, QLatin1Char('0'));
        if (!dir.exists(naam))
            return naam;
    }
}

BriefnummerKleur KleurVanEinddatum(const QDate &einddatum, const QDate &vandaag)
{
    if (!einddatum.isValid())
        return BriefnummerKleur::Geen;
    // Counted from today to the end date: -1 is Verlopen, 0 to 30 Rood, 31 to 60 Oranje, and from
    // 61 on Geen, the same as for a missing date.
    const qint64 dagen = vandaag.daysTo(einddatum);
    if (dagen < 0)
        return BriefnummerKleur::Verlopen;
    if (dagen <= 30)
        return BriefnummerKleur::Rood;
    if (dagen <= 60)
        return BriefnummerKleur::Oranje;
    return BriefnummerKleur::Geen;
}

BriefnummerStand BriefnummerVoorraadStand(const QSqlDatabase &db)
{
    // DATUM2 is a timestamp, which the engine cannot subtract a date from:
    // both sides are days.
    BriefnummerStand stand;
    // The expired numbers go first, so that the two figures below describe only what remains.
    // Calling this function therefore changes the table.
    stand.verwijderd =
        platform::voerUit(db, QStringLiteral("delete from Briefnummers where ( (cast(DATUM2 as date) - cast('TODAY' as date)) < 1) "));
    stand.vrij = platform::leesWaarde(db, QStringLiteral("select count(NUMMER) from BRIEFNUMMERS where ") + core::VrijBriefnummer).toInt();
    // The latest end date decides, over used and free numbers alike. An empty table, or one
    // without any end date, gives null, which coalesce turns into 0.
    stand.dagen =
        platform::leesWaarde(db, QStringLiteral("select coalesce(max(cast(DATUM2 as date)) - cast('TODAY' as date), 0) from BRIEFNUMMERS "))
            .toInt();
    return stand;
}

bool BriefnummersBijwerkenNodig(platform::Dialogs &dlg, core::TDM &dm)
{
    Briefnummerbeheer beheer(dm);
    beheer.LeesInstellingen(dlg);
    return beheer.BijwerkenNodig();
}

// Works on an object of its own, so the information lines vanish with it; the returned outcome and
// the log file are what remains.
BriefnummerUitkomst BriefnummerVoorraadBijwerken(platform::Dialogs &dlg, core::TDM &dm)
{
    Briefnummerbeheer beheer(dm);
    beheer.LeesInstellingen(dlg);
    return beheer.VoorraadBijwerken(dlg);
}

// Runs after a sending round and adds its result to that round's messages. Without the A4 setting
// the first test ends it at once, so the stock is not read and no message about the grower number
// appears.
void BriefnummersNaVerzenden(platform::Dialogs &dlg, core::TDM &dm, core::VerzendRonde &ronde)
{
    if (!dm.instellingen().fhA4() || !BriefnummersBijwerkenNodig(dlg, dm))
        return;
    const BriefnummerUitkomst uitkomst = BriefnummerVoorraadBijwerken(dlg, dm);
    ronde.meldingen << uitkomst.melding();
    // A refill that succeeded still raises the warning when there are reasons, for instance
    // because one of several series was refused.
    if (uitkomst.tekst != BriefnummersBijgewerkt || !uitkomst.redenen.isEmpty())
        ronde.waarschuwing = true;
}

platform::Dataset *BriefnummerLijst(core::TDM &dm)
{
    return dm.cdsBriefnummers;
}

} // namespace deliverynotes
