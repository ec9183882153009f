#pragma once
// The grower's containers ("Invoer Fustkode"), each tied to a VBN container code.
#include <QDialog>

namespace masterdata {

class TStamlijstPaneel;

class TFFusten : public QDialog {
    Q_OBJECT
public:
    explicit TFFusten(QWidget *parent = nullptr);

    TStamlijstPaneel *lijst() const { return m_lijst; }

private:
    TStamlijstPaneel *m_lijst;
};

} // namespace masterdata
