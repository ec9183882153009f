#pragma once
// TDM, the central data module of the main database: the one connection, the
// datasets the windows bind to (one per table they edit, written back after
// every post and delete), two scratch datasets, and the SQL, value, key and
// counter routines that every part of the program calls.
#include "core/database/databaseproblemen.h"
#include "core/helpers/utype.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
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

// What the schema upgrade's conversions need from the code-list side, which
// lives above this module and hands them in when it runs the conversions.
class CodelijstConversies {
public:
    virtual ~CodelijstConversies() = default;
    virtual void SorteerkodenOmzetten() = 0;
    virtual void AlleProduktenControlerenOpVBN(bool stil, const QDate &datum) = 0;
    // Refreshes the code lists when the auction groups were missing at start.
    virtual void VBNDataVernieuwen() {}
};

class TDM : public QObject {
    Q_OBJECT
public:
    // The name of the one connection to the main database.
    static inline const QString conQX = QStringLiteral("conQX");

    // `dialogs` answers for whoever owns the module: what its dataset event
    // handlers and its widely used getters have to tell or ask goes there.
    explicit TDM(platform::Dialogs &dialogs, QObject *parent = nullptr);
    ~TDM() override;

    // The creation handler: connects to `databasePad`, brings an older
    // database up to the program's build through `upgradevenster` and opens
    // the datasets. Returns false when the database cannot be opened, after
    // the warning that ends the program (the caller stops). What start-up
    // has to tell or ask goes through `dialogs`.
    bool DataModuleCreate(const QString &databasePad, Upgradevenster &upgradevenster, platform::Dialogs &dialogs);

    QSqlDatabase sqlConn() const;
    // The connection parameters as logged (the password masked).
    QStringList connectieParameters() const;

    // Runs `sql` with `waarden` bound to its placeholders, in order. A failing
    // statement is logged with the database's reason and thrown as
    // DatabaseError carrying it, so the action guard shows it.
    int ExecSQL(const QString &sql, const QVariantList &waarden = {});
    template <typename... Args>
    int ExecSQLFmt(const QString &format, Args &&...args)
    {
        return ExecSQL(format.arg(std::forward<Args>(args)...));
    }

    // The first column of the first row of a SELECT, with `waarden` bound.
    int Get_IntValue(const QString &sql, const QVariantList &waarden = {});
    QString Get_StrValue(const QString &sql, const QVariantList &waarden = {});
    double Get_FloatValue(const QString &sql, const QVariantList &waarden = {});
    QDateTime Get_DateValue(const QString &sql, const QVariantList &waarden = {});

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
    void EmptyTable(platform::Dataset *dataset);
    void SetFieldValue(platform::Field &field, const QVariant &waarde, bool post, bool wissen = false);
    void DatasetVerversen(platform::Dataset *dataset);
    // Writes the dataset's pending changes; on failure tells the user (with the
    // database's reason), cancels the changes and returns false.
    bool ApplyUpdates(platform::Dataset *dataset);
    void SluitAlleDatasets();
    // Completions on opening that cannot be saved, and the image-bank
    // accounts made anew when there are none, are told through `dialogs`.
    void OpenAlleDatasets(platform::Dialogs &dialogs);

    int Get_VolgendeTeller();
    int Get_TestIndicator() const { return 0; }

    // Image-bank accounts (cdsBBAccounts). The account getters first make the
    // account the current row: an unknown account is told and stops the action;
    // 0 and below leave the current row as it is.
    void ZoekBeeldbankAccount(int account);
    TBeeldbank Get_BeeldbankVanAccount(int account);
    QString Get_BeeldbankAccountOmschrijving(int account);
    QString Get_BeeldbankAccountLogin(int account);
    QString Get_BeeldbankAccountWachtwoord(int account); // a credential: never logged
    // Filled from the settings when empty; warns when it is not 13 characters.
    QString Get_BeeldbankAccountEAN(int account);
    bool MeerdereBeeldbanken() const { return true; }
    bool BeeldbankAccountInGebruik() const;
    // After confirmation: accounts 1 (FloraHolland) and 2 (Plantion) anew from
    // the settings; other accounts that pictures use come back without data.
    void BeeldbankAccountsResetten(platform::Dialogs &dialogs);

    // The photo book (cdsBeelden) and the pictures of one product.
    void BeeldenOpenen(bool alleenHergebruiken, int account);
    bool BeeldenHergebruikFilter = false; // the choice of the last BeeldenOpenen
    void ProductBeeldenOpenen(int product, int account);
    void ProductBeeldenVerversen();
    bool BeeldGekoppeldAanProduct(int beeld, int product);
    QString Get_BeeldBestand(int beeld); // -1: the photo book's current picture
    QString Get_BeeldBestandVanBeeldID(const QString &beeldId);
    int AantalBeeldenNietGeupload();

