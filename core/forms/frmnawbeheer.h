#pragma once
// The grower records "NAW beheer": the address data per grower number and
// auction (table NAW), used when the settings ask for several growers.
#include "core/auctions/nawbewerking.h"
#include "core/shell/modules.h"

#include <QDialog>

class QComboBox;
class QTableView;

namespace platform {
class DataBinder;
}

namespace core {

class Beeldbankvensters;

class TfrmNAWBeheer : public QDialog {
    Q_OBJECT
public:
    // The settings module keeps the grower's own numbers current;
    // `beeldbank`: the image bank's windows, for "..." beside the account
    // choice; without them that button is off.
    explicit TfrmNAWBeheer(const Modules &modules, QWidget *eigenaar = nullptr, Beeldbankvensters *beeldbank = nullptr);

    void done(int resultaat) override;
    void ResetClick();

    QTableView *dbgNAW;
    QComboBox *cbKweker;
    QComboBox *cbBeeldbankAccount;

private:
    // Posts a pending edit; false (after the message) when that fails.
    bool bewaren();
    // The account choice filled from the central account set.
    void accountsVullen();

    TDM &m_dm;
    NAWBewerking m_naw;
    TDMAlg &m_alg;
    platform::Dialogs &m_dialogs;
    Beeldbankvensters *m_beeldbank;
    platform::DataBinder *m_binder;
};

} // namespace core
