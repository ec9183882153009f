#pragma once

#include <optional>

#include <QSqlDatabase>

namespace deliverynotes {

// The KOPERS row (its NUMMER) a note's buyer number points to. KOPER_NUMMER
// holds the administration number of the note's own auction: a Plantion note
// carries the buyer's PLANTION_ADM_NR, or FH_ADM_NR for a buyer that has no
// Plantion number (as the buyer choice stores it); every other note FH_ADM_NR.
// When several buyers carry the number, the one with the note's buyer GLN
// (EAN_KOPER), else its buyer name. Empty when the note has no buyer number,
// no buyer carries it, or several do and nothing on the note tells which.
std::optional<int> KoperVanNota(const QSqlDatabase &db, int eab);

// The same with how many buyers carry the note's number, so that a note
// without a buyer can say why: none does, or several do.
struct NotaKoper {
    std::optional<int> koper;
    int kandidaten = 0;
};
NotaKoper ZoekKoperVanNota(const QSqlDatabase &db, int eab);

} // namespace deliverynotes
