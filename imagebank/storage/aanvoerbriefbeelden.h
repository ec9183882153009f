#pragma once
// What delivery notes do with the image bank: the grower's account (its bank,
// description and EAN), the photo codes of a lot, the pictures of the lot's
// product and of its VBN product code, taking a picture over from another
// account, and the uploads and validity changes on the way to sending. The
// image bank's storage (imagebank/storage/beeldbank.h) implements it; delivery
// notes see nothing else of it and no set of it.
#include "core/database/beeldbankopslag.h"
#include "core/helpers/utype.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTableView;
class QWidget;

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace masterdata {
struct NavigatorKnop;
}

namespace imagebank {

struct BeeldKolom;
class ProductcodeBeelden;

// One new photo code of the waiting notes after the upload before sending.
struct FotoUploadRegel {
    QString beeldcode;
    bool geupload = false;
    QString reden; // why it was not uploaded; empty when it was
};

// A picture of the photo book: as a lot's list by product code shows it, and
// as it is stored anew in another account under code `beeldId` (the bank
// letter is then that account's).
struct BoekBeeld {
    int nummer = 0;
    QString beeldId;
    QString beschrijving;
    QString productcode;
    QString soort;
    QString hergebruiken;
    QString bestand;
    int fotoType = 0;
    QDateTime tijdstempel;
    QDateTime geldigVanaf;
    QDateTime geldigTotEnMet;
    QString beeldbank;
    int account = 0;
    QString accountOmschrijving;
};

// The still valid pictures of every account with one VBN product code, the
// newest first, each with its account's description; read only.
class ProductcodeBeelden {
public:
    explicit ProductcodeBeelden(const QString &verbinding);
    ~ProductcodeBeelden();
    ProductcodeBeelden(const ProductcodeBeelden &) = delete;
    ProductcodeBeelden &operator=(const ProductcodeBeelden &) = delete;

    // Reads the pictures of `productcode` (none for an empty code) again.
    void Openen(const QString &productcode);
    int Aantal() const;
    bool IsLeeg() const { return Aantal() == 0; }
    // The current picture; an empty one when there is none.
    BoekBeeld Huidig() const;
    // Makes the picture of code `beeldId` current; false when it is not listed.
    bool Zoek(const QString &beeldId);
    void NaarEerste();
    // Calls `bijWissel` whenever another picture becomes current, for as long as `ontvanger` lives.
    void VolgHuidig(QObject *ontvanger, const std::function<void()> &bijWissel);

private:
    // The image bank's grid and navigator over the list (imagebank/forms/photobook/beeldengrid.h).
    friend QTableView *MaakProductcodeBeeldenGrid(ProductcodeBeelden &, const QList<BeeldKolom> &, const char *, QWidget *, platform::Dialogs &);
    friend QList<masterdata::NavigatorKnop> ProductcodeBeeldenBewegingen(ProductcodeBeelden &);

    std::unique_ptr<platform::Dataset> m_lijst;
};

class Aanvoerbriefbeelden {
public:
    virtual ~Aanvoerbriefbeelden() = default;

    // The account's bank, description and EAN. An unknown account stops the
    // action with a message; the EAN is filled from the settings when empty
    // and warned about when it is not 13 characters.
    virtual core::TBeeldbank Get_BeeldbankVanAccount(int account) = 0;
    virtual QString Get_BeeldbankAccountOmschrijving(int account) = 0;
    virtual QString Get_BeeldbankAccountEAN(int account) = 0;
    // The bank letter a picture of the account is stored with. An account
    // without a known bank stops the action, telling which account and what
    // to set, before anything is stored.
    virtual QString BankLetterVanAccount(int account) = 0;

    // The photo codes that go with lot `partij`, in sending order, trimmed.
    virtual QStringList PartijBeeldcodes(int partij) = 0;
    // The own code of product `product`, trimmed; empty when there is none.
    virtual QString ProductEigenCode(int product) = 0;
    // The file stored with the first picture of code `beeldId`, trimmed; empty when none.
    virtual QString OpgeslagenBestandVanBeeldID(const QString &beeldId) = 0;
    virtual QString Get_BeeldBestand(int beeld) = 0;
    // The pictures with a VBN product code, on the storage's connection.
    virtual std::unique_ptr<ProductcodeBeelden> NieuweProductcodeBeelden() = 0;
    // Stores `beeld` in the photo book under the next number. When the
    // database refuses it nothing is left half made and the action stops,
    // naming the account.
    virtual void BeeldOvernemen(const BoekBeeld &beeld) = 0;
    // Picture `beeld` leaves the photo book together with its product links, in one transaction.
    virtual void BeeldMetKoppelingenVerwijderen(int beeld) = 0;
    // The photo book shown again without a filter, and reread.
    virtual void BeeldenFilterOpheffen() = 0;
    virtual void BeeldenVerversen() = 0;

    // The pictures linked to one product, as the image bank's product grid shows them.
    virtual void ProductBeeldenOpenen(int product, int account) = 0;
    virtual void ProductBeeldenOpVolgnummer() = 0;
    virtual void ProductBeeldenVerversen() = 0;
    virtual std::optional<core::ProductBeeld> HuidigProductBeeld() const = 0;
    virtual void VolgHuidigProductBeeld(QObject *ontvanger, const std::function<void()> &bijWissel) = 0;
    virtual bool BeeldGekoppeldAanProduct(int beeld, int product) = 0;

    // The first step of the send run: the photo codes not yet at the image
    // bank checked and uploaded, one line per code tried.
    virtual QList<FotoUploadRegel> UploadVoorVerzenden(platform::Dialogs &vragen) = 0;
    // Moves a picture's validity end at its bank; when the bank did not, the text for the user.
    [[nodiscard]] virtual std::optional<QString> GeldigheidVerlengen(const QString &beeldId, int account, const QDateTime &geldigTotEnMet,
                                                                     platform::Dialogs &vragen) = 0;

protected:
    Aanvoerbriefbeelden() = default;
    Aanvoerbriefbeelden(const Aanvoerbriefbeelden &) = delete;
    Aanvoerbriefbeelden &operator=(const Aanvoerbriefbeelden &) = delete;
};

} // namespace imagebank
