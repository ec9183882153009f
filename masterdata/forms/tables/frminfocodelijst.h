#pragma once
// The information codes ("informatiecodelijst"): an editable grid of INFOKODE.
#include <QDialog>

namespace core {
class TDM;
}

namespace masterdata {

class TfrmInfoCodeLijst : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfoCodeLijst(core::TDM &dm, QWidget *parent = nullptr);

    void done(int resultaat) override;

private:
    core::TDM &m_dm;
};

} // namespace masterdata
