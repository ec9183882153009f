/*
 * Keeps the photo book, the links between products and pictures, and the image bank accounts, each
 * in a dataset of its own, with direct SQL beside them for questions and changes that must not
 * move a current row. The constructor makes the sets and binds their events; those events guard
 * deletions, supply display texts and store the standard flag of a link. Many methods read the
 * current row and others move it, so a caller has to locate first and read afterwards. Changes
 * made by SQL are not seen by an open set until it is reread. Work that touches several tables
 * runs in one transaction, and messages about it wait until that has ended.
 */
#include "imagebank/storage/beeldbank.h"
#include "imagebank/storage/productfotosmodel.h"

#include "core/database/dm.h"
#include "core/database/dmcdsindex.h"
#include "core/database/mappen.h"
#include "core/settings/geheimen.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/wijzigingen.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/dataset/gewijzigdelders.h"
#include "platform/system/logging.h"

namespace imagebank {

using core::BewaarWijzigingen;
using core::ToonBewaarfout;
using core::BewarenOfStoppen;
using core::Leesbaar;
using core::TBeeldbank;
using core::TDM;
using core::TdmCdsIndex;
using platform::Dataset;
using platform::Field;
using platform::Log;
using platform::LogChannel;

namespace {

// The name after the last folder separator; stored names may come from
// Windows, so both '/' and '\' count.
QString zonderMap(const QString &bestand)
{
    // Without a separator both searches give -1, so mid starts at 0 and the whole name is
    // returned. For "C:\foto\a.jpg" the last separator is at 7 and the name starts at 8.
    return bestand.mid(qMax(bestand.lastIndexOf(u'/'), bestand.lastIndexOf(u'\\')) + 1);
}

// A reusable picture lives in the photo folder and is stored by its name only;
// any other picture keeps the full path it was stored with.
QString volledigBeeldBestand(const QString &fotoMap, const QString &bestand, const QString &hergebruiken)
{
    // A picture without a file gives an empty text; otherwise the bare photo folder would look
    // like a file name.
    if (bestand.trimmed().isEmpty())
        return {};
    // Only exactly "J" leads to the photo folder. An empty value keeps the stored path, although
    // BeeldenOpenen does list such pictures among the reusable ones.
    if (hergebruiken != QStringLiteral("J"))
        return bestand;
    // Nothing is put between folder and name, so `fotoMap` must end with a separator. A path that
    // was stored along with the name is dropped first.
    return fotoMap + zonderMap(bestand);
}

// The pictures linked to product :PRODUCT; with `perAccount` only those of
// image-bank account :ACCOUNT.
QString productBeeldenSql(bool perAccount)
{
    // The picture's values come from subselects and not from a join, so a link whose picture no
    // longer exists still gives a row, with NULL for its code. HuidigProductBeeld uses that NULL
    // to tell such links apart.
    QString sql = QStringLiteral(
        "  select PB.VOLGNR ,PB.STANDAARD,  (select BEELDID from beelden where NUMMER = PB.BEELD) code,  "
        "(select beschrijving from beelden where NUMMER = PB.BEELD) Beschrijving ,  "
        "(select BESTAND  from beelden where NUMMER = PB.BEELD) Bestand, "
        "(select HERGEBRUIKEN  from beelden where NUMMER = PB.BEELD) HERGEBRUIKEN,  PB.BEELD,  PB.PRODUCT,  "
        "(select beeldbank from beelden where NUMMER = PB.BEELD) BeeldBank ,  "
        "(select omschrijving from BEELDBANK_ACCOUNTS where nummer =  (select account from beelden where NUMMER = PB.BEELD) ) Account   "
        "from PRODUCT_BEELDEN PB ");
    sql += QStringLiteral("WHERE  (product = :PRODUCT)   ");
    if (perAccount)
        sql += QStringLiteral("AND  ( (select ACCOUNT from beelden where NUMMER = PB.BEELD) = :ACCOUNT ) ");
    return sql;
}

// Points the product-pictures set at `product` (and `account` when above 0).
void productBeeldenKiezen(Dataset &ds, int product, int account)
{
    // The test on the account decides both the text and the parameter, so :ACCOUNT is bound only
    // when the statement contains it. Old parameters are cleared first, because the previous
    // choice may have had one more. The caller closes the set before and opens it after.
    ds.setCommandText(productBeeldenSql(account > 0));
    ds.clearParams();
    ds.setParam(QStringLiteral("PRODUCT"), product);
    if (account > 0)
        ds.setParam(QStringLiteral("ACCOUNT"), account);
}

QString fotoTypeTekst(int fotoType)
{
    // Types count from 1, so type 1 takes the first text and type 8 the last; 0 and 9 give
    // "Onbepaald". The numbering must keep in step with SubjectCodeVanFotoType, which sends the
    // same types to the bank.
    static const QStringList teksten = {
        QStringLiteral("Bloem "), QStringLiteral("Bos "), QStringLiteral("Container "), QStringLiteral("Doos "),
        QStringLiteral("Kar "), QStringLiteral("Plant "), QStringLiteral("Tak "), QStringLiteral("Tray ")};
    return fotoType >= 1 && fotoType <= teksten.size() ? teksten.at(fotoType - 1) : QStringLiteral("Onbepaald");
}

QString soortTekst(const QString &soort)
{
    if (soort == QStringLiteral("C"))
        return QStringLiteral("Commerciëel (Sfeerfoto)");
    if (soort == QStringLiteral("S"))
        return QStringLiteral("Aanvoerder (klok)");
    return QStringLiteral("?");
}

QString statusTekst(int status)
{
    // Status 0 shows as an empty cell and 5 as "ERROR". A number beyond the list, such as 6, is
    // shown as the number itself, so that an unknown status remains visible.
    static const QStringList teksten = {
        QString(), QStringLiteral("OK"), QStringLiteral("(!) Waarschuwing"), QStringLiteral("VERVALLEN"),
        QStringLiteral("ID ONBEKEND"), QStringLiteral("ERROR")};
    return status >= 0 && status < teksten.size() ? teksten.at(status) : QString::number(status);
}

// Appends, posts and writes back one account row; a refused row stops the
// reset (the accounts' own write-back is held back meanwhile).
void nieuwAccount(Dataset *accounts, int nummer, const QString &omschrijving, const QString &beeldbank = {},
                  const QVariant &ean = {}, const QVariant &login = {}, const QVariant &wachtwoord = {})
{
    accounts->append();
    accounts->fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
    accounts->fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(omschrijving);
    // Without a letter the field is left as append made it. The reset uses this for the accounts
    // beyond the standard two, whose bank it does not determine.
    if (!beeldbank.isEmpty())
        accounts->fieldByName(QStringLiteral("BEELDBANK")).setAsString(beeldbank);
    accounts->fieldByName(QStringLiteral("EAN")).setValue(ean);
    accounts->fieldByName(QStringLiteral("LOGIN")).setValue(login);
    accounts->fieldByName(QStringLiteral("WACHTWOORD")).setValue(wachtwoord);
    accounts->post();
    BewarenOfStoppen(*accounts);
}

QDateTime moment(const Dataset &ds, const char *veld)
{
    // NULL becomes an invalid QDateTime, which a caller can tell from a real date with isValid.
    const Field &f = ds.field(veld);
    return f.isNull() ? QDateTime() : f.asDateTime();
}

bool heeftRij(const Dataset &ds)
{
    return ds.active() && !ds.isEmpty();
}

} // namespace

Beeldbank::Beeldbank(TDM &dm)
    : m_dm(dm)
    , cdsBeelden(dm.maak("cdsBeelden", QStringLiteral("select * from beelden"), TDM::WriteBack::Both))
    , cdsProduct_Beelden(dm.maak("cdsProduct_Beelden", {}, TDM::WriteBack::None))
    , cdsBBAccounts(dm.maak("cdsBBAccounts", QStringLiteral("select * from BEELDBANK_ACCOUNTS"), TDM::WriteBack::Both))
    , cdsAlginst(dm.cdsAlginst)
    , cdsNAW(dm.cdsNAW)
    , m_mappen(dm.mappen())
    , m_dialogs(dm.dialogs())
{
    bindBeeldbankEvents();
    // The growers' set belongs to the data module but looks up its account descriptions in the set
    // made here.
    cdsNAW->addLookupField(QStringLiteral("Beeldbankaccount_omschrijving"), QMetaType::QString, 50, QStringLiteral("BEELDBANKACCOUNT"),
                           cdsBBAccounts, QStringLiteral("NUMMER"), QStringLiteral("OMSCHRIJVING"));
    // From here on the data module reaches the image bank through this object, so it registers
    // last, when its sets and events are in place.
    dm.setBeeldbankopslag(this);
}

Beeldbank::~Beeldbank()
{
    // Without this the data module would keep a pointer to a destroyed object.
    m_dm.setBeeldbankopslag(nullptr);
}

void Beeldbank::bindBeeldbankEvents()
{
    cdsBBAccounts->beforeDelete = [this](Dataset &) {
        // Before the deletion the row is still current, so the account being removed can be
        // judged. Stopping here keeps it.
        if (const std::optional<BeeldbankAccount> huidig = HuidigBeeldbankAccount(); huidig && huidig->IsStandaard())
            platform::stopMetMelding(QStringLiteral("De standaard accounts kunnen niet verwijderd worden"));
    };

    // The handler already on the set is kept and called first; replacing it would lose what it
    // does. The order by BEELDID is set again at each opening, so a choice made with
    // BeeldenSorteren lasts until the set is reopened.
    const auto logOpen = cdsBeelden->afterOpen;
    cdsBeelden->afterOpen = [logOpen](Dataset &ds) {
        logOpen(ds);
        ds.setIndexFieldNames(QStringLiteral("BEELDID"));
    };
    // A picture goes together with its product links, in one transaction, so
    // that a failed delete leaves both and no product points to a lost picture.
    cdsBeelden->beforeDelete = [this](Dataset &ds) {
        // After the deletion the set stands on another row or on none, so the number is remembered
        // now for removing the links.
        m_teVerwijderenBeeld = ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
    };
    cdsBeelden->afterDelete = [this](Dataset &ds) {
        // A refused delete is told once its transaction has ended.
        platform::UitgesteldeMeldingen meldingen(m_dialogs);
        {
            // The inner block ends the transaction before the messages are shown, so that no
            // dialog holds it open while waiting for the user.
            platform::TransactionScope transactie(ds.connectionName());
            platform::voerUit(ds.database(), QStringLiteral("Delete from PRODUCT_BEELDEN where BEELD = ?"), {m_teVerwijderenBeeld});
            // The links are already deleted within the transaction at this point. If writing back
            // the picture fails, the transaction is not committed, and leaving the block undoes
            // the removal of the links as well.
            if (const std::optional<core::Bewaarfout> fout = BewaarWijzigingen(ds))
                ToonBewaarfout(*fout, meldingen);
            else
                platform::Vastleggen(transactie, QStringLiteral("Beeld niet verwijderd"));
        }
        meldingen.vertel();
        // The links were removed by SQL, outside the product set, which would otherwise go on
        // showing them.
        ProductBeeldenVerversen();
    };
    cdsBeelden->addLookupField(QStringLiteral("Accountomschrijving"), QMetaType::QString, 30, QStringLiteral("ACCOUNT"), cdsBBAccounts,
                               QStringLiteral("NUMMER"), QStringLiteral("OMSCHRIJVING"));
    // This and the two handlers below change only the text shown. The field keeps its stored
    // number or letter, which the rest of the code compares with.
    cdsBeelden->addDataField(QStringLiteral("FOTOTYPE")).onGetText = [](const Field &f, QString &tekst) {
        tekst = fotoTypeTekst(f.asInteger());
    };
    cdsBeelden->addDataField(QStringLiteral("SOORT")).onGetText = [](const Field &f, QString &tekst) {
        tekst = soortTekst(f.asString());
    };
    cdsBeelden->addDataField(QStringLiteral("STATUS")).onGetText = [](const Field &f, QString &tekst) {
        tekst = statusTekst(f.asInteger());
    };

    // Product 0 has no pictures: the set opens empty until a product is chosen.
    productBeeldenKiezen(*cdsProduct_Beelden, 0, 0);
    cdsProduct_Beelden->addCalculatedField(QStringLiteral("Volledigebestandsnaam"), QMetaType::QString, 255);
    // Only computes: making the photo folder and warning about it belong to
    // the actions that put pictures there, not to painting a grid.
    cdsProduct_Beelden->onCalcFields = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("Volledigebestandsnaam"))
            .setAsString(volledigBeeldBestand(m_mappen.FotoMapPad(), ds.text("BESTAND"), ds.text("HERGEBRUIKEN")));
    };
    // The set is read only but for the standard flag, which is stored when the
    // row is posted, so that a cancel leaves the database as it was. It goes
    // only onto the link read, still there: one another workstation removed
    // since is refused.
    cdsProduct_Beelden->beforePost = [this](Dataset &ds) {
        // Posts that leave the flag as it was pass without touching the database.
        const Field &standaard = ds.fieldByName(QStringLiteral("STANDAARD"));
        if (ds.state() != platform::DatasetState::Edit || standaard.asString() == standaard.oldValue().toString())
            return;
        const int product = ds.fieldByName(QStringLiteral("PRODUCT")).asInteger();
        const int beeld = ds.fieldByName(QStringLiteral("BEELD")).asInteger();
        // The row is found by product and picture together. The call returns the number of rows
        // changed, and 0 means that the link is gone; the post is then refused and the old and new
        // values are reported.
        if (platform::voerUit(cdsBBAccounts->database(), QStringLiteral("update PRODUCT_BEELDEN set STANDAARD = ? where PRODUCT = ? and BEELD = ?"),
                              {platform::tekstOfNull(standaard.asString()), product, beeld})
            == 0)
            platform::weigerRijGewijzigdElders(cdsBBAccounts->database(), QStringLiteral("PRODUCT_BEELDEN"),
                                               {{QStringLiteral("PRODUCT"), product}, {QStringLiteral("BEELD"), beeld}},
                                               {{QStringLiteral("STANDAARD"), standaard.oldValue(), standaard.asString()}}, false);
    };
    // The update in beforePost has stored the flag already. Merging the log makes it the set's
    // base value, so it does not remain as a pending change and the next comparison starts from
    // it.
    cdsProduct_Beelden->afterPost = [](Dataset &ds) { ds.mergeChangeLog(); };
}

