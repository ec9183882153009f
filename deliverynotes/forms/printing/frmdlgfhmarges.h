#pragma once
// "Printinstellingen :Horizontale en verticale marges ": the margin
// correction of the pre-printed FloraHolland and Aalsmeer letters, on the
// settings row. "Toepassen" keeps a change; any other close drops it.
#include "core/helpers/utype.h"

#include <QDialog>

#include <memory>

namespace core {
class TDM;
}
namespace platform {
class DataBinder;
}

namespace deliverynotes {

class TfrmDlgFHMarges : public QDialog {
    Q_OBJECT
public:
    TfrmDlgFHMarges(QWidget *eigenaar, core::TDM &dm, core::TVeiling veiling);
    ~TfrmDlgFHMarges() override;

protected:
    void done(int resultaat) override;

private:
    core::TDM &m_dm;
    std::unique_ptr<platform::DataBinder> m_binder;
};

} // namespace deliverynotes
