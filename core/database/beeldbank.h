#pragma once
// The image-bank side of the main database: the accounts at the auctions'
// image banks (cdsBBAccounts), the photo book of pictures (cdsBeelden,
// reopened per account, with its display texts) and the pictures linked to one
// product with the full path of their files (cdsProduct_Beelden).
#include "core/helpers/utype.h"

#include <QString>

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace core {

class Mappen;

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