// ---- Accounts ---------------------------------------------------------------

void Beeldbank::ZoekBeeldbankAccount(int account)
{
    // For 0 or a negative number the set is not moved, so a getter that calls this first then
    // reads the account that happens to be current.
    if (account <= 0)
        return;
    // The current row stays as it is (also while it is being edited).
    if (cdsBBAccounts->active() && !cdsBBAccounts->isEmpty()
        && cdsBBAccounts->fieldByName(QStringLiteral("NUMMER")).asInteger() == account)
        return;
    // Finding the account makes it the current row, on which the getters below rely. An unknown
    // number does not come back from this method: it is logged and the action stops, so no getter
    // reads a wrong account.
    if (cdsBBAccounts->locate(QStringLiteral("NUMMER"), account))
        return;
    Log::warning(LogChannel::ImageBank, QStringLiteral("Onbekende Beeldbank Account : %1").arg(account));
    platform::stopMetMelding(QStringLiteral("Onbekende Beeldbank Account : %1").arg(account));
}

TBeeldbank Beeldbank::Get_BeeldbankVanAccount(int account)
{
    const TBeeldbank bank = bankVanAccount(account);
    // The message does not stop the action; the caller still receives bbOnbepaald and has to deal
    // with it. Account 0 stands for all banks and gives no message.
    if (bank == TBeeldbank::bbOnbepaald)
        m_dialogs.showMessage(QStringLiteral("Beeldbank Onbepaald. Controleer de gegevens !"));
    return bank;
}

