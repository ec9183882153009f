#pragma once
// The photo codes of a lot (EAB_PARTIJ_BEELDEN) as the editor's lot grid
// shows them in column "Fotocodes": each code followed by ",", in the lot's
// order. Typing in that column adds and removes codes; building the column
// warns about codes that are too long and, in an editable note, returns the
// reusable pictures of the photo book that are about to expire, whose
// extension (at the image bank, imagebank/service/wsroutines.h) the window
// offers.
//
// Plain logic: messages go through the dialogs the caller passes; it asks
// nothing. The window asks and hands the answers back.
#include "platform/actions/dialogs.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace core {
class TDM;
}

namespace deliverynotes {

class Aanvoerbrief;

// A photo code has at most this many positions.
inline constexpr int MaxFotocodeLengte = 13;

// A reusable picture of the photo book on a lot that stops being valid
// within five days: the window asks whether to extend it.
struct Geldigheidsvraag {
    int partij = 0;
    QString code;
    QDate tot;   // the end of its validity
    QDate vanaf; // the day the validity counts from, where a new end is asked from
    QString vraag;
};

// The photo-code column of lots as it was built: each lot's codes in their
// order, and the validity questions met on the way, in that order.
struct Fotokolommen {
    QHash<int, QStringList> codes;
    std::vector<Geldigheidsvraag> vragen;
    // Lot → column text, each code followed by ",".
    QHash<int, QString> teksten() const;
};

class PartijFotocodes {
public:
    // `vandaag` is the day the validity counts from.
    PartijFotocodes(core::TDM &dm, Aanvoerbrief &brief, std::function<QDate()> vandaag = &QDate::currentDate);

    // The cell of grid row `rij` was typed from `oud` to `nieuw`: when the
    // old text is no part of the new one the lot's codes are removed first;
    // then every code of the new text (split on ",", upper-cased) that the
    // lot does not have yet is added after the others, all in one
    // transaction. Stops the action with the warning "Partij niet gevonden:
    // <row>" when the lot cannot be found. The note is saved before when
    // OpslaanNodig says so.
    void Ingevoerd(int rij, const QString &oud, const QString &nieuw);

    // The column of lot `partij`, with the warnings on the way and the
    // validity questions it meets (once per photo of a lot for this object).
    Fotokolommen KolomOpbouwen(platform::Dialogs &dlg, int partij);
    // The column of every lot of note `eab` that has photos, read in one
    // statement, with the same warnings and questions.
    Fotokolommen KolommenOpbouwen(platform::Dialogs &dlg, int eab);
    // The grower's answers to a validity question. "Nee": the grower does not
    // want a photo on the lot that runs out before the auction shows it, so
    // it leaves the lot and `kolommen`. "Ja" with the new end `nieuw`: the
    // image bank extends the picture; a cancelled date, a date that is no
    // extension or a refusal of the bank keep the photo as it was. Both tell
    // the outcome.
    void NietVerlengen(platform::Dialogs &dlg, Fotokolommen &kolommen, const Geldigheidsvraag &vraag);
    void Verlengen(platform::Dialogs &dlg, const Geldigheidsvraag &vraag, const QDate &nieuw);

    // Whether the note must be saved before the lot of grid row `rij` has
    // photos: the lot is being typed or not stored yet.
    bool OpslaanNodig(int rij) const;
    // The stored lot of grid row `rij`, made current; when there is none the
    // action stops with the warning `melding` (with the 1-based row).
    int PartijOpRij(int rij, const QString &melding);

private:
    int partijNummerOp(int rij) const; // 0 while the lot is not stored
    // The column of the photo rows `fotos` (lot, code, validity end).
    Fotokolommen kolommen(platform::Dialogs &dlg, const std::vector<QSqlRecord> &fotos);
    // `tot`: the end of the picture's validity when it is a reusable one of the photo book.
    std::optional<Geldigheidsvraag> geldigheidsvraag(int partij, const QString &code, const QVariant &tot) const;

    core::TDM &m_dm;
    Aanvoerbrief &m_brief;
    std::function<QDate()> m_vandaag;
    QSet<QPair<int, QString>> m_gezien; // (lot, code) already told about
};

} // namespace deliverynotes
