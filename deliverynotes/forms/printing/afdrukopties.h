#pragma once
// The delivery-note editor's print options, menu "instellingen": what the
// letters show, the A4 switches, the next-note clean slate, the letter-code
// commands ("Nieuwe stapel : briefnummer invoer...", "Nogmaals printen",
// "Barcode Herbepalen"), the current letter code's up and down, and the
// FloraHolland letter text. The states are kept per user between sessions.
#include "deliverynotes/printing/afdrukroute.h"

#include <QObject>

class QAction;
class QLineEdit;
class QMenu;

namespace deliverynotes {

class TfrmAanvoerbrief;

class AfdrukOptiesMenu : public QObject {
    Q_OBJECT
public:
    explicit AfdrukOptiesMenu(TfrmAanvoerbrief &frm);

    // What the print form of the note's auction is asked for.
    AfdrukInstellingen Instellingen() const;
    // "Schone lei (koper/transport gegevens leegmaken bij volgende brief) ".
    bool SchoneLei() const;
    bool KarvolgnummerAfdrukken() const;

    void A4printen1Click(bool wasAan);
    void A4printenBlanco1Click(bool wasAan);
    void Nieuwestapelbriefnummerinvoer1Click();
    void BarcodeHerbepalen1Click();
    void udActueleCodeClick(bool op);
    void edActuelecodeExit();

private:
    QAction *item(const char *naam, const QString &tekst, bool aanvinkbaar);
    void laden();
    void bewaren();
    void a4Tonen();
    // Stores A4 choice `waarde`; the menu follows what is stored, also after a refusal.
    void a4KeuzeBewaren(const QString &waarde);
    void verversen();

    TfrmAanvoerbrief &m_frm;
    QMenu *m_menu = nullptr;
    QAction *NAWafdrukken1 = nullptr;
    QAction *Prijsafdrukken1 = nullptr;
    QAction *AanvullendeProductInfoAfdrukken1 = nullptr;
    QAction *KoperOrdernummerAfdrukken1 = nullptr;
    QAction *NegeerSorteerkodeControle1 = nullptr;
    QAction *A4printen1 = nullptr;
    QAction *A4printenBlanco1 = nullptr;
    QAction *A4Kopie1 = nullptr;
    QAction *SchoneLei1 = nullptr;
    QAction *acBloemistenklok = nullptr;
    QAction *Nieuwestapelbriefnummerinvoer1 = nullptr;
    QLineEdit *edVeilingTekst = nullptr;
    QAction *udActueleCodeOp = nullptr;
    QAction *udActueleCodeNeer = nullptr;
    // Fixed while the editor is open: the next note keeps the kind and site.
    bool m_klok = false;
    core::TVeiling m_veiling = core::TVeiling::Onbepaald;
    core::TVestiging m_vestiging = core::TVestiging::vesOnbepaald;
};

} // namespace deliverynotes
