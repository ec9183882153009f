#pragma once
// The image bank's windows as the windows below it open them: the product
// form, the delivery-note editor and its lot actions, the main window's
// delivery-note page. The image bank installs its windows at start; until
// then (and in a program without it) beeldbankvensters() is nullptr and the
// callers keep their buttons disabled.
#include <QString>

class QWidget;

namespace core {

class Beeldbankvensters {
public:
    virtual ~Beeldbankvensters() = default;

    // The photo book of account `account` in selection mode. True when the
    // user chose a picture; it is then the current row of TDM::cdsBeelden.
    virtual bool KiesBeeld(QWidget *eigenaar, int account) = 0;

    // The one preview window of the program: shows `bestand` (created when
    // there is none) and gives the focus back to `terug`; closing frees it.
    virtual void ToonVoorbeeld(const QString &bestand, QWidget *terug) = 0;
    virtual void SluitVoorbeeld() = 0;
    virtual bool VoorbeeldOpen() const = 0;

    // The pictures of lot `partij` of the current delivery note (0: its
    // sample trolley), for image-bank account `account`; modal.
    virtual void BeeldenPerPartij(QWidget *eigenaar, int partij, int account) = 0;

    // New pictures for lot `partij` of the current delivery note: the user
    // chooses files, registers each in the photo book and adds it to the lot.
    virtual void NieuweBeeldenBijPartij(QWidget *eigenaar, int partij) = 0;

    // The image-bank account list over the refreshed accounts; modal.
    virtual void BeeldbankAccounts(QWidget *eigenaar) = 0;
};

// The windows in use; nullptr until the image bank installed its own.
Beeldbankvensters *beeldbankvensters();
// Installs `vensters` (not owned; it must outlive its use); nullptr removes them.
void zetBeeldbankvensters(Beeldbankvensters *vensters);

} // namespace core
