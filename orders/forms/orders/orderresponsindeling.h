#pragma once
// The layout of "Order Response" as plain functions: the tool bar, the line
// list, the order data, loading, product, sort codes and the detail tabs.
// Each builds its panel under `ouder`, binds the current line's fields
// through a RegelBinding and hands back the controls the window fills and
// reads. What the controls do stays with the window.
#include "platform/forms/databinder.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QWidget;

namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
}

namespace orders {

class TDM_ORDERS;

// A control bound to a field of the current line.
struct GebondenVeld {
    QWidget *control;
    QString veld;
};

// Binds controls to the fields the current line has and remembers which
// control shows which field (the difference check colours them).
class RegelBinding {
public:
    explicit RegelBinding(platform::DataBinder *binder);

    template <typename Control>
    Control *operator()(Control *control, const char *veld)
    {
        const QString naam = QLatin1String(veld);
        if (heeftVeld(naam)) {
            m_binder->bind(control, naam);
            m_gebonden << GebondenVeld{control, naam};
        }
        return control;
    }
    platform::DataBinder *binder() const { return m_binder; }
    const QList<GebondenVeld> &gebonden() const { return m_gebonden; }

private:
    bool heeftVeld(const QString &naam) const;

    platform::DataBinder *m_binder;
    QList<GebondenVeld> m_gebonden;
};

// The controls the window's routines fill and read.
struct OrderresponsControls {
    QLabel *lbBestellingen = nullptr;
    QTableView *dbgLean = nullptr;
    QPlainTextEdit *memOrderinfo = nullptr;
    QLabel *lbBestelling = nullptr;
    QLabel *lbKweker = nullptr;
    QLabel *lbOrdernummer = nullptr;
    QLabel *lbOverslag = nullptr;
    QLineEdit *edOverslagCode = nullptr;
    QWidget *cbFustcode = nullptr;
    QWidget *cbFustBeschrijving = nullptr;
    QWidget *cbTransportmiddel = nullptr;
    QPlainTextEdit *memOpmerkingen = nullptr;
    QDateEdit *deLeverdatum = nullptr;
    QTableView *dbgKenmerken = nullptr;
    QWidget *pnlVerwijderd = nullptr;
    QTableWidget *sgVerwijderd = nullptr;
    QTabWidget *pcDetails = nullptr;
    QLabel *lbKoperNaam = nullptr;
    QLabel *lbKoperEAN = nullptr;
    QPlainTextEdit *memContact = nullptr;
    QLabel *lbBetaling = nullptr;
    platform::DataBinder *details = nullptr; // the current condition's answer
};

// The window's actions the layout places.
struct OrderresponsActies {
    QList<QAction *> balk; // the answers, the check and sending, in order
    QList<QAction *> afdrukken;
    QAction *sluiten = nullptr;
    QAction *belading = nullptr;
    QAction *kenmerkWijzigen = nullptr;
    QAction *kenmerkToevoegen = nullptr;
    QAction *kenmerkVerwijderen = nullptr;
};

// Runs a button's action the way the window runs its actions.
using Uitvoerder = std::function<void(const std::function<void()> &)>;

QToolBar *BouwActiebalk(QWidget *ouder, const OrderresponsActies &acties, OrderresponsControls &c);
QWidget *BouwRegellijst(QWidget *ouder, TDM_ORDERS &orders, OrderresponsControls &c, const Uitvoerder &voerUit);
QWidget *BouwBijzonderheden(QWidget *ouder, OrderresponsControls &c);
// The code-list choices and names come from `vbn`.
QWidget *BouwOrdergegevens(QWidget *ouder, masterdata::TDM_VBN &vbn, RegelBinding &koppel, OrderresponsControls &c);
QWidget *BouwBelading(QWidget *ouder, masterdata::TDM_VBN &vbn, RegelBinding &koppel, OrderresponsControls &c);
QWidget *BouwProduct(QWidget *ouder, TDM_ORDERS &orders, RegelBinding &koppel);
QWidget *BouwSorteercoden(QWidget *ouder, TDM_ORDERS &orders, const OrderresponsActies &acties, OrderresponsControls &c);
QWidget *BouwDetails(QWidget *ouder, masterdata::TDM_VBN &vbn, TDM_ORDERS &orders, RegelBinding &koppel,
                     const OrderresponsActies &acties, OrderresponsControls &c);

} // namespace orders