    // Sale results (PTYVWD) and their delivery notes; acknowledgements.
    // The delivery note of a letter barcode: 0 none, -1 not a barcode of that auction.
    // Letter numbers recur: when several notes carry the code, the note is the
    // newest of that auction delivered on or before `datum` (the message's
    // day), sent or not, of one day the one made last; 0 when none fits.
    // `meerdere` (when given) is set when that choice was not unambiguous:
    // none fits, another fits the same day, or the chosen note was never sent.
    int Get_EABVanBarcode(const QString &barcode, TVeiling veiling, const QDateTime &datum = {},
                          bool *meerdere = nullptr);
    // Links the rows since the first delivery note (`alle`), else those of note
    // `eabNummer`, else those not linked yet; then totals FUSTEN_GEVEILD per note.
    void PTYVWD_KoppelenAanEAB(bool alle, const QString &eabNummer);
    void PTYVWD_SorteerkodenBijwerken(const QString &bericht); // empty: all messages
    void PTYVWD_TotalenBijwerken(const QString &bericht);      // empty: all messages
    void OverzichtTabellenLegen();
    TAperakStatus Get_AperakStatusVanMail(const QString &mailId, QString &partij);

    // The EDI mailbox, mail subject and grid colour of an auction site. An
    // undetermined site leaves address and subject as they are.
    void Get_VeilingEmail(TVestiging vestiging, bool waarschuwing, bool connect, QString &adres,
                          QString &onderwerp, qint32 &kleur);

private:
    void bindBeeldbankEvents();
    void BeeldbankAccountsAanvullenAlsLeeg(platform::Dialogs &dialogs);
    void EdiAdresBleiswijkBijwerken();
    static QString StandaardEdiAdresNaaldwijk();

public:
    bool POP3MetSSL();
    bool SMTPMetSSL();

    // The schema version gate at start: when the database's build is older
    // than `programmaBuild`, the upgrade window runs the scripts in between
    // (datasets and connection closed meanwhile); otherwise a desktop launcher
    // is made when the marker file "maakSnelkoppeling" asks for one.
    // The outcome of an upgrade is told through `dialogs`.
    void ControleerDatabaseVersie(platform::Dialogs &dialogs, int programmaBuild, Upgradevenster &upgradevenster);
    // The build in ALGINST.VERSIENUMM; 0 when it cannot be read as a number.
    int Get_DatabaseVersie();
    // The same, but nothing when the settings row cannot be read at all (the
    // engine's reason, or a missing row, in `reden`): a database that cannot
    // say its build is not taken for an old one.
    std::optional<int> LeesDatabaseVersie(QString *reden = nullptr);
    // Writes the program's build into VERSIENUMM; unless `stil`, the user
    // confirms or changes the number first.
    void VersienummerBijwerken(platform::Dialogs &dialogs, bool stil);
    // The desktop launcher "TulvermarkPro.desktop" for the program.
    void MaakSnelkoppeling();

    void StandaardwaardenInstellingen();

    // Click-to-sort on a field, as a column title click does, without messages.
    void SorteerDataset(platform::Dataset *cds, const QString &veldnaam);

    // Folders of messages, photos and documents: full paths ending in '/', created when missing.
    QString Get_MapNietVerzonden();
    QString Get_MapNietVerzondenEKT();
    QString Get_MapVerzondenEAB();
    QString Get_MapVerzondenEKT();
    QString Get_MapOrderResponse();
    QString Get_GelezenMap(TBestandsType soort);
    QString Get_MapOrders();
    QString Get_MapOrdersAfgekeurd();
    QString Get_MapOrdersOrigineel();
    QString Get_MapGelezenOrders();
    QString Get_TmpMap();
    QString Get_ProgrammaMap() const; // not created
    QString Get_MapFacturen();
    QString Get_MapOverzichten();
    QString Get_MapOverzichtenAangemaakt();
    QString Get_MapOverzichtenAangemaakt2();
    QString Get_FotoMap();
    // Where Get_FotoMap finds the photo folder, without making it or warning.
    QString FotoMapPad() const;
    QString Get_NieuweFotosMap();
    // Run when the settings row opens: warns about a DIR1 or DIR3 that does
    // not exist and cannot be created.
    void ControleerBerichtenMappen();

