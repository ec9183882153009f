#pragma once
// The grid and buttons of the small master lists without a visibility flag
// (containers, set-up blocks, loadings): a grid over a dataset of the central
// data module with click-to-sort, a navigator, "&Wijzigen" (also double-click
// and Enter on a row), "&Toevoegen", "&Verwijderen" and optionally
// "&Afsluiten"; adding and changing go through the list's modal edit dialog.
// A panel, so that a window can hold it alone or on a tab.
//
// The shared master-list window (masterlijstvenster.h) always sets a
// visibility filter on its dataset, which these tables lack, and would replace
// the set-up blocks' own filter; hence this smaller panel.
#include "masterdata/forms/bewerkbaregrid.h"
#include "masterdata/forms/masterbewerkdialoog.h"
#include "platform/dataset.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace masterdata {

struct StamlijstOpzet {
    platform::Dataset *dataset = nullptr;
    QString sorteerVeld;
    GridKolommen kolommen; // field and title
    QList<int> breedtes;   // pixels per column
    // The edit dialog of the list for a new or the current row.
    std::function<TMasterBewerkDialoog *(TMasterBewerkDialoog::Modus, QWidget *)> maakDialoog;
    // The question before deleting the current row.
    std::function<QString(const platform::Dataset &)> verwijderVraag;
    // Key and index fields of the shared multi-row delete.
    QString sleutelVeld;
    QString indexVeld;
    bool afsluitknop = true;
};

class TStamlijstPaneel : public QWidget {
    Q_OBJECT
public:
    TStamlijstPaneel(const StamlijstOpzet &opzet, QWidget *parent = nullptr);

    platform::Dataset *dataset() const { return m_opzet.dataset; }
    QTableView *grid() const { return m_grid; }

    void Toevoegen();
    void Wijzigen();
    void Verwijderen();

signals:
    void afsluiten();

private:
    QWidget *maakNavigator();
    QPushButton *knop(const QString &tekst, const QString &naam, const std::function<void()> &actie);
    void voerUit(const std::function<void()> &actie);
    void bewerk(TMasterBewerkDialoog::Modus modus);

    StamlijstOpzet m_opzet;
    QTableView *m_grid;
};

// A new row with NUMMER from TDM::NextNumber of the dataset's table, left in
// insert state (the edit dialogs of these lists start with it).
void NieuweGenummerdeRij(platform::Dataset &ds);

} // namespace masterdata