QString Beeldbank::BankLetterVanAccount(int account)
{
    // Only the two real banks have a letter to store. Account 0 yields bbAlle and therefore ends
    // in the stop below, just like an account without a bank.
    const TBeeldbank bank = bankVanAccount(account);
    if (bank == TBeeldbank::bbFloraHolland || bank == TBeeldbank::bbPlantion)
        return core::BeeldbankToString(bank).waarde;
    // Read by a query, so that composing the message does not move the accounts. Without a number
    // or a description the message shows "?" for the name.
    const QString omschrijving = account > 0 ? platform::leesWaarde(cdsBBAccounts->database(),
                                                                    QStringLiteral("select OMSCHRIJVING from BEELDBANK_ACCOUNTS where NUMMER = ?"), {account})
                                                   .toString()
                                                   .trimmed()
                                             : QString();
    // This call does not return but ends the action, which is why no letter is returned after it.
    platform::stopMetMelding(QStringLiteral("Beeldbank account %1 (nummer %2) heeft geen beeldbank. Kies bij Beeldbank Accounts de beeldbank van deze "
                                            "account (Royal FLora Holland of Plantion) en probeer het dan opnieuw. Er is niets bewaard.")
                                 .arg(omschrijving.isEmpty() ? QStringLiteral("?") : QStringLiteral("\"%1\"").arg(omschrijving))
                                 .arg(account));
}

