#pragma once
// "Produktgegevens2": one product (the central module's cdsProdukt) in eight
// groups: general data, auction group per site, containers, inspection
// codes, sort codes (TframeSorteercodes), photos (TProduktFotos), extra
// article data and clock prices. It saves only a product whose own code is
// unique and whose code, name and VBN code are filled in, and tells where the
// product differs from its VBN product.
#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace core {
class Beeldbankvensters;
}
namespace platform {
class DataBinder;
}

namespace masterdata {

class TframeSorteercodes;
class TProduktFotos;

class TFinvulProdukten2 : public QDialog {
    Q_OBJECT
public:
    // `beeldbank`: the image bank's windows (picking and previewing photos);
    // without them the photos cannot be chosen or shown.
    explicit TFinvulProdukten2(QWidget *parent = nullptr, core::Beeldbankvensters *beeldbank = nullptr);
    ~TFinvulProdukten2() override;

    // Set by the product list: the form opens on the list's current product.
    void setHuidigProductWijzigen(bool aan) { m_huidigWijzigen = aan; }
    // Makes product `nummer` current (the caller has loaded it in cdsProdukt).
    void SetProduct(int nummer);
    // Hides "vorig" and "volgende" (a single product from the delivery note).
    void verbergBladeren();

    bool Bewaren();
    bool check(bool kleuren);
    bool VergelijkMetVBN(bool meldingen);
    void VBNCheck();
    void VBNOvernemen();
    void OpslaanAls();
    void Bladeren(int richting);
    void Sluiten();
    void Annuleren();

    TframeSorteercodes *frame() const { return m_frame; }
    TProduktFotos *fotos() const { return m_fotos; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QWidget *maakAlgemeen();
    QWidget *maakOpstelblokken();
    QWidget *maakFusten();
    QWidget *maakKeurcodes();
    QWidget *maakSorteerkenmerken();
    QWidget *maakAanvullend();
    QWidget *maakPrijzen();
    void maakWerkbalk(QWidget *balk);
    QLineEdit *tekstveld(const char *naam, const char *veld, int lengte);
    QComboBox *keuzeveld(const char *naam, const char *veld);
    void vbnNaamTonen();
    void soortTonen();
    void veilgroepKiezen(int locatie);
    void plantionOpstelblok();
    void keurkodeVerlaten(QComboBox *combo);
    void fustkodeVerlaten();
    void produktkodeVerlaten();
    void kodeVerlaten();
    bool bewaar();
    // True when the product row or a sort code differs from what is stored.
    bool heeftWijzigingen();
    void voerUit(const std::function<void()> &actie);

    core::Beeldbankvensters *m_beeldbank;
    platform::DataBinder *m_binder;
    TframeSorteercodes *m_frame;
    TProduktFotos *m_fotos;
    int m_product = 0;
    bool m_huidigWijzigen = false;
    bool m_productGezet = false;
    bool m_sluitenNaBewaren = false;
    bool m_geannuleerd = false;
    bool m_sorteerkodenBewaard = false;
    bool m_sluitend = false;
    QString m_kodeBijTonen;

    QLineEdit *m_dbProduktkode = nullptr;
    QLineEdit *m_dbKode = nullptr;
    QLineEdit *m_dbOmschrijving = nullptr;
    QLabel *m_lbVBNNaam = nullptr;
    QRadioButton *m_rbSnijbloemen = nullptr;
    QRadioButton *m_rbPotplanten = nullptr;
    QComboBox *m_lucbFusten = nullptr;
    QStatusBar *m_statusbalk = nullptr;
    QComboBox *m_wwDBLookupCombo7 = nullptr;
    QAction *m_acCheckVBN = nullptr;
    QToolButton *m_tbNaarVorigProduct = nullptr;
    QToolButton *m_tbNaarVolgendProduct = nullptr;
};

} // namespace masterdata
