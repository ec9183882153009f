#pragma once
// The loadings: how many containers of which code go in a layer and how many
// layers on a trolley.
#include <QDialog>

namespace masterdata {

class TStamlijstPaneel;

class TfrmBelading : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBelading(QWidget *parent = nullptr);

    TStamlijstPaneel *lijst() const { return m_lijst; }

private:
    TStamlijstPaneel *m_lijst;
};

} // namespace masterdata
