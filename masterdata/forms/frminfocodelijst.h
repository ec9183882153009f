#pragma once
// The information codes ("informatiecodelijst"): an editable grid of INFOKODE.
#include <QDialog>

namespace masterdata {

class TfrmInfoCodeLijst : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfoCodeLijst(QWidget *parent = nullptr);

    void done(int resultaat) override;
};

} // namespace masterdata
