#pragma once
// The editor's print options (menu "instellingen") without the window: what
// the A4 switches store in the settings row, which options a note starts
// with, and how the current letter code may be changed in A4 mode.
#include "core/helpers/utype.h"

#include <QString>

namespace core {
class TDM;
}

namespace deliverynotes {

class Aanvoerbrief;
class NotaKarren;

// The settings column that holds the auction's A4 choice ("VBA_A4", "FH_A4",
// "PLANTION_A4"); empty for Ai2, which always prints A4, and an undetermined auction.
QString A4Kolom(core::TVeiling veiling);
// The A4 choice after "A4 printen" was chosen while `a4Aan`: off, or on,
// blank paper for Aalsmeer when "Blanco A4-papier  (Aalsmeer)" is checked.
QString A4NaA4Printen(core::TVeiling veiling, bool a4Aan, bool blanco);
// The A4 choice after "Blanco A4-papier  (Aalsmeer)" was chosen while `blanco`.
QString A4NaBlanco(bool blanco, bool a4Aan);
// Stores `waarde` as the A4 choice of the note's auction and reads the note's
// A4 mode again; an auction without such a choice stops the action with its message.
void A4KeuzeBewaren(core::TDM &dm, Aanvoerbrief &brief, const QString &waarde);
// "A4 printen" or "Blanco A4-papier  (Aalsmeer)" chosen: the choice stored
// (A4KeuzeBewaren) and the letter codes drawn again for the other paper: the
// code the editor shows is the one the print puts on paper and in the message.
void A4KeuzeToepassen(core::TDM &dm, Aanvoerbrief &brief, NotaKarren &karren, const QString &waarde);

// "NAW afdrukken" when a note opens: ALGINST.NAW_PRNT3 for Aalsmeer, NAW_PRINTE elsewhere.
bool NAWAfdrukkenVanInstelling(core::TDM &dm, core::TVeiling veiling);
// "A4 Kopie" when a note opens or changes site: the settings give at least one copy.
bool A4KopieVanInstelling(core::TDM &dm, core::TVestiging vestiging, bool klok);

// "Bloemistenklok" is offered on a clock note at Naaldwijk; its state is kept
// for clock notes outside Aalsmeer.
bool BloemistenklokZichtbaar(bool klok, core::TVestiging vestiging);
bool BloemistenklokBewaard(bool klok, core::TVeiling veiling);

// The current letter code field: in A4 mode typing only at Aalsmeer and the
// up-down button only at Aalsmeer and Plantion; without A4 both.
struct BriefcodeBediening {
    bool typen = true;
    bool pijlen = true;
    friend bool operator==(const BriefcodeBediening &, const BriefcodeBediening &) = default;
};
BriefcodeBediening BriefcodeBedieningVan(bool a4, core::TVeiling veiling);

} // namespace deliverynotes
