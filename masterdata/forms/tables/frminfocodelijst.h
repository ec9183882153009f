#pragma once
// The information codes ("informatiecodelijst"): an editable grid of INFOKODE.
#include <QDialog>

namespace core {
class TDM;
}
namespace platform {
class Dataset;
}

namespace masterdata {

class TfrmInfoCodeLijst : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfoCodeLijst(core::TDM &dm, QWidget *parent = nullptr);

    void done(int resultaat) override;

private:
    core::TDM &m_dm;
    platform::Dataset *m_infokodes;
};

} // namespace masterdata
