#pragma once
// TDM, the central data module of the main database: the one connection, the
// datasets the windows bind to (one per table they edit, written back after
// every post and delete), two scratch datasets, and the SQL, value, key and
// counter routines that every part of the program calls.
#include "core/database/beeldbankopslag.h"
#include "core/database/databaseproblemen.h"
#include "core/database/databaseversie.h"
#include "core/database/mappen.h"
#include "core/database/producten.h"
#include "core/database/resultaten.h"
#include "core/database/veilingadressen.h"
#include "core/helpers/utype.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {
class Dialogs;
}

namespace core {

class Instellingen;
class Upgradevenster;

// A statement failed (the database's reason), or a value routine's value is
// not of the asked type: the one database failure of the program.
using DatabaseError = platform::SqlFout;

// A routine was asked for something it cannot do: the Dutch reason reaches
// the grower through the action guard.
class OngeldigVerzoek : public std::runtime_error {
public:
    explicit OngeldigVerzoek(const QString &reden)
        : std::runtime_error(reden.toStdString())
    {
    }
};

// A save the database did not take: what the grower reads, and the
// database's reason to unfold.
struct Bewaarfout {
    QString tekst;
    QString reden;
};

// Writes the dataset's pending changes; on failure cancels them and gives
// what to tell (also written to the log), for the caller to show once.
std::optional<Bewaarfout> BewaarWijzigingen(platform::Dataset &dataset);
// Shows a failed save, with the database's reason to unfold.
void ToonBewaarfout(const Bewaarfout &fout, platform::Dialogs &dialogs);

// Writes the dataset's pending changes; on failure cancels them and stops the
// action with the same message, the database's reason to unfold, so that the
// caller's transaction takes back what the action wrote before.
void BewarenOfStoppen(platform::Dataset &dataset);

// Posts the row `dataset` is editing in a transaction of its own, so a
// refused write stops the action with its reason (after the rollback)
// instead of being told and dropped. The typed row is then in edit again,
// a new row as a new row with the values it had, an edited one on that same
// row: the window can stay open over the input. A row another workstation
// changed meanwhile is asked about after the rollback, with what is stored
// now and the choice to read it again.
void PostenOfInvoerHouden(platform::Dataset &dataset);

class TDM : public QObject {
    Q_OBJECT
public:
    // `dialogs` answers for whoever owns the module: what its dataset event
    // handlers and its widely used getters have to tell or ask goes there.
    explicit TDM(platform::Dialogs &dialogs, QObject *parent = nullptr);
    ~TDM() override;

    // The creation handler: connects to `databasePad`, brings an older
    // database up to the program's build through `upgradevenster` and opens
    // the datasets. A database that cannot be opened stops with the warning
    // that ends the program (the caller stops). What else start-up has to
    // tell or ask goes through `dialogs`.
    void DataModuleCreate(const QString &databasePad, Upgradevenster &upgradevenster, platform::Dialogs &dialogs);

    // The answerer of the module's owner, for the free routines its users call.
    platform::Dialogs &dialogs() const { return m_dialogs; }

    // The module's own connection to its database, and that connection's
    // name: every dataset, statement and transaction of the module's users
    // runs on it, never on another module's.
    QSqlDatabase sqlConn() const;
    const QString &verbinding() const { return m_verbinding; }
    // The connection of the code-list module built on this module (empty
    // while there is none), for showing where the code lists are read.
    const QString &codelijstverbinding() const { return m_codelijstverbinding; }
    // Set by the code-list module when it is made; it clears its own name
    // (`vorige`) when it ends.
    void setCodelijstverbinding(const QString &naam, const QString &vorige = {});
    // The connection parameters as logged (the password masked).
    QStringList connectieParameters() const;

    // Runs `sql` with `waarden` bound to its placeholders, in order. A failing
    // statement is logged with the database's reason and thrown as
    // DatabaseError carrying it, so the action guard shows it.
    int ExecSQL(const QString &sql, const QVariantList &waarden = {});

    // The first column of the first row of a SELECT, with `waarden` bound.
    int Get_IntValue(const QString &sql, const QVariantList &waarden = {});
    QString Get_StrValue(const QString &sql, const QVariantList &waarden = {});
    double Get_FloatValue(const QString &sql, const QVariantList &waarden = {});
    QDateTime Get_DateValue(const QString &sql, const QVariantList &waarden = {});

    // The statement that reads every row of `tabel`, as the SQL console opens it.
    static QString HeleTabelSql(const QString &tabel);

    // The rows of a SELECT become `target`'s own open cursor. A failing
    // SELECT is logged with the database's reason and thrown to the caller.
    void OpenInto(const QString &sql, platform::Dataset *target);

    // One transaction for a batch of statements on the main connection: every
    // statement from StartTransactie until CommitTransactie belongs to it
    // (without one, each statement commits on its own). Starting while one is
    // open, or committing while none is, does nothing; a refusal by the
    // database throws its reason.
    void StartTransactie();
    void CommitTransactie();

    // The next NUMMER of the table from its sequence (see sleutels.h).
    int NextNumber(const QString &tabel);
    // Empties the dataset's table after the user confirms EmptyTableVraag
    // through `dialogs`.
    void EmptyTable(platform::Dialogs &dialogs, platform::Dataset *dataset);
    // The question of emptying the dataset's table, also for an action that
    // empties and refills it in one transaction (asked before it starts).
    static QString EmptyTableVraag(const platform::Dataset &dataset);
    static void SetFieldValue(platform::Field &field, const QVariant &waarde, bool post, bool wissen = false);
    static void DatasetVerversen(platform::Dataset *dataset);
    void SluitAlleDatasets();
    // Completions on opening that cannot be saved, and the image-bank
    // accounts made anew when there are none, are told through `dialogs`.
    void OpenAlleDatasets(platform::Dialogs &dialogs);

