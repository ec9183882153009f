#pragma once
// The image bank's storage in the main database: the accounts at the
// auctions' image banks (cdsBBAccounts), the photo book of pictures
// (cdsBeelden, reopened per account, with its display texts) and the pictures
// linked to one product with the full path of their files
// (cdsProduct_Beelden). The sets are made on the central module's connection
// and opened, checked and closed with its own; the storage hands its accounts
// to the central module (core/database/beeldbankopslag.h). Windows read and
// change the current rows through the methods here. The sets themselves only
// the image bank's own windows get, to bind a grid, an editor or a navigator
// to; other modules are handed values or a model over them.
#include "core/database/beeldbankopslag.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"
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
class TDM;
} // namespace core

namespace imagebank {

using core::BeeldbankAccount;
using core::ProductBeeld;
using core::ProductBeeldPlaats;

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

class Beeldbank final : public core::Beeldbankopslag, public Aanvoerbriefbeelden {
public:
    // Made once on the central module, before it opens its database: the
    // sets are the module's to open and close; the grower rows and the
    // settings take the accounts a reset makes. The module's answerer hears
    // what the event handlers and the getters have to tell.
    explicit Beeldbank(core::TDM &dm);
    ~Beeldbank() override;

    // The account getters first make the account the current row: an unknown
    // account stops the action with a message; 0 and below leave the current row
    // as it is.
    void ZoekBeeldbankAccount(int account);
    core::TBeeldbank Get_BeeldbankVanAccount(int account) override;
    // The bank letter a picture of the account is stored with. An account
    // without a known bank (a reset makes such accounts) stops the action,
    // telling which account and what to set, before anything is stored.
    QString BankLetterVanAccount(int account) override;
    QString Get_BeeldbankAccountOmschrijving(int account) override;
    QString Get_BeeldbankAccountLogin(int account);
    QString Get_BeeldbankAccountWachtwoord(int account); // a credential: never logged
    // Filled from the settings when empty; warns when it is not 13 characters.
    QString Get_BeeldbankAccountEAN(int account) override;
    bool BeeldbankAccountInGebruik() const;
    bool BeeldbankAccountsGeopend() const override;
    std::optional<core::StandaardAccountVelden> StandaardAccount(int nummer) override;
    void StandaardAccountToevoegen(int nummer, const QString &omschrijving, const core::StandaardAccountVelden &velden) override;
    bool StandaardAccountBewaren(int nummer, const core::StandaardAccountVelden &velden) override;
    // The current account; none when the set is empty.
    std::optional<BeeldbankAccount> HuidigBeeldbankAccount() const;
    // Every account in the set's order. It walks the set as a list does, so
    // the last account is the current one afterwards.
    QList<BeeldbankAccount> BeeldbankAccounts() override;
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
    void BeeldbankAccountsResetten(platform::Dialogs &dialogs) override;
    void BeeldbankAccountsAanvullenAlsLeeg(platform::Dialogs &dialogs) override;