    // The current product (cdsProdukt) and its sort codes. The flag is set when
    // the code list has been applied to the loaded product; loading clears it.
    bool VBNCodelijstToegepast = false;
    void ProduktLaden(int nummer);
    // Loads the product list's current product unless it is loaded already.
    void SyncProdukt();
    // The summaries of the product row: the sort codes above position 4 as
    // "code=value ;" pairs, and the picture ids of its linked photos
    // (core/database/fotocodes.h); a photo summary too long for its column is told and
    // not written (false).
    void OverigeSorteerkodenBijwerken(int produkt);
    QString FotocodesVanProduct(int produkt);
    bool FotocodesBijwerken(int produkt);
    // Shows that product's sort codes in cdsEABProdukt_Sorteerkode (none for 0 and below).
    void FilterProduktSorteerkoden(int produkt);
    QString Get_ProduktSorteerkode(int produkt, int positie);
    QString Get_ProduktSorteerkodeWaarde(int produkt, int positie);
    // A visible product with the first free code "NieuwKode<k>", loaded; its number.
    int NieuwProdukt();
    void NieuweKoper();
    // The current product's set-up block or auction group for a site; 0 after
    // a message for a site without one.
    int Get_OpstelblokVanProduct(TVestiging vestiging);
    // What an ordered quantity comes to on loading density `dichtheid`; all
    // zero after a message for an unknown density or unit.
    struct Belading {
        int stuks = 0;
        int bosgetal = 0;
        int fusten = 0;
        double tableaus = 0;
        double karren = 0;
        friend bool operator==(const Belading &, const Belading &) = default;
    };
    Belading BerekenBelading(int aantal, TTransportEenheid eenheid, int dichtheid);
    // Gives every loading density without FUSTDICHTHEID its row of FUSTENBELADING.
    void FustdichtheidBepalen();
    int AantalTransportmiddelKeuzes(TVeiling veiling);

    // The data conversions an upgrade from `databaseBuild` to `programmaBuild`
    // needs, only after a successful upgrade: the sort codes below build 187,
    // the photo codes up to build 190.
    void ConversiesNaUpgrade(platform::Dialogs &dialogs, CodelijstConversies &conversies, int databaseBuild, int programmaBuild,
                             bool bijgewerkt);
    // The sort-code conversion of the code-list side, then the count of the
    // codes converted against those expected, told to the user.
    void SorteerkodenOmzettenMetVerslag(platform::Dialogs &dialogs, CodelijstConversies &conversies);
    // Records the conversions a successful upgrade makes due. They run later
    // in this start (the gate runs before the code-list side exists and
    // before the product lists exist), and again at the next start of this
    // database when they were interrupted.
    void UpgradeConversiesOpenzetten(int databaseBuild, int programmaBuild);
    void UitgesteldeUpgradeConversiesUitvoeren(platform::Dialogs &dialogs, CodelijstConversies &conversies);

private:
    void bindProduktEvents();
    void bindBerekendeVelden();

public:
    // Every client dataset of the module, in declared order.
    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    // The settings row, read through methods named after what each setting
    // means: windows and other modules read the settings this way.
    Instellingen instellingen() const;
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
    platform::Dataset *cdsBeelden;
    platform::Dataset *cdsProduct_Beelden;
    platform::Dataset *cdsPOS3;
    platform::Dataset *cdsIncoterms;
    platform::Dataset *cdsISO_Countrycodes;
    platform::Dataset *cdsBBAccounts;
    platform::Dataset *cdsproductlijst;
    platform::Dataset *cdsVeilkalender;
    platform::Dataset *cdsFD_Belading;

private:
    // Read-only, missing tables, an unreadable settings row: the file is not
    // a database this program can work in. Says why and closes the connection.
    bool IsBruikbaar(platform::Dialogs &dialogs, const QString &pad);
    void stopMet(platform::Dialogs &dialogs, DatabaseProbleem probleem, const QString &pad, const QString &reden);
    void SluitAlleDatasetsZonderBewaren();
    QString m_beschadigd; // the engine's reason when a table could not be read

    enum class WriteBack { None, AfterPost, Both };
    platform::Dataset *maak(const char *naam, const QString &sql, WriteBack writeBack);
    void accountsOpnieuwAanmaken(platform::Dialogs &dialogs);
    void bindAlginstEvents();
    bool zorgVoorVerbinding(const QString &melding);
    QString kolommenBehalve(const QString &tabel, const QStringList &weglaten);

    platform::Dialogs &m_dialogs;
    std::vector<platform::Dataset *> m_datasets;
    int m_teller = -1; // -1: not read from the registry yet
    int m_teVerwijderenBeeld = 0; // the photo book's picture being deleted
};

} // namespace core
