#pragma once
// The container's edit dialog: the grower's container data and the VBN
// container it is taken over from.
#include "masterdata/forms/tables/masterbewerkdialoog.h"
#include "masterdata/modules.h"

class QComboBox;

namespace masterdata {

class TFinvFusten : public TMasterBewerkDialoog {
    Q_OBJECT
public:
    // Edits a new or the current row of the containers' list `fusten`.
    TFinvFusten(const Modules &modules, platform::Dataset &fusten, Modus modus, QWidget *parent = nullptr);

    // "Overnemen": the VBN data of the typed code, or the message that the
    // code is not a VBN container.
    void Overnemen();

protected:
    void nieuweRij() override;

private:
    TDM_VBN &m_vbn;
    void vbnFustGekozen(int index);

    QComboBox *cbVBNFusten;
};

} // namespace masterdata