TBeeldbank Beeldbank::bankVanAccount(int account) const
{
    if (account == 0)
        return TBeeldbank::bbAlle;
    // For the current account the set's own value counts, including a letter that has been chosen
    // but not yet saved. Another account is queried, so that asking for its bank leaves the
    // current row where it is.
    const bool isHuidige = cdsBBAccounts->active() && cdsBBAccounts->fieldByName(QStringLiteral("NUMMER")).asInteger() == account;
    const QString beeldbank = isHuidige
        ? cdsBBAccounts->text("BEELDBANK")
        : platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("Select BEELDBANK from Beeldbank_Accounts where nummer = ?"), {account}).toString();
    // The first letter decides. An empty or other value gives bbOnbepaald, and the callers differ
    // in what they do with it: one warns, the other stops.
    if (beeldbank.startsWith(u'F'))
        return TBeeldbank::bbFloraHolland;
    if (beeldbank.startsWith(u'P'))
        return TBeeldbank::bbPlantion;
    return TBeeldbank::bbOnbepaald;
}

QString Beeldbank::Get_BeeldbankAccountOmschrijving(int account)
{
    // Makes the account current as a side effect, as the login, password and EAN getters do.
    ZoekBeeldbankAccount(account);
    return cdsBBAccounts->text("OMSCHRIJVING");
}

QString Beeldbank::Get_BeeldbankAccountLogin(int account)
{
    ZoekBeeldbankAccount(account);
    return cdsBBAccounts->text("LOGIN");
}

QString Beeldbank::Get_BeeldbankAccountWachtwoord(int account)
{
    ZoekBeeldbankAccount(account);
    return Leesbaar(cdsBBAccounts->text("WACHTWOORD"));
}

QString Beeldbank::Get_BeeldbankAccountEAN(int account)
{
    ZoekBeeldbankAccount(account);
    Field &ean = cdsBBAccounts->fieldByName(QStringLiteral("EAN"));
    QString waarde = ean.asString();
    // Only an entirely empty field is filled from the settings. The value found is also written to
    // the account, so the next call reads it there.
    if (waarde.isEmpty()) {
        // The grower's GLN at the account's own auction first, the other one else.
        const bool plantion = cdsBBAccounts->text("BEELDBANK") == QStringLiteral("P");
        // The loop tries at most two columns and stops at the first filled one. An account with
        // letter "P", an empty EAN_PLANTION and a filled EAN thus gets the latter. If both are
        // blank nothing is stored and the warning below follows.
        for (const char *kolom : {plantion ? "EAN_PLANTION" : "EAN", plantion ? "EAN" : "EAN_PLANTION"}) {
            waarde = cdsAlginst->text(kolom);
            if (!waarde.trimmed().isEmpty())
                break;
        }
        if (!waarde.trimmed().isEmpty())
            TDM::SetFieldValue(ean, waarde, true);
    }
    // Checks the length and nothing else. Spaces count too, so 13 digits with a space behind them
    // draw the warning. The value is returned all the same; refusing it is up to the caller.
    if (waarde.size() != 13)
        m_dialogs.showMessage(
            QStringLiteral("EAN-nummer van Beeldbank Account is niet of niet juist ingevuld. "
                           "Controleer het EAN-nummer van de account. (")
            + waarde + QStringLiteral(") "));
    return waarde;
}

bool Beeldbank::BeeldbankAccountInGebruik() const
{
    const std::optional<BeeldbankAccount> huidig = HuidigBeeldbankAccount();
    return huidig && huidig->InGebruik();
}

std::optional<BeeldbankAccount> Beeldbank::HuidigBeeldbankAccount() const
{
    // Gives a copy, so a later move of the set does not change what the caller holds. The password
    // is left out and has to be asked for through its own getter.
    if (!heeftRij(*cdsBBAccounts))
        return std::nullopt;
    return BeeldbankAccount{cdsBBAccounts->integer("NUMMER"), cdsBBAccounts->text("OMSCHRIJVING"), cdsBBAccounts->text("BEELDBANK"),
                            cdsBBAccounts->text("EAN"), cdsBBAccounts->text("LOGIN")};
}

QList<BeeldbankAccount> Beeldbank::BeeldbankAccounts()
{
    QList<BeeldbankAccount> accounts;
    // The loop body runs only while there is a row, so the optional is filled each time.
    // Afterwards the set stands at its end and no longer on the account that was current.
    for (cdsBBAccounts->first(); !cdsBBAccounts->eof(); cdsBBAccounts->next())
        accounts.append(*HuidigBeeldbankAccount());
    return accounts;
}

void Beeldbank::NieuwBeeldbankAccount(int nummer)
{
    // The caller supplies a free number. The new account starts with letter "F", so it has a bank
    // from the beginning and its pictures can be stored.
    cdsBBAccounts->append();
    cdsBBAccounts->field("NUMMER").setAsInteger(nummer);
    cdsBBAccounts->field("OMSCHRIJVING").setAsString(QStringLiteral("Nieuwe Beeldbank Account"));
    cdsBBAccounts->field("BEELDBANK").setAsString(QStringLiteral("F"));
    cdsBBAccounts->post();
}

void Beeldbank::BeeldbankAccountWijzigen()
{
    cdsBBAccounts->edit();
}

void Beeldbank::BeeldbankAccountBankKiezen(const QString &letter)
{
    TDM::SetFieldValue(cdsBBAccounts->field("BEELDBANK"), letter, false);
}

void Beeldbank::BeeldbankAccountBewaren()
{
    // Does nothing unless a change is open, so a form can call it when it closes without checking
    // first. BeeldbankAccountAnnuleren follows the same rule.
    if (cdsBBAccounts->editing())
        cdsBBAccounts->post();
}

void Beeldbank::BeeldbankAccountAnnuleren()
{
    if (cdsBBAccounts->editing())
        cdsBBAccounts->cancel();
}

void Beeldbank::BeeldbankAccountVerwijderen()
{
    // Passes through the beforeDelete event, which refuses the standard accounts.
    cdsBBAccounts->del();
}

void Beeldbank::BeeldbankAccountsAanvullenAlsLeeg(platform::Dialogs &dialogs)
{
    // A closed set says nothing about the accounts, so it must not lead to a reset; only an open,
    // empty one does.
    if (cdsBBAccounts->active() && cdsBBAccounts->isEmpty())
        BeeldbankAccountsResetten(dialogs);
}

