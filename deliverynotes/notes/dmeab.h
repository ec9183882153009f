#pragma once
// TDM_EAB, the delivery-note data module: one current note (EAB) with its
// lots, the lots' sort codes, pictures and letter links, the sample-trolley
// pictures, the trolleys and the letters, each in a dataset on the central
// connection that writes every post and delete back at once; copies of a
// note and deletion notes; and the names of outgoing message files. The
// rest belongs to parts it owns and hands out: what kind of note the current
// note is (EABSoorten), its trolleys and letters (EABKarren), its grower
// records (EABNaw), the next letter barcode per auction (EABBarcodes), notes
// from order lines (EABBestellingen), its clock transactions (EABEKT), the
// guard of two copies on one note (EABVersie), the overview of all notes
// with the sale results of one (EABOverzicht) and the acknowledgements
// (EABAperaks).
//
// The rules themselves are plain functions (eabsoort.h, eaboverzicht.h,
// berichtbestandsnaam.h, aperakkoppeling.h, eabverwijderen.h); the module
// and its parts read the current rows and hand their values to them.
#include "core/helpers/utype.h"
#include "deliverynotes/interchange/eabbericht.h"
#include "deliverynotes/notes/dmeabaperak.h"
#include "deliverynotes/notes/dmeabbarcode.h"
#include "deliverynotes/notes/dmeabbestelling.h"
#include "deliverynotes/notes/dmeabekt.h"
#include "deliverynotes/notes/dmeabkarren.h"
#include "deliverynotes/notes/dmeabnaw.h"
#include "deliverynotes/notes/dmeaboverzicht.h"
#include "deliverynotes/notes/dmeabsoorten.h"
#include "deliverynotes/notes/dmeabversie.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace core {
class TDM;
}
namespace imagebank {
class Aanvoerbriefbeelden;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB : public QObject {
    Q_OBJECT
signals:
    // The current note was read again from the database after the grower
    // chose so at a write that another copy had overtaken.
    void NotaHerladen(int eab);

public:
    // Binds every dataset to the central module's connection; the code lists
    // name the lots' sort codes; the image bank's storage holds the pictures
    // and accounts of the lots. `dialogs` answers for whoever owns the
    // module: what its dataset event handlers and its widely used getters
    // have to tell or ask goes there.
    TDM_EAB(core::TDM &dm, masterdata::TDM_VBN &vbn, imagebank::Aanvoerbriefbeelden &beeldbank, platform::Dialogs &dialogs,
            QObject *parent = nullptr);
    ~TDM_EAB() override;

    // The connection of the central module the notes are read and written on,
    // and its name.
    QSqlDatabase sqlConn() const;
    const QString &verbinding() const;

    // ---- The current note ------------------------------------------------
    void OpenEAB(int eab);
    void SluitDatasets();
    void ZetEABQueries(int eab);
    void OpenDatasets();
    // The number of the current note; 0 without one.
    int HuidigeEAB() const;
    // `eab`, or the current note's number for -1.
    int eabOfHuidige(int eab) const;
    // A field of the current note: empty or 0 without one.
    QString veld(const char *naam) const;
    int getal(const char *naam) const;
    // Header values of the current note as the editor's windows read them;
    // the texts marked so trimmed.
    QDateTime Aanvoerdatum() const;
    QDate Veildatum() const;
    QString Bericht() const;
    QString Opstelblok() const;
    int Transportmiddel() const;
    QString TekstAfleverlocatie() const; // trimmed
    QString Locatietype() const;         // trimmed; "I": an ISO country code
    QString EANEindlocatie() const;      // trimmed
    QString EersteBarcode() const;       // trimmed
    QString EANKoper() const;            // trimmed
    QString KoperNaam() const;           // trimmed
    // Writes a dataset's pending changes; a number of failed rows above 0 is
    // shown, and those changes stay pending. Returns that number.
    int cdsApplyUpdates(platform::Dataset *dataset);
    void FilterPartijBeelden();
    void PartijBeeldenVanProduct(int product, int partij, bool metCode, const QString &code);
    bool HeeftBericht(int eab);
    int AantalAfgedruktNietVerzonden();

    // ---- Two copies on one note ------------------------------------------
    EABVersie &versie() { return m_versie; }

    // ---- Kinds of the current note ----------------------------------------
    EABSoorten &soorten() { return m_soorten; }

    // ---- Grower records of the note ----------------------------------------
    EABNaw &naw() { return m_naw; }
    // What the lots' pictures and the accounts need of the image bank.
    imagebank::Aanvoerbriefbeelden &beeldbank() const { return m_beeldbank; }

    // ---- Trolleys and letters ------------------------------------------------
    EABKarren &karren() { return m_karren; }

    // ---- Lots ----------------------------------------------------------------
    struct Sorteerkode5en6 {
        QString code5, waarde5, code6, waarde6;
    };
    Sorteerkode5en6 GetSorteerkode5en6(int partij);
    // Values of the current lot as the lot windows read them; the texts
    // marked so trimmed.
    int PartijNummer() const;
    int PartijOrdernummer() const;     // INTERN_ORDERNUMMER: 0 for a lot not from an order
    QString PartijVolgletter() const;  // trimmed
    QString PartijOmschrijving() const; // trimmed
    QString PartijProductcode() const;

