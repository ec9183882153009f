#pragma once
// "Invoer Foto-gegevens": one photo code and its description, entered on the
// photo book's current picture (Beeldbank::beelden). The caller saves or
// cancels it after the dialog (Beeldbank::BeeldBewaren, BeeldAnnuleren).
#include <QDialog>

class QLineEdit;

namespace core {
enum class TBeeldbank;
}
namespace platform {
class DataBinder;
}

namespace core {
class TDM;
}

namespace imagebank {

class Beeldbank;

class TfrmInvulBeeld : public QDialog {
    Q_OBJECT
    core::TDM &m_dm;
    Beeldbank &m_opslag; // the image bank's storage

public:
    TfrmInvulBeeld(core::TDM &dm, Beeldbank &opslag, QWidget *owner, core::TBeeldbank bank, int account);

    void done(int resultaat) override;

private:
    bool idIsUniek();

    int m_account;
    QLineEdit *m_id;
    platform::DataBinder *m_binder;
};

} // namespace imagebank