void Beeldbank::BeeldbankAccountsResetten(platform::Dialogs &dialogs)
{
    const QString vraag = QStringLiteral(
        "Beeldbankaccounts RESET: Beeldbankaccounts worden opnieuw aangemaakt op basis van de algemene instellingen: "
        "één voor Floraholland, en één voor Plantion.\r\n"
        "Mochten er meerdere accounts zijn ingevoerd en gekoppeld aan foto's, dan worden deze opnieuw aangemaakt. "
        "De koppeling met foto's blijft bestaan.\r\nWilt u doorgaan ? ");
    // Anything but an explicit yes, including closing the question, leaves the accounts untouched.
    if (dialogs.ask(vraag, platform::Buttons::YesNo, platform::DialogIcon::Warning) != platform::Answer::Yes)
        return;
    Log::info(LogChannel::ImageBank, QStringLiteral("Beeldbankaccounts RESET"));

    // Deleting and rebuilding is one transaction: a failure halfway leaves the
    // accounts, the growers' accounts and the pictures' accounts as they were,
    // and the datasets show that again.
    // What the rebuild tells waits until its transaction has ended.
    platform::UitgesteldeMeldingen meldingen(dialogs);
    // The transaction object lives inside the try. On an exception it is destroyed, and the
    // database rolled back, before the catch block runs; the sets reopened there therefore read
    // the old rows.
    try {
        platform::TransactionScope transactie(cdsBBAccounts->connectionName());
        accountsOpnieuwAanmaken(meldingen);
        // The grower asked for the reset: a refused commit reaches him with
        // the database's reason, also at start-up.
        platform::Vastleggen(transactie, QStringLiteral("Beeldbankaccounts RESET niet opgeslagen"));
    } catch (...) {
        Log::error(LogChannel::ImageBank, QStringLiteral("Beeldbankaccounts RESET teruggedraaid"));
        // The settings set has changes of its own from the rebuild, which are dropped here. The
        // other three are closed and opened to replace their rows. The exception then goes on to
        // the caller, so the stored messages about new accounts are not told for a reset that did
        // not happen.
        cdsAlginst->cancelUpdates();
        for (Dataset *ds : {cdsBBAccounts, cdsNAW, cdsBeelden}) {
            ds->close();
            ds->open();
        }
        throw;
    }
    meldingen.vertel();
}

void Beeldbank::accountsOpnieuwAanmaken(platform::Dialogs &dialogs)
{
    const platform::AfterPostUitgesteld eigenBewaren(*cdsBBAccounts);
    // Closing, deleting and reopening gives an empty set, to which the new rows can be added under
    // the fixed numbers 1 and 2.
    cdsBBAccounts->close();
    platform::voerUit(cdsBBAccounts->database(), QStringLiteral("delete from BEELDBANK_ACCOUNTS"));
    cdsBBAccounts->open();

    const QString eanFloraHolland = cdsAlginst->text("EAN");
    nieuwAccount(cdsBBAccounts, 1, QStringLiteral("FloraHolland"), QStringLiteral("F"),
                 cdsAlginst->fieldByName(QStringLiteral("EAN")).value(),
                 cdsAlginst->fieldByName(QStringLiteral("BV_USER")).value(),
                 cdsAlginst->fieldByName(QStringLiteral("BV_PW")).value());
    // The settings keep the number of each bank's standard account: 1 here and 2 further on. The
    // updates of growers and pictures below use the same two numbers, so they must change
    // together.
    TDM::SetFieldValue(cdsAlginst->fieldByName(QStringLiteral("BEELDBANK_FH")), 1, true);

    // "1234567890123" is a placeholder, never a real GLN.
    QString eanPlantion = cdsAlginst->text("EAN_PLANTION");
    if (eanPlantion.trimmed().isEmpty() || eanPlantion == QStringLiteral("1234567890123"))
        eanPlantion = eanFloraHolland;
    // The second account gets no login or password, as the settings hold only one pair and that
    // goes to account 1.
    nieuwAccount(cdsBBAccounts, 2, QStringLiteral("Plantion"), QStringLiteral("P"), eanPlantion);
    TDM::SetFieldValue(cdsAlginst->fieldByName(QStringLiteral("BEELDBANK_PLANTION")), 2, true);
    dialogs.showMessage(
        QStringLiteral("Er zijn 2 nieuwe beeldbank accounts aangemaakt: één voor FloraHolland (%1) en één voor Plantion (%2)")
            .arg(eanFloraHolland, eanPlantion));

    cdsNAW->close();
    // The order matters: first everyone gets account 1, then those with code '06' move to 2. The
    // other way round the general update would overwrite them.
    platform::voerUit(cdsBBAccounts->database(), QStringLiteral("update NAW set BEELDBANKACCOUNT=1"));
    platform::voerUit(cdsBBAccounts->database(), QStringLiteral("update NAW set BEELDBANKACCOUNT=2 where veilingcode = '06' "));
    cdsNAW->open();

    cdsBeelden->close();
    // Whatever happens in between, the photo book is reopened: by the catch block when an
    // exception passes through, by the last line otherwise.
    try {
        // Accounts beyond the standard two that pictures still use come back
        // under their own number, so those pictures keep their account.
        try {
            // Pictures in accounts 1, 2, 5, 5 and 7 give a count of 2, and accounts 5 and 7 are
            // made again.
            const int aantal = platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("Select count(distinct account) from beelden where account > 2 ")).toInt();
            if (aantal > 0) {
                dialogs.showMessage(
                    QStringLiteral("Er zijn nog %1 andere accounts in gebruik (fotos zijn foto's gekoppeld) \r\n"
                                   "Deze worden alsnog toegevoegd, maar ZONDER EAN-nummer (!!). "
                                   "Vul de gegevens van deze accounts straks aan!")
                        .arg(aantal));
                for (const QSqlRecord &rij : platform::leesRijen(cdsBBAccounts->database(), QStringLiteral("Select distinct (account) from beelden where account > 2 "))) {
                    const int account = rij.value(0).toInt();
                    nieuwAccount(cdsBBAccounts, account, QStringLiteral("ACCOUNT %1 ").arg(account));
                }
                dialogs.showMessage(QStringLiteral("Controleer de accounts, en voer de juiste EAN nummers in ! "));
            }
        } catch (const std::exception &fout) {
            // A failure while bringing back these extra accounts is logged and does not end the
            // reset; the two standard accounts and the updates below still go through.
            Log::warning(LogChannel::ImageBank, QStringLiteral("Accounts van foto's niet toegevoegd: ") + QString::fromStdString(fout.what()));
        }
        // Numbers above 2 are left alone, as those accounts have just been restored. Pictures
        // without an account, or in one of the first two, are divided again by their bank letter.
        platform::voerUit(cdsBBAccounts->database(), QStringLiteral("update beelden set account=1 where BEELDBANK='F' and (account is null or account < 3) "));
        platform::voerUit(cdsBBAccounts->database(), QStringLiteral("update beelden set account=2 where BEELDBANK='P' and (account is null or account < 3) "));
    } catch (...) {
        cdsBeelden->open();
        throw;
    }
    cdsBeelden->open();
}