    // ---- A lot and its pictures for the picture windows (dmeabpartijrij.cpp) ----
    struct PartijRij {
        QString volgletter;
        int productnummer = 0;
        QString productcode; // as stored
        QString omschrijving;
    };
    // Makes lot `partij` the current lot; nullopt when the note has no such lot.
    std::optional<PartijRij> NaarPartij(int partij);
    // The current lot; nullopt when the note has none.
    std::optional<PartijRij> HuidigePartij() const;
    // The filter on the lots' pictures, kept by a window that sets its own
    // and put back when it closes.
    struct BeeldenFilter {
        QString filter;
        bool gefilterd = false;
    };
    BeeldenFilter PartijBeeldenFilter() const;
    void PartijBeeldenFilterHerstellen(const BeeldenFilter &filter);

    // ---- The current note and lot as the editor's windows keep them (dmeabpartijrij.cpp) ----
    // Whether a note's header is read (OpenEAB ran, SluitDatasets did not).
    bool NotaOpen() const;
    // The header's edit posted.
    void NotaPosten();
    // The current lot's row in the lot list (from 0); row `rij` made the
    // current lot, nothing for a row outside the list.
    int HuidigePartijRij() const;
    void NaarPartijRij(int rij);
    // The current lot's edit posted; nothing when it is not in edit.
    void PartijPosten();
    // `fn` runs on `ontvanger` whenever another lot becomes the current one.
    void VolgHuidigePartij(QObject *ontvanger, const std::function<void()> &fn);
    // "Partijdetails": the extra sort codes (by position) and the pictures of
    // lot `partij` only; of every lot again when the window closes.
    void PartijDetailsTonen(int partij);
    void PartijDetailsSluiten();
    // The editor's sort-code dialog: the extra sort codes of lot `partij`
    // only; of every lot again, read anew, when it closes.
    void PartijSorteerkodenTonen(int partij);
    void PartijSorteerkodenSluiten();
    // The lots' pictures read again (the image bank's dialog changed them).
    void PartijBeeldenVerversen();

    // ---- Letter barcodes per auction ----------------------------------------
    EABBarcodes &barcodes() { return m_barcodes; }

    // ---- Notes from order lines ------------------------------------------------
    EABBestellingen &bestellingen() { return m_bestellingen; }

    // ---- Clock transactions (EKT) of a note, notes from EKT ----------------------
    EABEKT &ekt() { return m_ekt; }

    // ---- The overview of all notes and the results of one ----------------------
    EABOverzicht &overzicht() { return m_overzicht; }
    const EABOverzicht &overzicht() const { return m_overzicht; }

    // ---- Names of outgoing message files --------------------------------------
    QString NieuweEABBestandsnaam(bool verzonden, const QDate &datum = QDate::currentDate());
    QString NieuweEKTBestandsnaam(const QDate &datum = QDate::currentDate());

    // ---- Acknowledgements ----------------------------------------------------
    EABAperaks &aperaks() { return m_aperaks; }

    // ---- Print mode ------------------------------------------------------------
    // Letters are written as PDF files instead of printed; switched in the
    // delivery-note editor, off at start, and kept for the program's run.
    bool brievenAlsPdf() const { return m_brievenAlsPdf; }
    void setBrievenAlsPdf(bool alsPdf) { m_brievenAlsPdf = alsPdf; }

    // Every dataset of the module: those of the current note, then those of
    // the overview (those of the acknowledgements belong to EABAperaks).
    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    platform::Dataset *cdsEAB;
    platform::Dataset *cdsPartijen;
    platform::Dataset *cdsPartij_Beelden;
    platform::Dataset *cdsMonsterkar_Beelden;
    platform::Dataset *cdsPartij_Brief;
    platform::Dataset *cdsPartij_Sorteerkoden;
    platform::Dataset *cdsKarren;
    platform::Dataset *cdsBrieven;

    // ---- Copies and deletion notes (dmeabkopie.cpp) ----------------------------
    // Copies note `eab` for a new delivery (next auction day, today's delivery
    // date) with its lots, their photos and sort codes, and its trolleys; no
    // letters, barcodes or message. Leaves no current note; returns the copy's number.
    int KopieerEAB(int eab);
    // A new note of SOORT "3" with the barcodes, delivery date and sites of
    // note `eab` and `bericht` as its message; it becomes the current note.
    // Returns its number.
    int MaakVerwijderingsEAB(int eab, const QString &bericht);

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    imagebank::Aanvoerbriefbeelden &m_beeldbank;
    platform::Dialogs &m_dialogs;
    EABBarcodes m_barcodes;
    EABBestellingen m_bestellingen;
    EABKarren m_karren;
    EABEKT m_ekt;
    EABAperaks m_aperaks;
    EABNaw m_naw;
    EABVersie m_versie;
    EABSoorten m_soorten;
    EABOverzicht m_overzicht;

    // A dataset of the current note that writes every post and delete back at once.
    platform::Dataset *maak(const char *naam, const QString &sql);
    void maakNotaDatasets();

    std::vector<platform::Dataset *> m_datasets;
    std::vector<platform::Dataset *> m_notaDatasets; // the eight of the current note, in open order
    int m_teVerwijderen = 0; // the lot a delete is about to remove
    bool m_brievenAlsPdf = false;
};

} // namespace deliverynotes
