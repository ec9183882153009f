#pragma once
// The rules behind the main window, without widgets: which delivery-note pages
// and panels the settings switch on, which transport choices an auction's
// setting letter offers, the defaults of the list filters, the mail timer's
// interval, how a command-line argument is handled, and the count of printed
// but unsent notes that closing warns about.
#include "core/helpers/utype.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace core {

class TDM;

// The delivery-note pages, in the order of the page control.
enum class EABPagina { FH_Klok, FH_Connect, VBA_Klok, VBA_MVA, VBA_Monsterveilen, Plantion, VVM, Ai2 };
inline constexpr int AantalEABPaginas = 8;

// The auction a delivery-note page belongs to; Onbepaald for VVM and any
// index outside the pages.
TVeiling VeilingVanTabblad(int pagina);

// The settings columns that switch note panels on ('J'), in the order they
// are read.
const QStringList &EABSchakelaarKolommen();
// The columns whose value is 'J' (upper case only).
using EABSchakelaars = QSet<QString>;
// A page shows (tab and sheet) when any of its panels is switched on; VVM never.
bool EABPaginaZichtbaar(int pagina, const EABSchakelaars &aan);

// What an auction's transport setting letter (DC, VBA_DC, PLA_DC, AI2_DC)
// offers: the visible radio buttons, the one checked for the user, and how
// many choices that makes (fewer than two hides the group box).
struct TransportKeuzes {
    enum class Voorkeuze { Geen, DeenseContainer, Stapelwagen };
    bool deenseContainer = false;
    bool stapelwagen = false;
    bool geen = false;
    Voorkeuze voorkeuze = Voorkeuze::Geen;
    // Checked even when another choice is (a single choice); otherwise only
    // when neither it nor "Geen" is checked.
    bool voorkeuzeAltijd = false;
    int aantal = 0;
    friend bool operator==(const TransportKeuzes &, const TransportKeuzes &) = default;
};
TransportKeuzes TransportKeuzesVoorInstelling(const QString &instelling);

// The list filters after restoring a saved index (-1 when none was saved).
int EABSoortFilterNaHerstel(int index);
int EABPeriodeFilterNaHerstel(int index);

// The mail timer's interval in ms from ALGINST.INTERVAL1 (minutes); 0 = off.
int MailTimerInterval(const QVariant &interval1);

// The auction code under which "Paspoort" looks up the page's grower: the
// code the grower rows of that auction are stored with ("01" Aalsmeer, "03"
// FloraHolland, "25" Ai2), "06" for any other page.
QString PaspoortNAWVeilingcode(TVeiling veiling);

// What the program does with one command-line argument.
enum class ParameterActie { Overslaan, ScriptUitvoeren, BerichtInlezen };
// Not an existing file: skipped; ".qxs" (exact case): a script; else a message file.
ParameterActie ActieVoorParameter(const QString &argument);

// Notes created today that were printed (AFGEDRUKT filled) but not sent.
int AantalAfgedruktNietVerzonden(TDM &dm);

} // namespace core