// ---- Photo book and product pictures ----------------------------------------

void Beeldbank::BeeldenOpenen(bool alleenHergebruiken, int account)
{
    cdsBeelden->close();
    QString voorwaarde = QStringLiteral(" ");
    cdsBeelden->clearParams();
    if (account > 0) {
        // The base statement has a WHERE only when it selects reusable pictures, hence the choice
        // between AND and WHERE. The extra brackets around its OR make the account condition apply
        // to both halves; without them pictures of other accounts would come along.
        voorwaarde = (alleenHergebruiken ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + QStringLiteral(" (ACCOUNT = :ACCOUNT) ");
        cdsBeelden->setParam(QStringLiteral("ACCOUNT"), account);
    }
    const QString sql = (alleenHergebruiken
                             ? QStringLiteral("Select Beelden.* from BEELDEN Where (( HERGEBRUIKEN = 'J') OR (HERGEBRUIKEN IS NULL ) )  ")
                             : QStringLiteral("Select Beelden.* from BEELDEN  "))
                        + voorwaarde;
    Log::info(LogChannel::Sql, sql);
    cdsBeelden->setCommandText(sql);
    // A failed opening is logged and told, but not passed on. The set then stays closed, so
    // callers should expect a photo book that is not active.
    try {
        cdsBeelden->open();
    } catch (const std::exception &fout) {
        Log::error(LogChannel::ImageBank, QString::fromStdString(fout.what()));
        m_dialogs.error(QStringLiteral("Fout bij openen tabel Beelden. Herstart Tulvermark."));
        return;
    }
    // Set only after a successful opening, so after a failure it still describes the previous
    // selection.
    BeeldenHergebruikFilter = alleenHergebruiken;
}

void Beeldbank::ProductBeeldenOpenen(int product, int account)
{
    // The statement and its parameters are replaced while the set is closed. An account of 0 or
    // less shows the product's pictures of all accounts.
    cdsProduct_Beelden->close();
    productBeeldenKiezen(*cdsProduct_Beelden, product, account);
    Log::info(LogChannel::Sql, QStringLiteral("%1 (product %2, account %3)").arg(cdsProduct_Beelden->commandText()).arg(product).arg(account));
    cdsProduct_Beelden->open();
}

platform::DatasetModel *Beeldbank::ProductFotosModel(QObject *ouder)
{
    return new imagebank::ProductFotosModel(cdsProduct_Beelden, ouder);
}

void Beeldbank::VolgHuidigProductBeeld(QObject *ontvanger, const std::function<void()> &bijWissel)
{
    // `ontvanger` is the context of the connection, so Qt drops it when that object is destroyed
    // and `bijWissel` is not called with dead captures.
    QObject::connect(cdsProduct_Beelden, &Dataset::recordChanged, ontvanger, bijWissel);
}

void Beeldbank::ProductBeeldenVerversen()
{
    TDM::DatasetVerversen(cdsProduct_Beelden);
}

int Beeldbank::AantalBeeldenVanAccount(int account)
{
    // Counts in the database and not in the open photo book, which may show a selection.
    return platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("select count(*) from BEELDEN where ACCOUNT = ?"), {account}).toInt();
}

QString Beeldbank::OpgeslagenBestandVanBeeldID(const QString &beeldId)
{
    return platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("select first 1 BESTAND from BEELDEN where BEELDID = ?"), {beeldId})
        .toString()
        .trimmed();
}

QString Beeldbank::ProductEigenCode(int product)
{
    return platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("select KODE from PRODUKT where NUMMER = ?"), {product}).toString().trimmed();
}

