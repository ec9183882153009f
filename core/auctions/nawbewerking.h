#pragma once
// The grower list (table NAW) as its management window edits it: read again
// when the window opens, under its Dutch titles, the secret trading-platform
// fields shown readable; a grid model over it, the navigator's add, delete,
// post and drop of the current row, and what a save the database did not take
// left pending.
#include "core/database/dm.h"

#include <QString>

#include <optional>

class QObject;

namespace platform {
class DatasetModel;
}

namespace core {

class NAWBewerking {
public:
    explicit NAWBewerking(TDM &dm)
        : m_dm(dm)
    {
    }

    // The list read again when open, opened when not, with its titles; the
    // secrets this workstation cannot read show as empty fields.
    void Openen();
    // The list for a grid and its navigator's moves.
    platform::DatasetModel *Model(QObject *ouder) const;

    bool Leeg() const;
    // A new row (not posted), its key from the table's sequence.
    void Toevoegen();
    void Verwijderen();
    // The list read again from the database, on the same row.
    void Verversen();

    // Whether the current row is in edit.
    bool InBewerking() const;
    // Why the row in edit could not serve a delivery note (see NAWOnvolledig).
    QString Onvolledig() const;
    // The row in edit posted; an edit in progress dropped.
    void Posten();
    void Annuleren();
    // Changes the list holds that were not written (a refused save).
    bool Onbewaard() const;
    // Those changes written; on failure dropped, with what to tell.
    std::optional<Bewaarfout> OnbewaardSchrijven();
    // Those changes dropped and the list read again: it shows what is stored.
    void OnbewaardVergeten();

private:
    TDM &m_dm;
};

} // namespace core
