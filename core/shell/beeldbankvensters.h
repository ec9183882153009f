#pragma once
// The image bank's windows as the windows below it open them: the product
// form, the grower records (NAW), the delivery-note editor and its lot
// actions, the main window's delivery-note page. The image bank installs them
// in the shell (core/shell/shell.h); a window gets them from whoever opens it, and
// without them (a program without the image bank) keeps its buttons disabled.
#include <QString>

#include <optional>

class QWidget;

namespace core {

class Beeldbankvensters {
public:
    virtual ~Beeldbankvensters() = default;

    // The photo book of account `account` in selection mode. True when the
    // user chose a picture; it is then the photo book's current row.
    virtual bool KiesBeeld(QWidget *eigenaar, int account) = 0;

    // The one preview window of the program: shows `bestand` (created when
    // there is none) and gives the focus back to `terug`; closing frees it.
    virtual void ToonVoorbeeld(const QString &bestand, QWidget *terug) = 0;
    virtual void SluitVoorbeeld() = 0;

    // The pictures of lot `partij` of the current delivery note (0: its
    // sample trolley), for image-bank account `account`; modal.
    virtual void BeeldenPerPartij(QWidget *eigenaar, int partij, int account) = 0;

    // New pictures for lot `partij` of the current delivery note: the user
    // chooses files, registers each in the photo book and adds it to the lot.
    virtual void NieuweBeeldenBijPartij(QWidget *eigenaar, int partij) = 0;

    // The product form's photo "Check": picture `beeldId` of account
    // `account` fetched from its image bank in the service window, the status
    // the photo book keeps for it. When the service gave no answer the image
    // bank stops the action with the reason (a stand-in gives nullopt).
    virtual std::optional<int> BeeldStatus(const QString &beeldId, int account) = 0;

    // The image-bank account list over the refreshed accounts; modal.
    virtual void BeeldbankAccounts(QWidget *eigenaar) = 0;

    // "Check Beeld ID": the photo codes of the unsent delivery notes checked
    // at the image bank in its window; true when all went well.
    virtual bool CheckBeeldID(QWidget *eigenaar) = 0;
    // "upload Nieuw": the pictures of unsent delivery notes that the image
    // bank does not know yet are uploaded; when that does not all go well
    // the user is told and the calling action is aborted silently.
    virtual void UploadNieuw(QWidget *eigenaar) = 0;
};

} // namespace core
