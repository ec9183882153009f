#pragma once
// "Beeldbank Account": the editor of one image-bank account, on the current
// row of the central account set. In new mode the account is added (and
// saved) when the editor opens, so "Annuleren" keeps it with its defaults.
#include <QDialog>

class QButtonGroup;
class QGroupBox;

namespace platform {
class DataBinder;
}

namespace core {
class TDM;
}

namespace imagebank {

class Beeldbank;

class TfrmInvBBAccount : public QDialog {
    Q_OBJECT
    core::TDM &m_dm;
    Beeldbank &m_opslag; // the image bank's storage

public:
    explicit TfrmInvBBAccount(core::TDM &dm, Beeldbank &opslag, QWidget *eigenaar = nullptr);

    void SetNieuw();
    void SetWijzigen();
    bool Resultaat = false;

    int exec() override;

private:
    void ok();
    void annuleren();
    void toonBeeldbank();

    bool m_nieuw = false;
    platform::DataBinder *m_binder = nullptr;
    QGroupBox *m_beeldbank = nullptr;
    QButtonGroup *m_beeldbankKeuze = nullptr;
};

} // namespace imagebank