QStringList Beeldbank::PartijBeeldcodes(int partij)
{
    QStringList codes;
    // The sequence number sets the order in which the codes are returned and thus sent. Codes that
    // occur twice are kept twice.
    for (const QSqlRecord &r : platform::leesRijen(cdsBBAccounts->database(),
                                                   QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = ? order by VOLGNUMMER"), {partij}))
        codes << r.value(0).toString().trimmed();
    return codes;
}

std::unique_ptr<ProductcodeBeelden> Beeldbank::NieuweProductcodeBeelden()
{
    // Each call gives an independent list on the same connection; browsing in it does not move the
    // photo book. The caller owns it.
    return std::make_unique<ProductcodeBeelden>(m_dm.verbinding());
}

void Beeldbank::BeeldMetKoppelingenVerwijderen(int beeld)
{
    {
        platform::TransactionScope transactie(cdsBBAccounts->connectionName());
        // The notes whose lots show this photo read again once it is kept, and no other.
        QList<int> notas;
        // This has to come before the deletions, because the subselect finds the code through the
        // picture's own row. Lots refer to a picture by code, while product links refer to it by
        // number.
        for (const QSqlRecord &r : platform::leesRijen(cdsBBAccounts->database(), QStringLiteral(
                 "select distinct P.EAB from EAB_PARTIJ_BEELDEN PB join EAB_PARTIJEN P on P.NUMMER = PB.PARTIJ "
                 "where PB.BEELDCODE = (select B.BEELDID from BEELDEN B where B.NUMMER = ?) and P.EAB is not null"),
                 {beeld}))
            notas << r.value(0).toInt();
        // The links go before the picture, so that no link points to a removed picture at any
        // step.
        platform::voerUit(cdsBBAccounts->database(), QStringLiteral("delete from PRODUCT_BEELDEN where BEELD = ?"), {beeld});
        platform::voerUit(cdsBBAccounts->database(), QStringLiteral("delete from BEELDEN where NUMMER = ?"), {beeld});
        if (!notas.isEmpty())
            platform::Wijzigingen::meld(cdsBBAccounts->connectionName(), platform::Gegevens::Notas, notas);
        platform::Vastleggen(transactie, QStringLiteral("Transactie niet vastgelegd"));
    }
    // Runs after the block, when the transaction has ended, so the product set rereads the final
    // state. The photo book is not reread here; that is left to the caller.
    ProductBeeldenVerversen();
}

bool Beeldbank::BeeldGekoppeldAanProduct(int beeld, int product)
{
    // A link that does not exist reads as 0, so this test relies on sequence numbers that start at
    // 1.
    return platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral("select volgnr from PRODUCT_BEELDEN where beeld = ? and product = ?"), {beeld, product}).toInt()
           > 0;
}

QString Beeldbank::Get_BeeldBestand(int beeld)
{
    // -1 means the current picture and skips the search. Another number becomes the current row
    // when it is found, and gives an empty path when the set does not hold it.
    if (beeld != -1 && cdsBeelden->fieldByName(QStringLiteral("NUMMER")).asInteger() != beeld
        && !cdsBeelden->locate(QStringLiteral("NUMMER"), beeld))
        return {};
    return volledigBeeldBestand(m_mappen.Get_FotoMap(), cdsBeelden->text("BESTAND"), cdsBeelden->text("HERGEBRUIKEN"));
}

QString Beeldbank::Get_BeeldBestandVanBeeldID(const QString &beeldId)
{
    // Tries the cheapest way first: the current row, then the rows shown, and only then the whole
    // table.
    if (cdsBeelden->text("BEELDID") != beeldId && !cdsBeelden->locate(QStringLiteral("BEELDID"), beeldId)) {
        // Not among the pictures shown now: look in all of them (and keep showing all).
        cdsBeelden->close();
        // This replaces the selection made by BeeldenOpenen, account included. Also when the code
        // is not found, the set stays open on all pictures.
        cdsBeelden->setCommandText(QStringLiteral("Select * from Beelden"));
        cdsBeelden->clearParams();
        cdsBeelden->open();
        if (!cdsBeelden->locate(QStringLiteral("BEELDID"), beeldId))
            return {};
    }
    // One of the searches has made the picture current, so its path can be asked for with -1.
    return Get_BeeldBestand(-1);
}

std::optional<FotoboekBeeld> Beeldbank::HuidigBeeld() const
{
    if (!heeftRij(*cdsBeelden))
        return std::nullopt;
    const Dataset &b = *cdsBeelden;
    FotoboekBeeld beeld{b.integer("NUMMER"), b.text("BEELDID"), b.text("BEELDBANK"), b.text("BESCHRIJVING"), b.text("PRODUCTCODE"),
                        b.text("SOORT"), {}, {}, moment(b, "UPLOADED"), moment(b, "GELDIG_VANAF"), moment(b, "GELDIG_TOTENMET")};
    // Both lists always get four entries, empty ones included, so that a type and its value share
    // the same index: S1 and K1 are at 0, S4 and K4 at 3.
    for (int n = 1; n <= 4; ++n) {
        beeld.sorteerTypen.append(b.text(QStringLiteral("S%1").arg(n)));
        beeld.sorteerWaarden.append(b.text(QStringLiteral("K%1").arg(n)));
    }
    return beeld;
}

int Beeldbank::HuidigBeeldNummer() const
{
    // 0 stands for no current picture, whether the set is closed or empty.
    return heeftRij(*cdsBeelden) ? cdsBeelden->integer("NUMMER") : 0;
}

QString Beeldbank::HuidigBeeldBestand()
{
    return heeftRij(*cdsBeelden) ? Get_BeeldBestand(-1) : QString();
}

bool Beeldbank::ZoekBeeld(int beeld)
{
    return cdsBeelden->active() && cdsBeelden->locate(QStringLiteral("NUMMER"), beeld);
}

int Beeldbank::AantalBeelden() const
{
    return cdsBeelden->recordCount();
}

void Beeldbank::NieuwBeeld(int nummer, const QString &bankLetter, int account)
{
    // The new row is left open for the form to fill in. BeeldBewaren or BeeldAnnuleren has to end
    // it. With "J" the picture counts as reusable, so its file is sought in the photo folder by
    // name.
    cdsBeelden->append();
    cdsBeelden->field("NUMMER").setAsInteger(nummer);
    cdsBeelden->field("BEELDBANK").setAsString(bankLetter);
    cdsBeelden->field("ACCOUNT").setAsInteger(account);
    cdsBeelden->field("HERGEBRUIKEN").setAsString(QStringLiteral("J"));
}

void Beeldbank::BeeldOvernemen(const BoekBeeld &beeld)
{
    cdsBeelden->append();
    const auto zet = [this](const char *veld, const QVariant &waarde) { cdsBeelden->field(veld).setValue(waarde); };
    // The copy gets a number of its own and `beeld.nummer` is ignored. UPLOADED and STATUS are not
    // taken over either, since they belong to the picture in its former account.
    zet("NUMMER", m_dm.NextNumber(QStringLiteral("BEELDEN")));
    zet("BESCHRIJVING", beeld.beschrijving);
    zet("PRODUCTCODE", beeld.productcode);
    zet("SOORT", beeld.soort);
    zet("HERGEBRUIKEN", beeld.hergebruiken);
    zet("BESTAND", beeld.bestand);
    zet("FOTOTYPE", beeld.fotoType);
    zet("BEELDID", beeld.beeldId);
    zet("TIJDSTEMPEL", beeld.tijdstempel);
    zet("GELDIG_VANAF", beeld.geldigVanaf);
    zet("GELDIG_TOTENMET", beeld.geldigTotEnMet);
    zet("BEELDBANK", beeld.beeldbank);
    zet("ACCOUNT", beeld.account);
    cdsBeelden->post();
    // A refusal by the database is read from lastApplyError after the post. A row still open is
    // cancelled first, so that the stop leaves no half-filled picture behind in the set.
    if (!cdsBeelden->lastApplyError().isEmpty()) {
        if (cdsBeelden->editing())
            cdsBeelden->cancel();
        platform::stopMetMelding(QStringLiteral("Fout bij bewaren van beeld in account ") + Get_BeeldbankAccountOmschrijving(beeld.account));
    }
}

bool Beeldbank::BeeldBewaren()
{
    // Nothing being edited counts as success, so false means just one thing: the database refused
    // the row.
    if (!cdsBeelden->editing())
        return true;
    cdsBeelden->post();
    return cdsBeelden->lastApplyError().isEmpty();
}

void Beeldbank::BeeldAnnuleren()
{
    if (cdsBeelden->editing())
        cdsBeelden->cancel();
}

void Beeldbank::BeeldenHerlezen()
{
    cdsBeelden->refresh();
}

void Beeldbank::BeeldenVerversen()
{
    TDM::DatasetVerversen(cdsBeelden);
}

void Beeldbank::BeeldenFilterOpheffen()
{
    cdsBeelden->setFilter(QString());
    cdsBeelden->setFiltered(false);
}

void Beeldbank::BeeldenSorteren(const QString &veld)
{
    cdsBeelden->setIndexFieldNames(veld);
}

int Beeldbank::BeeldenDoorlopen(const std::function<bool(const QString &beeldId, int gedaan)> &perBeeld)
{
    int gedaan = 0;
    // Calls `perBeeld` for each picture in the set's current order, with the number already
    // handled: 0 for the first.
    for (cdsBeelden->first(); !cdsBeelden->eof(); cdsBeelden->next(), ++gedaan) {
        const int nummer = cdsBeelden->integer("NUMMER");
        // Returning false ends the walk, and that picture is not counted: false at the third of
        // five gives 2.
        if (!perBeeld(cdsBeelden->text("BEELDID").trimmed(), gedaan))
            break;
        // The callback may move the photo book, for instance by looking up another picture. Going
        // back first keeps next() from skipping or repeating rows.
        if (cdsBeelden->integer("NUMMER") != nummer)
            cdsBeelden->locate(QStringLiteral("NUMMER"), nummer);
    }
    return gedaan;
}

std::optional<ProductBeeld> Beeldbank::HuidigProductBeeld() const
{
    const Dataset &pb = *cdsProduct_Beelden;
    if (!heeftRij(pb))
        return std::nullopt;
    // The last value tells whether a picture with a code stands behind the link; the code is NULL
    // when the picture has gone.
    return ProductBeeld{pb.integer("VOLGNR"),
            pb.integer("BEELD"),
            pb.integer("PRODUCT"),
            pb.text("CODE"),
            pb.text("BESTAND"),
            pb.isYes("STANDAARD"),
            !pb.field("CODE").isNull()};
}

QList<ProductBeeldPlaats> Beeldbank::GelezenProductBeeldPlaatsen() const
{
    QList<ProductBeeldPlaats> plaatsen;
    const Dataset &pb = *cdsProduct_Beelden;
    if (!pb.active())
        return plaatsen;
    const int beeld = pb.field("BEELD").index();
    const int volgnr = pb.field("VOLGNR").index();
    // Reads by position in the view, so the places come in the order shown and the current row
    // does not move.
    for (int rij = 0; rij < pb.viewRowCount(); ++rij)
        plaatsen << ProductBeeldPlaats{pb.valueAt(rij, beeld).toInt(), pb.valueAt(rij, volgnr).toInt()};
    return plaatsen;
}

void Beeldbank::ProductBeeldenOpVolgnummer()
{
    cdsProduct_Beelden->setIndexFieldNames(QStringLiteral("VOLGNR"));
}

int Beeldbank::ProductBeeldPositie() const
{
    return cdsProduct_Beelden->recNo();
}

void Beeldbank::NaarProductBeeldPositie(int positie)
{
    // Meant for returning to a remembered position after rereading. If rows have gone since, it
    // takes the last one: position 5 with 4 rows left becomes 4.
    cdsProduct_Beelden->setRecNo(qMin(positie, cdsProduct_Beelden->recordCount()));
}

void Beeldbank::NaarEersteProductBeeld()
{
    cdsProduct_Beelden->first();
}

int Beeldbank::AantalBeeldenNietGeupload()
{
    // Counts lot rows and not different pictures, so a code used in two lots counts twice. Only
    // notes that are not sent, have a message and were made after the day before yesterday take
    // part, and of their codes only those whose picture has no upload date.
    return platform::leesWaarde(cdsBBAccounts->database(), QStringLiteral(
        "Select count(BEELDCODE)  from EAB_PARTIJ_BEELDEN where EAB_PARTIJ_BEELDEN.PARTIJ in  "
        "(select nummer from EAB_PARTIJEN where EAB_PARTIJEN.EAB in   "
        "(select nummer from EAB where EAB.Verzonden is null and EAB.BERICHT is not null and (EAB.AANGEMAAKT  > CURRENT_DATE - 2 ) )  ) "
        "AND  BEELDCODE  in (select B.BEELDID from BEELDEN B where  B.UPLOADED is null) ")).toInt();
}

} // namespace imagebank
