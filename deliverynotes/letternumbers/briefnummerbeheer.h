#pragma once
// The stock of FloraHolland letter numbers for A4 printing (table
// BRIEFNUMMERS) and its refill from the auction's letter-number service. The
// letter-number window shows what this class holds; the main window uses it
// without a window to ask whether a refill is due and to run one.
//
// A refill asks the service once per action: a failed or refused call is
// logged and reported, never retried.
#include "deliverynotes/letternumbers/briefnummerantwoord.h"
#include "deliverynotes/letternumbers/briefnummersoap.h"
#include "core/mail/verzendronde.h"
#include "platform/actions/dialogs.h"

#include <QSqlDatabase>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {
class TDM;
}
namespace platform {
class Dataset;
}

namespace deliverynotes {

// The one row of the stock overview.
struct VoorraadOverzicht {
    QString kwekernummer; // FH_A4_KNR, empty when not set
    int buffer = 0;       // A4_BUFFER
    QString code;         // FH_A4_KODE: a secret, shown masked
    int voorraad = 0;     // rows in BRIEFNUMMERS, used ones included
    bool bijwerken() const { return voorraad < buffer; }
    QString bijwerkenTekst() const { return bijwerken() ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
};

inline const QString BriefnummersVoldoende =
    QStringLiteral("Er zijn nog voldoende briefnummers op voorraad. Bijwerken niet nodig");
inline const QString BriefnummersBijgewerkt = QStringLiteral("De voorraad van brienfnummers is bijgewerkt.");
inline const QString BriefnummersNietGelukt = QStringLiteral("Briefnummers bijwerken is niet gelukt. Controleer de gegevens");

// What a refill came to: one of the three result texts above, and why the
// service's numbers were not all stored (its refusal, a series too long, a
// number already in stock), for the caller to tell once.
struct BriefnummerUitkomst {
    QString tekst;
    QStringList redenen;
    bool gelukt() const { return tekst != BriefnummersNietGelukt; }
    // The result with its reasons on the lines below it.
    QString melding() const { return (QStringList{tekst} + redenen).join(u'\n'); }
};

class Briefnummerbeheer {
public:
    using Service = std::function<SoapUitkomst(int aanvoerdernr, const QString &softwarecode, const QString &toegangscode)>;

    // `logMap`: the folder of the refill logs (by default the program's log
    // folder, which is the user's own when the program folder is read-only). `service`: the service call (FHOpvragenBriefnrs with the
    // installation's settings by default).
    explicit Briefnummerbeheer(core::TDM &dm, QString logMap = {}, Service service = {});

    // Reads the overview from the settings row and the table and creates the
    // log folder; tells the grower when FH_A4_KNR is empty, and goes on.
    void LeesInstellingen(platform::Dialogs &dlg);
    bool BijwerkenNodig() const { return m_overzicht.bijwerken(); }
    // Refills when due and returns what it came to; tells nothing itself
    // but a missing grower number (LeesInstellingen).
    BriefnummerUitkomst VoorraadBijwerken(platform::Dialogs &dlg);
    // Calls the service; `antwoord` holds the reply text as received, also
    // when the call failed. False when the call failed.
    bool VraagBriefnummers(const QString &kwekernummer, const QString &toegangscode, const QString &softwarecode,
                           QString &antwoord);
    // Reads the reply and stores its numbers: each series with its own end
    // date, in reply order, in one transaction. A number already in stock
    // stops the storing; the numbers before it stay. Returns why numbers
    // were not stored, empty when all were.
    QStringList VerwerkAntwoord(const QString &antwoord, const QString &kwekernummer);
    // Writes the log of one action under the first free name and returns its path.
    QString WriteLetterNumberLog(int rij, int aantalRijen, const QString &kwekernummer, const QString &antwoord);
    // "Leegmaken", once the window asked whether every letter number may
    // go: after the table's own confirmation every row of BRIEFNUMMERS goes.
    void Leegmaken(platform::Dialogs &dlg);

    const VoorraadOverzicht &overzicht() const { return m_overzicht; }
    QString logMap() const { return m_logMap; }
    // The information memo, newest line first.
    const QStringList &informatie() const { return m_informatie; }
    // The log file of the last action, empty before the first.
    QString laatsteLog() const { return m_laatsteLog; }

private:
    void voegInfoToe(const QString &regel);
    // Why the storing stopped; empty when every number was stored.
    QString bewaar(const QList<BriefnummerReeks> &reeksen);

    core::TDM &m_dm;
    QString m_logMap;
    Service m_service;
    VoorraadOverzicht m_overzicht;
    QStringList m_informatie;
    QStringList m_actieRegels;
    QStringList m_reeksenGelezen;
    QString m_laatsteLog;
};

// The log file name "qxA4Log" + four digits + ".txt" with the lowest number,
// counting from 1, that `map` does not hold yet.
QString VolgendLogBestand(const QString &map);

// How the stock grid colours a number by its end date.
enum class BriefnummerKleur { Geen, Oranje, Rood, Verlopen };
BriefnummerKleur KleurVanEinddatum(const QDate &einddatum, const QDate &vandaag);

// The stock panel's figures. Numbers past their last day of use are removed
// first and counted.
struct BriefnummerStand {
    int verwijderd = 0; // expired numbers just removed
    int vrij = 0;       // numbers not used yet
    int dagen = 0;      // days until the last end date (0 without numbers)
};
BriefnummerStand BriefnummerVoorraadStand(const QSqlDatabase &db);

// The rows of the stock (the central module's BRIEFNUMMERS), which the
// stock grid shows.
platform::Dataset *BriefnummerLijst(core::TDM &dm);

// For the main window's stock panel, without a window: whether a refill is
// due, and the refill itself with its result text.
bool BriefnummersBijwerkenNodig(platform::Dialogs &dlg, core::TDM &dm);
BriefnummerUitkomst BriefnummerVoorraadBijwerken(platform::Dialogs &dlg, core::TDM &dm);

// The send run's last step: with A4 printing on (ALGINST.FH_A4 = 'J'), a
// stock below its buffer is refilled and the outcome joins the run's summary.
void BriefnummersNaVerzenden(platform::Dialogs &dlg, core::TDM &dm, core::VerzendRonde &ronde);

} // namespace deliverynotes
