#pragma once
// Group "5 Sorteerkenmerken / Keurkodes" of the product form: the sort-code
// frame in product mode with "Toevoegen" (one sort code through its dialog)
// and "vbn info" (the VBN product's data) above it.
#include "masterdata/modules.h"
#include <QGroupBox>

namespace masterdata {

class TframeSorteercodes;

class TProduktSorteerkenmerken : public QGroupBox {
    Q_OBJECT
public:
    TProduktSorteerkenmerken(const Modules &modules, QWidget *parent);

    TframeSorteercodes *frame() const { return m_frame; }
    // The product "Toevoegen" adds to.
    void setProduct(int nummer) { m_product = nummer; }

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    const Modules m_modules;
    TframeSorteercodes *m_frame;
    int m_product = 0;
};

} // namespace masterdata
