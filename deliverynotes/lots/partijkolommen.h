#pragma once
// The columns of the lot grid: number, heading, the lot field behind it and
// how it is typed, and which columns a note shows. Numbers are the grid's
// own column numbers (1 is the product code), kept so that the rules and the
// saved layouts can name them.
#include "core/helpers/utype.h"

#include <QList>
#include <QString>

namespace deliverynotes {

enum class KolomSoort {
    Tekst,       // typed as is
    Getal,       // a whole number
    Centen,      // a euro amount typed and shown in cents
    AlleenLezen, // shown, never typed
    Productcode, // the grower's product code; the lot stores the product's number
    PartijTekst,       // a text the editor builds for the lot (not a lot field), shown only
    PartijTekstInvoer, // a text the editor builds for the lot; typing in it is an action
};

struct PartijKolom {
    int nummer;
    QString kop;
    QString veld; // the lot's NUMMER for a text the editor builds
    KolomSoort soort;
    int lengte = 0; // characters a cell takes; 0: the field's own
};

// Every column that shows a lot field, in grid order.
const QList<PartijKolom> &PartijKolommen();
const PartijKolom *PartijKolomNummer(int nummer);

// What decides which columns a note shows.
struct NotaKolomKeuze {
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    bool klok = false;
    bool bemiddeld = false;      // a mediated sale (Connect)
    bool orderPartijen = false;  // lots taken from buyers' orders
    bool vandaagVoorMorgen = false;
    bool grotePartij = false;
};

bool KolomZichtbaar(int nummer, const NotaKolomKeuze &nota);
// Column 4's heading depends on a large lot.
QString KolomKop(const PartijKolom &kolom, const NotaKolomKeuze &nota);

} // namespace deliverynotes
