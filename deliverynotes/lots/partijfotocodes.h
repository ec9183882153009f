#pragma once
// The photo codes of a lot (EAB_PARTIJ_BEELDEN) as the editor's lot grid
// shows them in column "Fotocodes": each code followed by ",", in the lot's
// order. Typing in that column adds and removes codes; building the column
// warns about codes that are too long and, in an editable note, offers to
// extend reusable pictures of the photo book that are about to expire
// (at the image bank, imagebank/service/wsroutines.h).
//
// Plain logic: questions go through the dialogs the caller passes; the validity
// date is asked through `vraagDatum`, which the window supplies.
#include "platform/actions/dialogs.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <vector>

namespace core {
class TDM;
}

namespace deliverynotes {

class Aanvoerbrief;

// A photo code has at most this many positions.
inline constexpr int MaxFotocodeLengte = 13;

class PartijFotocodes {
public:
    // `vraagDatum` asks the new end of a picture's validity, starting from
    // the given date; `vandaag` is the day the validity counts from.
    PartijFotocodes(core::TDM &dm, Aanvoerbrief &brief, std::function<QDate(const QDate &)> vraagDatum,
                    std::function<QDate()> vandaag = &QDate::currentDate);

    // The cell of grid row `rij` was typed from `oud` to `nieuw`: when the
    // old text is no part of the new one the lot's codes are removed first;
    // then every code of the new text (split on ",", upper-cased) that the
    // lot does not have yet is added after the others, all in one
    // transaction. Stops the action with the warning "Partij niet gevonden:
    // <row>" when the lot cannot be found.
    void Ingevoerd(int rij, const QString &oud, const QString &nieuw);

    // The column text of lot `partij`, with the warnings and the validity
    // question on the way (once per photo of a lot for this object); a
    // picture the user does not extend leaves the lot.
    QString KolomOpbouwen(platform::Dialogs &dlg, int partij);
    // The column texts of every lot of note `eab` that has photos (lot number
    // → text), read in one statement, with the same warnings and questions.
    QHash<int, QString> KolommenOpbouwen(platform::Dialogs &dlg, int eab);

    // The lot of grid row `rij`, saving the note first when the lot is not
    // stored yet; when there is none the action stops with the warning
    // `melding` (with the 1-based row).
    int PartijOpRij(int rij, const QString &melding);

private:
    int partijNummerOp(int rij) const; // 0 while the lot is not stored
    // Lot → column text of the photo rows `fotos` (lot, code, validity end).
    QHash<int, QString> kolommen(platform::Dialogs &dlg, const std::vector<QSqlRecord> &fotos);
    // `tot`: the end of the picture's validity when it is a reusable one of the photo book.
    bool geldigheidBewaken(platform::Dialogs &dlg, const QString &code, const QVariant &tot); // false: the photo leaves the lot

    core::TDM &m_dm;
    Aanvoerbrief &m_brief;
    std::function<QDate(const QDate &)> m_vraagDatum;
    std::function<QDate()> m_vandaag;
    QSet<QPair<int, QString>> m_gezien; // (lot, code) already told about
};

} // namespace deliverynotes
