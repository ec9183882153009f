#pragma once
#include <QSqlDatabase>
#include <QString>

namespace core {
class TDM;
}

// Deleting a delivery note or one of its lots together with every row that
// hangs on it, in one transaction, so that no lot, sort code, picture,
// trolley, letter or link is left behind without its note or lot. The tables
// have no foreign keys: the program keeps them whole itself.

namespace deliverynotes {

// The test menu's reset: every note as not yet made, sent or printed, without
// its message, document number and answer.
void AlleEABsNietVerzonden(core::TDM &dm);

// The note and its lots (with their sort codes, pictures and letter links),
// trolleys, letters, trolley-letter links and sample-trolley pictures.
void VerwijderEAB(const QSqlDatabase &db, int eab);

// The same, in one transaction, for the notes that `eabVoorwaarde` chooses
// (see core::EABVerwijderOpdrachten; "is not null" for every note).
void VerwijderEABs(const QSqlDatabase &db, const QString &eabVoorwaarde);

// The rows of lot `partij` of note `eab`: its sort codes, pictures and letter
// links. The lot row itself is the caller's (the lot grid deletes it through
// its dataset).
void VerwijderPartijRijen(const QSqlDatabase &db, int eab, int partij);

// Whether the program itself made clock transactions (EKT rows with MAIL_ID
// "QX") for note `eab`.
bool HeeftEigenEKT(const QSqlDatabase &db, int eab);

// Deleting a note from the main window's list, in one transaction: with
// `ektVerwijderen` its own clock transactions (MAIL_ID 'QX') go too (their
// pictures and sort codes found by the transaction rows' keys); received
// transactions linked to it are always released for another note; order lines
// pointing at it are freed; then the note goes with every row of VerwijderEAB.
void VerwijderEABMetKoppelingen(const QSqlDatabase &db, int eab, bool ektVerwijderen);

// The clean-up after the editor stopped on an error: notes without lots
// (never deletion notes, which have none), and lots without note together
// with their own rows. Returns how many of each went.
struct Opruiming {
    int eabs = 0;
    int partijen = 0;
};
Opruiming WezenOpruimen(const QSqlDatabase &db);

} // namespace deliverynotes
