/*
 * Carries out the letter-code commands of the delivery-note editor: stepping or storing the
 * current code, assigning the codes again, and starting a new stack halfway the lots. The
 * Aanvoerbrief handles the lots first; NotaKarren then determines its own codes and is marked
 * changed. For a new stack, NieuweStapelVragenVoor checks the row and builds the questions, and
 * the answer comes back through NieuweStapelZetten with the same 1-based row.
 */
#include "deliverynotes/printing/briefcodebediening.h"

#include "core/auctions/briefnummers.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

core::Briefcode ActueleCodeStap(platform::Dialogs &dlg, const Aanvoerbrief &brief, const QString &huidig, bool op)
{
    // The connection is looked up by the module's connection name; false keeps Qt from opening it
    // here if it is closed.
    return core::Get_VolgendeBarcode(QSqlDatabase::database(brief.module().verbinding(), false), dlg, brief.Nummer(), brief.module().soorten().GetVeiling(), huidig, brief.A4(), op, 0);
}

void BriefcodesOpnieuw(Aanvoerbrief &brief, NotaKarren &karren, bool reset)
{
    // The lots come before the trolleys, whose codes follow those of the lots.
    brief.BarcodesBepalen(reset);
    karren.BarcodesBepalen();
    karren.MarkeerGewijzigd();
}

void ActueleCodeZetten(platform::Dialogs &dlg, Aanvoerbrief &brief, NotaKarren &karren, const QString &code)
{
    // The typed code must be stored before the codes are assigned again; false keeps the
    // new-letter marks.
    brief.module().barcodes().Set_BarcodeInDB(dlg, code.trimmed());
    BriefcodesOpnieuw(brief, karren, false);
}

NieuweStapelStart NieuweStapelVanaf(bool correctieMetHergebruik, int regels, int huidigeRegel)
{
    if (correctieMetHergebruik)
        return {0, QStringLiteral(" Functie niet beschikbaar bij Correcties met Barcode-hergebruik ...")};
    if (regels <= 1)
        return {0, QStringLiteral("Deze functie is alleen van toepassing bij meerdere partijregels, indien er halverwege een nieuwe "
                                  "stapel brieven wordt gebruikt. Er zijn nu nog niet meer dan 1 partijregels opgevoerd")};
    // With two rows only row 2 can start a stack, so the selection is ignored. With three rows and
    // row 1 selected the user must choose, because the first row cannot start a second stack.
    const int regel = regels == 2 ? 2 : huidigeRegel;
    if (regel <= 1)
        return {0, QStringLiteral("Selecteer eerst de partijregel vanaf welke de nieuwe briefcode van toepassing is.")};
    return {regel, {}};
}

NieuweStapelVragen NieuweStapelVragenVoor(const Aanvoerbrief &brief, int huidigeRegel)
{
    const AanvoerbriefOpties &opties = brief.Opties();
    const NieuweStapelStart start =
        NieuweStapelVanaf(opties.correctie && opties.hergebruikBarcodes, brief.module().cdsPartijen->viewRowCount(), huidigeRegel);
    if (start.regel == 0)
        platform::stopMetMelding(start.melding);
    return {start.regel,
            AfdrukVraag{QStringLiteral("Voer de briefcode in die geldt vanaf partijregel %1").arg(start.regel), Buttons::OkCancel,
                        DialogIcon::Information, Answer::Ok, Answer::Ok},
            Invoervraag{QStringLiteral("Invoer nieuwe Briefcode"), QStringLiteral("Briefcode vanaf regel %1").arg(start.regel), QString()}};
}

void NieuweStapelZetten(Aanvoerbrief &brief, NotaKarren &karren, int regel, const QString &invoer)
{
    const QString code = invoer.trimmed().toUpper();
    // Checked before anything is assigned, so a refused code leaves lots and trolleys as they
    // were.
    core::ControleerBriefcode(code, brief.module().soorten().GetVeiling());
    // NieuweStapel counts rows from 0: lot row 3 is passed as 2.
    brief.NieuweStapel(regel - 1, code);
    karren.BarcodesBepalen();
    karren.MarkeerGewijzigd();
}

} // namespace deliverynotes
