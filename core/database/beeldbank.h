#pragma once
// The image-bank side of the main database: the accounts at the auctions'
// image banks (cdsBBAccounts), the photo book of pictures (cdsBeelden,
// reopened per account, with its display texts) and the pictures linked to one
// product with the full path of their files (cdsProduct_Beelden). Windows
// read and change their current rows through the methods here; the sets
// themselves they only get to bind a grid, an editor or a navigator to.
#include "core/helpers/utype.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace core {

class Mappen;

// One image-bank account as the windows show it (the password stays out).
struct BeeldbankAccount {
    int nummer = 0;
    QString omschrijving;
    QString beeldbank; // "F" (FloraHolland) or "P" (Plantion)
    QString ean;
    QString login;
    // Accounts 1 and 2 are made from the settings and keep their bank.
    bool IsStandaard() const { return nummer < 3; }
    bool InGebruik() const { return beeldbank == QStringLiteral("F") || beeldbank == QStringLiteral("P"); }
};

// The photo book's current picture; texts as stored, null moments when empty.
struct FotoboekBeeld {
    int nummer = 0;
    QString beeldId;
    QString beeldbank;
    QString beschrijving;
    QString productcode;
    QString soort;
    QStringList sorteerTypen;   // S1..S4
    QStringList sorteerWaarden; // K1..K4
    QDateTime uploaded;
    QDateTime geldigVanaf;
    QDateTime geldigTotEnMet;
};

// One link of the product's pictures.
struct ProductBeeld {
    int volgnr = 0;
    int beeld = 0;
    int product = 0;
    QString code; // the picture's BEELDID
    QString bestand;
    bool standaard = false;
    bool inFotoboek = false; // false: the linked picture left the photo book
};

class Beeldbank {
public:
    // The datasets are the central module's; `naw` and `alginst` take the
    // accounts a reset makes. `dialogs` is the answerer of the module's owner:
    // what the event handlers and the getters have to tell goes there.
    Beeldbank(platform::Dataset &accounts, platform::Dataset &beelden, platform::Dataset &productBeelden,
              platform::Dataset &alginst, platform::Dataset &naw, Mappen &mappen, platform::Dialogs &dialogs);
    Beeldbank(const Beeldbank &) = delete;
    Beeldbank &operator=(const Beeldbank &) = delete;

    // The account getters first make the account the current row: an unknown
    // account stops the action with a message; 0 and below leave the current row
    // as it is.
    void ZoekBeeldbankAccount(int account);
    TBeeldbank Get_BeeldbankVanAccount(int account);
    QString Get_BeeldbankAccountOmschrijving(int account);
    QString Get_BeeldbankAccountLogin(int account);
    QString Get_BeeldbankAccountWachtwoord(int account); // a credential: never logged
    // Filled from the settings when empty; warns when it is not 13 characters.
    QString Get_BeeldbankAccountEAN(int account);
    bool MeerdereBeeldbanken() const { return true; }
    bool BeeldbankAccountInGebruik() const;
    // The current account; none when the set is empty.
    std::optional<BeeldbankAccount> HuidigBeeldbankAccount() const;
    // Every account in the set's order. It walks the set as a list does, so
    // the last account is the current one afterwards.
    QList<BeeldbankAccount> BeeldbankAccounts();
    void BeeldbankAccountsVerversen();
    void BeeldbankAccountsOpNummer();
    // The columns of the account list, in order: NUMMER (the list hides it),
    // OMSCHRIJVING under its title, EAN.
    QStringList AccountlijstKolommen();
    // The editor's steps on the current account: a new one (saved at once
    // with its defaults under `nummer`), changing, choosing the bank letter
    // (not saved yet), saving when changed, undoing the changes, deleting.
    void NieuwBeeldbankAccount(int nummer);
    void BeeldbankAccountWijzigen();
    void BeeldbankAccountBankKiezen(const QString &letter);
    void BeeldbankAccountBewaren();
    void BeeldbankAccountAnnuleren();
    void BeeldbankAccountVerwijderen();
    // After confirmation: accounts 1 (FloraHolland) and 2 (Plantion) anew from
    // the settings; other accounts that pictures use come back without data.
    void BeeldbankAccountsResetten(platform::Dialogs &dialogs);
    // The same without asking, when the accounts opened empty.
    void BeeldbankAccountsAanvullenAlsLeeg(platform::Dialogs &dialogs);

