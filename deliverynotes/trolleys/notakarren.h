#pragma once
// The trolleys of the note open in the editor: the header counts, one
// column per trolley with its barcode, containers, shelves, trolley number,
// settlement and RFID, the distribution-changed flag, and the writing of
// trolleys and letters on save. The trolley grid (forms/karverdelinggrid.h)
// shows and edits these columns; the rules are those of karverdeling.h.
#include "deliverynotes/trolleys/karverdeling.h"
#include "platform/actions/dialogs.h"

#include <QString>

#include <vector>

namespace core {
class TDM;
}

namespace deliverynotes {

class Aanvoerbrief;

// Rows of the trolley grid below its heading (row 0 is "1e Barcode").
enum class KarRij { Barcode = 0, Fusten, Platen, Karnummer, TeVerrekenen, TeVerrekenenPlaten, RFID };
inline constexpr int AantalKarRijen = 7;
QString KarRijLabel(KarRij rij);

class NotaKarren {
public:
    // `dlg`: the dialogs of the editor the trolleys belong to.
    NotaKarren(core::TDM &dm, platform::Dialogs &dlg, Aanvoerbrief &brief);

    // A new note: one trolley (plus one sample trolley for a note with a
    // sample trolley before the clock), then the distribution.
    void Nieuw();
    // An existing note, from its stored trolleys. More trolley records than
    // the note's AANTALKARREN raise it to the record count (after the
    // warning), unless the note is only viewed.
    void Laden();
    // An existing note opened for editing (not view-only, not a correction)
    // whose first trolley has no barcode: a GP note gets its whole
    // distribution again, any other its trolley barcodes; the distribution
    // is then marked changed.
    void EersteBarcodeAanvullen();

    KarTelling telling;
    int fustentotaal = 0;
    int totaalLegborden = 0;
    int aantalPlaten = 0;
    int eersteKarvolgnummer = 1;
    QString verzamelbrief;

    const std::vector<KarKolom> &kolommen() const { return m_kolommen; }
    const std::vector<int> &tags() const { return m_tags; }
    // The column heading: "M1", "M2", ... for sample trolleys, then "1", "2", ...
    QString Kop(int kolom) const;

    // `KarverdelingBerekenen`: containers, plates, settlement, barcodes and tags again.
    void Berekenen(Wijziging wijziging);
    // `KarBarcodesBepalen`: row 1 of every column (not in view-only or reuse-barcode mode).
    void BarcodesBepalen();
    // "Fust per kar": a note with one lot row takes it as that row's
    // containers; with more rows the user is told to change the rows.
    void FustenPerKarGewijzigd(int fusten);
    // The lot rows changed (containers typed, a lot added or deleted): when
    // the container total differs, the trolleys are distributed again.
    // True when they were.
    bool PartijenGewijzigd();
    // The total trolleys changed. On a FloraHolland mediated note with one
    // lot row and no containers per trolley yet, the row's containers are
    // taken as the containers per trolley, and the user is told so.
    void AantalKarrenGewijzigd(int karren);
    // A cell typed in the grid; rows 5 and 6 update the note's settlement totals.
    void CelGewijzigd(int kolom, KarRij rij, const QString &tekst);

    // The BDO settlement of the header ("Te verrekenen wijkt af" with its
    // trolleys and plates); setting it spreads the plates to settle again.
    struct VerrekeningKop {
        bool relevant = false;
        int karren = 0;
        int platen = 0;
    };
    VerrekeningKop VerrekeningVanNota() const;
    // Shown for BDO notes.
    bool MetVerrekening() const;
    // Shown for an Aalsmeer note with a sample trolley before the clock.
    bool MetVerzamelbrief() const;
    Aanvoerbrief &brief() const { return m_brief; }
    void VerrekeningZetten(const VerrekeningKop &verrekening);
    // The collective-letter number typed by the user; the trolley barcodes follow it.
    void VerzamelbriefZetten(const QString &code);

    bool Gewijzigd() const { return m_gewijzigd; }
    void MarkeerGewijzigd() { m_gewijzigd = true; }

    // Part of saving: the warning above 200 trolleys, the note's trolley
    // count and first and last barcode, and the trolleys and letters
    // written again.
    void Bewaren();

private:
    QString notaVeld(const char *naam) const;
    bool iedereKarEenBrief() const;
    int partijregels() const;
    void kolommenZetten(bool uitAantallen);

    core::TDM &m_dm;
    platform::Dialogs &m_dlg;
    Aanvoerbrief &m_brief;
    std::vector<KarKolom> m_kolommen;
    std::vector<int> m_tags;
    bool m_gewijzigd = false;
};

} // namespace deliverynotes
