#pragma once
// The image bank's storage as the layers below the image bank use it: core
// the accounts (filled when the database opened without any, reset from the
// settings, listed in the grower records, accounts 1 and 2 edited in the
// settings), master data the pictures linked to a product. The image bank's
// storage (imagebank/storage/beeldbank.h) implements it and hands itself to
// the central module it is made on.
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace platform {
class Dataset;
class DatasetModel;
class Dialogs;
} // namespace platform

namespace core {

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

// Account 1 (FloraHolland) or 2 (Plantion) as the settings edit it, with
// its password: a credential, never logged.
struct StandaardAccountVelden {
    QString beeldbank;
    QString ean;
    QString login;
    QString wachtwoord;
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

// A product's picture at its place, as a change of the links found it.
struct ProductBeeldPlaats {
    int beeld = 0;
    int volgnr = 0;
    bool operator==(const ProductBeeldPlaats &) const = default;
};

// Every grower row may have an account at another image bank.
inline bool MeerdereBeeldbanken()
{
    return true;
}

class Beeldbankopslag {
public:
    virtual ~Beeldbankopslag() = default;

    // Whether the accounts (BEELDBANK_ACCOUNTS) are read, as the grower records list them.
    virtual bool BeeldbankAccountsGeopend() const = 0;
    // Account `nummer` as the settings edit it, made the current account;
    // none when it is not there.
    virtual std::optional<StandaardAccountVelden> StandaardAccount(int nummer) = 0;
    // A new account `nummer` described `omschrijving` with those fields, stored at once.
    virtual void StandaardAccountToevoegen(int nummer, const QString &omschrijving, const StandaardAccountVelden &velden) = 0;
    // Stores the EAN, login and password of account `nummer` (and its bank
    // when one is given); false when the account is not there.
    virtual bool StandaardAccountBewaren(int nummer, const StandaardAccountVelden &velden) = 0;
    // Every account in the set's order; the last one is the current one afterwards.
    virtual QList<BeeldbankAccount> BeeldbankAccounts() = 0;
    // After confirmation: accounts 1 (FloraHolland) and 2 (Plantion) anew from
    // the settings; other accounts that pictures use come back without data.
    virtual void BeeldbankAccountsResetten(platform::Dialogs &dialogs) = 0;
    // The same without asking, when the accounts opened empty.
    virtual void BeeldbankAccountsAanvullenAlsLeeg(platform::Dialogs &dialogs) = 0;

    // The pictures of one product (PRODUCT_BEELDEN with their pictures' data
    // and the full path of their files), opened on `product` (and account
    // `account` when above 0), in link order.
    virtual void ProductBeeldenOpenen(int product, int account) = 0;
    // A read-only model of them as the product window lists them, owned by
    // `ouder`. A view that binds its selection to the model
    // (platform::DataBinder::attachTable) makes its row the current picture.
    virtual platform::DatasetModel *ProductFotosModel(QObject *ouder) = 0;
    // Calls `bijWissel` whenever another picture of the product becomes
    // current, for as long as `ontvanger` lives.
    virtual void VolgHuidigProductBeeld(QObject *ontvanger, const std::function<void()> &bijWissel) = 0;
    virtual void ProductBeeldenOpVolgnummer() = 0;
    virtual std::optional<ProductBeeld> HuidigProductBeeld() const = 0; // none when the set is empty
    // The pictures' places as they were read, in the set's order.
    virtual QList<ProductBeeldPlaats> GelezenProductBeeldPlaatsen() const = 0;
    virtual int ProductBeeldPositie() const = 0;
    virtual void NaarProductBeeldPositie(int positie) = 0; // the last one when beyond the end
    virtual void NaarEersteProductBeeld() = 0;
    virtual bool BeeldGekoppeldAanProduct(int beeld, int product) = 0;
    // The file of the first picture of code `beeldId`; empty when none.
    virtual QString Get_BeeldBestandVanBeeldID(const QString &beeldId) = 0;
    // The photo book's current picture, as a choice of it leaves it; 0 when none.
    virtual int HuidigBeeldNummer() const = 0;

protected:
    Beeldbankopslag() = default;
    Beeldbankopslag(const Beeldbankopslag &) = delete;
    Beeldbankopslag &operator=(const Beeldbankopslag &) = delete;
};

} // namespace core