    // The photo book (cdsBeelden) and the pictures of one product.
    void BeeldenOpenen(bool alleenHergebruiken, int account);
    bool BeeldenHergebruikFilter = false; // the choice of the last BeeldenOpenen
    void ProductBeeldenOpenen(int product, int account);
    void ProductBeeldenVerversen();
    bool BeeldGekoppeldAanProduct(int beeld, int product);
    QString Get_BeeldBestand(int beeld); // -1: the photo book's current picture
    QString Get_BeeldBestandVanBeeldID(const QString &beeldId);
    int AantalBeeldenNietGeupload();
    // The photo book's pictures that belong to `account`.
    int AantalBeeldenVanAccount(int account);
    // The file stored with the first picture of code `beeldId`, trimmed; empty when none.
    QString OpgeslagenBestandVanBeeldID(const QString &beeldId);
    // The own code of product `product`, trimmed; empty when there is none.
    QString ProductEigenCode(int product);
    // The photo codes that go with lot `partij`, in sending order, trimmed.
    QStringList PartijBeeldcodes(int partij);
    // Opens `ds` on the still valid pictures of every account with VBN product
    // code `productcode` (none for an empty code), the newest first, each with
    // its account's description (ACCOUNTOMSCHRIJVING).
    void ProductcodeBeeldenOpenen(platform::Dataset &ds, const QString &productcode);
    // Picture `beeld` no longer goes with `product`; the product's pictures are reread.
    void ProductBeeldOntkoppelen(int product, int beeld);
    // Picture `beeld` leaves the photo book together with its product links, in
    // one transaction, so no product points to it any more; the product's
    // pictures are reread.
    void BeeldMetKoppelingenVerwijderen(int beeld);

    // The photo book's current picture, for the windows over it.
    std::optional<FotoboekBeeld> HuidigBeeld() const;
    int HuidigBeeldNummer() const; // 0 when there is none
    QString HuidigBeeldBestand();  // empty when there is none
    bool ZoekBeeld(int beeld);     // makes picture `beeld` current when it is shown
    int AantalBeelden() const;
    // A new reusable picture under `nummer` for `account` of bank `bankLetter`,
    // not saved yet: the photo code editor fills it in.
    void NieuwBeeld(int nummer, const QString &bankLetter, int account);
    // Saves the picture being edited; false when the database refused it.
    bool BeeldBewaren();
    void BeeldAnnuleren();
    void BeeldenHerlezen();   // the shown pictures reread in place
    void BeeldenVerversen();  // reopened on the same row
    void BeeldenFilterOpheffen();
    void BeeldenSorteren(const QString &veld);
    // Makes each shown picture current in turn and hands its code and the
    // number done so far to `perBeeld`, until that returns false; a picture
    // that `perBeeld` moved away from is made current again before the next.
    // Returns the number done.
    int BeeldenDoorlopen(const std::function<bool(const QString &beeldId, int gedaan)> &perBeeld);

    std::optional<ProductBeeld> HuidigProductBeeld() const; // none when the set is empty
    void ProductBeeldenOpVolgnummer();
    int ProductBeeldPositie() const;
    void NaarProductBeeldPositie(int positie); // the last one when beyond the end
    void NaarEersteProductBeeld();

    // The sets themselves, only for binding a grid, an editor or a navigator.
    platform::Dataset &accounts() { return *cdsBBAccounts; }
    platform::Dataset &beelden() { return *cdsBeelden; }
    platform::Dataset &productBeelden() { return *cdsProduct_Beelden; }

private:
    void bindBeeldbankEvents();
    void accountsOpnieuwAanmaken(platform::Dialogs &dialogs);

    platform::Dataset *cdsBBAccounts;
    platform::Dataset *cdsBeelden;
    platform::Dataset *cdsProduct_Beelden;
    platform::Dataset *cdsAlginst;
    platform::Dataset *cdsNAW;
    Mappen &m_mappen;
    platform::Dialogs &m_dialogs;
    int m_teVerwijderenBeeld = 0; // the photo book's picture being deleted
};

} // namespace core
