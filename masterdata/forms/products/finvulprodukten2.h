#pragma once
// "Produktgegevens2": one product (the central module's product row) in eight
// groups, each a class of its own: general data (TProduktAlgemeen), auction
// group per site (TProduktOpstelblokken), containers (TProduktFusten),
// inspection codes (TProduktKeurcodes), sort codes (TProduktSorteerkenmerken),
// photos (TProduktFotos), extra article data (TProduktAanvullend) and clock
// prices (TProduktPrijzen). The form holds the toolbar, saving, stepping and
// the VBN comparison: it saves only a product whose own code is unique and
// whose code, name and VBN code are filled in, and tells where the product
// differs from its VBN product.
#include "masterdata/modules.h"
#include <QDialog>

class QAction;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace core {
class Beeldbankvensters;
}
namespace platform {
class DataBinder;
}

namespace masterdata {

class TframeSorteercodes;
class TProduktAlgemeen;
class TProduktFotos;
class TProduktSorteerkenmerken;

class TFinvulProdukten2 : public QDialog {
    Q_OBJECT
public:
    // `beeldbank`: the image bank's windows (picking and previewing photos);
    // without them the photos cannot be chosen or shown.
    // Also opened from the delivery-note editor.
    TFinvulProdukten2(const Modules &modules, QWidget *parent = nullptr,
                      core::Beeldbankvensters *beeldbank = nullptr);
    ~TFinvulProdukten2() override;

    // Set by the product list: the form opens on the list's current product.
    void setHuidigProductWijzigen(bool aan) { m_huidigWijzigen = aan; }
    // Makes product `nummer` current (the caller has loaded it as the product row).
    void SetProduct(int nummer);
    // Hides "vorig" and "volgende" (a single product from the delivery note).
    void verbergBladeren();

    // Saves the product and its sort codes; throws platform::ActieGestopt
    // (or SilentAbort when the form already shows why) when it is not saved.
    void Bewaren();
    bool check(bool kleuren);
    // Saves, then compares the product with its VBN product and shows the
    // differences; whether the sort codes hold no remarks. Stops when there is
    // no product code or the code lists do not know it.
    bool VergelijkMetVBN();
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
    core::TDM &m_dm;
    TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;
    const Modules m_modules;
    void maakWerkbalk(QToolBar *balk);
    void vbnNaamTonen();
    void produktkodeVerlaten();
    void kodeVerlaten();
    // A save before a comparison: a stop is shown and the comparison goes on.
    void bewarenVoorVergelijk();
    // After that save: the product code to compare, the stored one or else
    // the typed one.
    int vbnCodeNaBewaren();
    // Whether the code lists know `code`; the code field turns red when not.
    bool vbnProductBekend(int code);
    // Leaving the product-code field: the quiet comparison.
    void produktkodeVergelijken();
    // The product row's own write; stops when it is not stored.
    void produktBewaren();
    // The product row and its changed sort codes in one transaction.
    void produktEnSorteerkodenBewaren();
    // True when the product row or a sort code differs from what is stored.
    bool heeftWijzigingen();

    core::Beeldbankvensters *m_beeldbank;
    platform::DataBinder *m_binder;
    TProduktAlgemeen *m_algemeen;
    TProduktSorteerkenmerken *m_sorteerkenmerken;
    TframeSorteercodes *m_frame;
    TProduktFotos *m_fotos;
    int m_product = 0;
    bool m_huidigWijzigen = false;
    bool m_productGezet = false;
    bool m_sluitenNaBewaren = false;
    bool m_geannuleerd = false;
    bool m_sorteerkodenBewaard = false;
    QString m_kodeBijTonen;

    QStatusBar *m_statusbalk = nullptr;
    QAction *m_acCheckVBN = nullptr;
    QToolButton *m_tbNaarVorigProduct = nullptr;
    QToolButton *m_tbNaarVolgendProduct = nullptr;
};

} // namespace masterdata
