#pragma once
// The delivery-note editor "Aanvoerbrief": the note's header, the product
// pick and the lot grid, with the editor's actions. The window stays thin:
// its handlers read the controls and call the editor logic (aanvoerbrief.h).
#include "deliverynotes/aanvoerbrief.h"
#include "deliverynotes/afdrukroute.h"
#include "deliverynotes/notakarren.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;

namespace platform {
class DataBinder;
}

namespace deliverynotes {

class KarverdelingGrid;
class PartijGridModel;

class TfrmAanvoerbrief : public QDialog {
    Q_OBJECT
public:
    // A new note from the main window's choice.
    TfrmAanvoerbrief(QWidget *eigenaar, const NieuweEABKeuze &keuze);
    // An existing note.
    TfrmAanvoerbrief(QWidget *eigenaar, int eab, const AanvoerbriefOpties &opties);
    ~TfrmAanvoerbrief() override;

    Aanvoerbrief &brief() { return m_brief; }

    // The user's lot-grid layout and the default one, in the program folder.
    static QString LayoutBestand();
    static QString DefaultLayoutBestand();

    void acPartijToevoegenExecute();
    void acRegelVerwijderenExecute();
    void acPartijDetailsExecute();
    void acSluitenExecute();
    void acAnnulerenExecute();
    void Verversen();

    // Printing (frmaanvoerbriefafdrukken.cpp).
    void acAfdrukkenExecute(AfdrukModus modus);
    void acPDFModeExecute();
    NotaKarren &karren() { return m_karren; }

protected:
    void done(int resultaat) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void opbouwen();
    QWidget *maakKop();
    QToolBar *maakWerkbalk();
    QWidget *maakProductkeuze();
    void maakGrid();
    void toonControle();
    void kolommenTonen();
    void layoutLaden(const QString &bestand);
    void layoutBewaren();
    void bewaakt(const std::function<void()> &actie);

    Aanvoerbrief m_brief;
    std::unique_ptr<platform::DataBinder> m_binder;
    PartijGridModel *m_model = nullptr;
    QTableView *tgPartijregels = nullptr;
    QLineEdit *lucbProducten = nullptr;
    QLineEdit *edActuelecode = nullptr;
    QLabel *lbControle = nullptr;
    QAction *acPartijToevoegen = nullptr;
    QAction *acRegelVerwijderen = nullptr;
    QAction *acPartijDetails = nullptr;
    bool m_sluitenToegestaan = false;
    NotaKarren m_karren{m_brief};
    KarverdelingGrid *m_karverdeling = nullptr;
    QAction *acAfdrukken = nullptr;
    void maakAfdrukActies(QToolBar *balk);
    bool VolgendeBrief();
};

} // namespace deliverynotes
