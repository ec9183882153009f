#pragma once
// Group "1 Algemene Productinformatie" of the product form: the VBN code with
// the VBN name beside it, name, own code, additional information, the kind
// (cut flowers or pot plants) and the visibility in selection lists; the
// check of the three fields a product needs.
#include "masterdata/modules.h"
#include "masterdata/forms/products/produktgroep.h"

class QLabel;
class QRadioButton;

namespace masterdata {

class TProduktAlgemeen : public TProduktGroep {
    Q_OBJECT
public:
    TProduktAlgemeen(const Modules &modules, platform::DataBinder &binder, QWidget *parent);

    QLineEdit *produktkode() const { return m_produktkode; }
    QLineEdit *kode() const { return m_kode; }

    // KODE, PRODUKTNAA and PRODUKTKOD are filled in; a filled field loses its
    // red mark, with `kleuren` a blank one gets it.
    bool check(bool kleuren);
    // The kind of the current product on the radio buttons.
    void soortTonen();
    // The VBN name (and kind) of the current product's VBN code; false when
    // the product has no VBN code.
    bool vbnNaamTonen();
    bool snijbloemen() const;

signals:
    void produktkodeVerlaten();
    void kodeVerlaten();

private:
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    QLineEdit *m_produktkode;
    QLabel *m_vbnNaam;
    QLineEdit *m_omschrijving;
    QLineEdit *m_kode;
    QRadioButton *m_snijbloemen;
    QRadioButton *m_potplanten;
};

} // namespace masterdata