    // The folders of messages, photos and documents (from the settings row).
    Mappen &mappen() { return *m_mappen; }
    const Mappen &mappen() const { return *m_mappen; }
    // The image bank's storage made on this module, as core and master data
    // use it (the accounts, a product's pictures); it hands itself here when
    // it is made and takes itself back when it ends. Asked for while there is
    // none, the action stops (a program error).
    Beeldbankopslag &beeldbankopslag();
    void setBeeldbankopslag(Beeldbankopslag *opslag) { m_beeldbankopslag = opslag; }

    // A dataset of this module's, also one another subsystem keeps on its
    // connection (made before the database is opened): opened, checked for
    // its table and closed with the module's own. `WriteBack` says when its
    // changes are written: never by itself, or after every post and delete.
    enum class WriteBack { None, AfterPost, Both };
    platform::Dataset *maak(const char *naam, const QString &sql, WriteBack writeBack);
    // Sale results (PTYVWD) and their delivery notes; acknowledgements.
    Resultaten &resultaten() { return m_resultaten; }
    // The current product, its sort and photo codes, and the loading.
    Producten &producten() { return *m_producten; }
    // The database's schema version, its upgrade and the conversions after it.
    DatabaseVersie &versie() { return *m_versie; }
    // The auction sites' EDI mailboxes, mail subjects and colours.
    Veilingadressen &veilingadressen() { return *m_veilingadressen; }

    int Get_VolgendeTeller();
    int Get_TestIndicator() const { return 0; }


    void StandaardwaardenInstellingen();

    // Click-to-sort on a field, as a column title click does, without messages.
    void SorteerDataset(platform::Dataset *cds, const QString &veldnaam);

    // A buyer row "Nieuwe Koper", visible, with a new number.
    void NieuweKoper();

private:
    void bindBerekendeVelden();

public:
    // Every client dataset of the module, in declared order.
    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    // The settings row, read through methods named after what each setting
    // means: windows and other modules read the settings this way.
    Instellingen instellingen() const;
    // Reads the settings row again, for a change made by another window.
    void InstellingenVerversen();
    platform::Dataset *cdsAlginst;
    platform::Dataset *cdsBriefnummers;
    platform::Dataset *cdsEABProdukt_Sorteerkode;
    platform::Dataset *cdsProdukt;
    platform::Dataset *cdsFusten;
    platform::Dataset *cdsOpstelblok;
    platform::Dataset *cdsKeurkode;
    platform::Dataset *cdsKopers;
    platform::Dataset *cdsKwaliteitskode;
    platform::Dataset *cdsLocaties;
    platform::Dataset *cdsNAW;
    platform::Dataset *cdsInfokode;
    platform::Dataset *cdsEindvestiging;
    platform::Dataset *cdsTRansport;
    platform::Dataset *cdsBeladingsdichtheid;
    platform::Dataset *cdsPOS3;
    platform::Dataset *cdsIncoterms;
    platform::Dataset *cdsISO_Countrycodes;
    platform::Dataset *cdsproductlijst;
    platform::Dataset *cdsVeilkalender;
    platform::Dataset *cdsFD_Belading;

private:
    // What start-up reads of the database before it opens the datasets.
    struct Startgegevens {
        int versie = 0;               // the build in the settings row
        QStringList produktKolommen;  // PRODUKT's columns in their order
    };
    // Read-only, missing tables, an unreadable settings row: the file is not
    // a database this program can work in. Closes the connection and stops with why.
    // All of it is read in one transaction, with what start-up needs next.
    Startgegevens ControleerBruikbaar(const QString &pad);
    std::optional<ProbleemEnReden> LeesStartgegevens(Startgegevens &gegevens);
    [[noreturn]] void stopMet(DatabaseProbleem probleem, const QString &pad, const QString &reden);
    void SluitAlleDatasetsZonderBewaren();
    QString m_beschadigd; // the engine's reason when a table could not be read
    QStringList m_nietGeopend; // the datasets start-up could not open, with the engine's reason

    void bindAlginstEvents();
    // Reopens a closed connection; when that cannot be done, the action stops
    // with `melding` (a plain message) before any statement is tried. One
    // closed because the database went out of reach stops the action as a
    // lost connection (VerbindingVerbroken) while it stays away.
    void zorgVoorVerbinding(const QString &melding);
    // Reopens the connection after the upgrade closed it.
    friend class DatabaseVersie;
    QStringList kolommenVan(const QString &tabel);

    platform::Dialogs &m_dialogs;
    const QString m_verbinding;
    QString m_codelijstverbinding;
    std::vector<platform::Dataset *> m_datasets;
    int m_teller = -1; // -1: not read from the registry yet
    std::unique_ptr<Mappen> m_mappen;
    Beeldbankopslag *m_beeldbankopslag = nullptr;
    std::unique_ptr<DatabaseVersie> m_versie;
    std::unique_ptr<Producten> m_producten;
    std::unique_ptr<Veilingadressen> m_veilingadressen;
    Resultaten m_resultaten{m_verbinding};
};

} // namespace core
