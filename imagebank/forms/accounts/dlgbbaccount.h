#pragma once
// "Controle van Beeldbank account": the login test of an image-bank account.
// It edits the current row of the central account set and asks the image
// bank for the picture code "123" with the entered login and password; only
// whether the bank answers matters.
#include <QDialog>

namespace platform {
class DataBinder;
}

namespace core {
class TDM;
}

namespace imagebank {

class TdlgBBAccount : public QDialog {
    Q_OBJECT
    core::TDM &m_dm;

public:
    explicit TdlgBBAccount(core::TDM &dm, QWidget *eigenaar = nullptr);

    bool VerbindingGelukt = false;

    void ControleerInstellingen();
    void BewaarEnSluiten();

private:
    void postAlsBewerkt();
    platform::DataBinder *m_binder = nullptr;
};

// Shows the login test on `account`, modally; true when the connection worked.
bool TestBeeldbankAccount(core::TDM &dm, int account);

} // namespace imagebank
