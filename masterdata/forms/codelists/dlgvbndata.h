#pragma once
// "VBN Productinfo" of the product windows: one VBN product with its dates
// and every rule it has (current or not), shown beside the window that opened
// it and on top of it. An unknown code fills the window with a hint.
#include <QDialog>

class QLabel;

namespace platform {
class Dataset;
}

namespace masterdata {

class TDM_VBN;

class TdlgVBNData : public QDialog {
    Q_OBJECT
public:
    // `code`: the VBN product code as text (digits only are used).
    TdlgVBNData(QWidget *owner, TDM_VBN &vbn, const QString &code);

    // Shows the window for `code` beside `owner`, non-modal; it lives until
    // its owner goes.
    static void Toon(QWidget *owner, TDM_VBN &vbn, const QString &code);

private:
    platform::Dataset *m_regels;
};

} // namespace masterdata
