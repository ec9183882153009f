#pragma once
// The container's edit dialog: the grower's container data and the VBN
// container it is taken over from.
#include "masterdata/forms/masterbewerkdialoog.h"

class QComboBox;

namespace masterdata {

class TFinvFusten : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    TFinvFusten(Modus modus, QWidget *parent = nullptr);

    // "Overnemen": the VBN data of the typed code, or the message that the
    // code is not a VBN container.
    void Overnemen();

protected:
    void nieuweRij() override;

private:
    void vbnFustGekozen(int index);

    QComboBox *cbVBNFusten;
};

} // namespace masterdata