    // The photo book (cdsBeelden) and the pictures of one product.
    void BeeldenOpenen(bool alleenHergebruiken, int account);
    bool BeeldenHergebruikFilter = false; // the choice of the last BeeldenOpenen
    void ProductBeeldenOpenen(int product, int account) override;
    platform::DatasetModel *ProductFotosModel(QObject *ouder) override;
    void VolgHuidigProductBeeld(QObject *ontvanger, const std::function<void()> &bijWissel) override;
    void ProductBeeldenVerversen() override;
    bool BeeldGekoppeldAanProduct(int beeld, int product) override;
    QString Get_BeeldBestand(int beeld) override; // -1: the photo book's current picture
    QString Get_BeeldBestandVanBeeldID(const QString &beeldId) override;
    int AantalBeeldenNietGeupload();
    // The photo book's pictures that belong to `account`.
    int AantalBeeldenVanAccount(int account);
    // The file stored with the first picture of code `beeldId`, trimmed; empty when none.
    QString OpgeslagenBestandVanBeeldID(const QString &beeldId) override;
    // The own code of product `product`, trimmed; empty when there is none.
    QString ProductEigenCode(int product) override;
    // The photo codes that go with lot `partij`, in sending order, trimmed.
    QStringList PartijBeeldcodes(int partij) override;
    std::unique_ptr<ProductcodeBeelden> NieuweProductcodeBeelden() override;
    // Both go through the image bank's web service (imagebank/aanvoerbriefdiensten.cpp).
    QList<FotoUploadRegel> UploadVoorVerzenden(platform::Dialogs &vragen) override;
    std::optional<QString> GeldigheidVerlengen(const QString &beeldId, int account, const QDateTime &geldigTotEnMet, platform::Dialogs &vragen) override;
    // Picture `beeld` leaves the photo book together with its product links, in
    // one transaction, so no product points to it any more; the product's
    // pictures are reread.
    void BeeldMetKoppelingenVerwijderen(int beeld) override;

    // The photo book's current picture, for the windows over it.
    std::optional<FotoboekBeeld> HuidigBeeld() const;
    int HuidigBeeldNummer() const override; // 0 when there is none
    QString HuidigBeeldBestand();  // empty when there is none
    bool ZoekBeeld(int beeld);     // makes picture `beeld` current when it is shown
    int AantalBeelden() const;
    // A new reusable picture under `nummer` for `account` of bank `bankLetter`,
    // not saved yet: the photo code editor fills it in.
    void NieuwBeeld(int nummer, const QString &bankLetter, int account);
    // Stores `beeld` in the photo book under the next number. When the
    // database refuses it nothing is left half made and the action stops,
    // naming the account.
    void BeeldOvernemen(const BoekBeeld &beeld) override;
    // Saves the picture being edited; false when the database refused it.
    bool BeeldBewaren();
    void BeeldAnnuleren();
    void BeeldenHerlezen();   // the shown pictures reread in place
    void BeeldenVerversen() override; // reopened on the same row
    void BeeldenFilterOpheffen() override;
    void BeeldenSorteren(const QString &veld);
    // Makes each shown picture current in turn and hands its code and the
    // number done so far to `perBeeld`, until that returns false; a picture
    // that `perBeeld` moved away from is made current again before the next.
    // Returns the number done.
    int BeeldenDoorlopen(const std::function<bool(const QString &beeldId, int gedaan)> &perBeeld);

    std::optional<ProductBeeld> HuidigProductBeeld() const override; // none when the set is empty
    QList<ProductBeeldPlaats> GelezenProductBeeldPlaatsen() const override;
    void ProductBeeldenOpVolgnummer() override;
    int ProductBeeldPositie() const override;
    void NaarProductBeeldPositie(int positie) override; // the last one when beyond the end
    void NaarEersteProductBeeld() override;

    // The sets themselves, only for the image bank's own grids, editors and navigators.
    platform::Dataset &accounts() { return *cdsBBAccounts; }
    platform::Dataset &beelden() { return *cdsBeelden; }
    platform::Dataset &productBeelden() { return *cdsProduct_Beelden; }

private:
    // The account's bank, read without a word.
    core::TBeeldbank bankVanAccount(int account) const;
    void bindBeeldbankEvents();
    void accountsOpnieuwAanmaken(platform::Dialogs &dialogs);

    core::TDM &m_dm;
    platform::Dataset *cdsBeelden;
    platform::Dataset *cdsProduct_Beelden;
    platform::Dataset *cdsBBAccounts;
    platform::Dataset *cdsAlginst;
    platform::Dataset *cdsNAW;
    core::Mappen &m_mappen;
    platform::Dialogs &m_dialogs;
    int m_teVerwijderenBeeld = 0; // the photo book's picture being deleted
};

} // namespace imagebank
