// Making a delivery note's EAB interchange for the print road.
#include "deliverynotes/interchange/makeeabfile.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "edifact/edifacttekst.h"
#include "deliverynotes/interchange/eabinterchange.h"
#include "deliverynotes/interchange/eabnotitieladen.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

void toon(platform::Dialogs &dlg, const EabResultaat &resultaat)
{
    for (const QString &melding : resultaat.meldingen)
        dlg.warning(melding);
    if (!resultaat.gelukt()) {
        Log::error(LogChannel::Edi, resultaat.fout);
        dlg.error(resultaat.fout);
    }
}

} // namespace

std::optional<deliverynotes::EabBericht> MakeEabFile(platform::Dialogs &dlg, core::TDM &dm, int nummer, bool a4, int bestandsSoort, int beeldbankAccount)
{
    platform::LogScope scope(LogChannel::Edi, "MakeEabFile");
    if (bestandsSoort != BESTANDSSOORT_EAB) {
        dlg.error(QStringLiteral("error 23/6/15 : Ongeldig Bestandstype"));
        return std::nullopt;
    }
    try {
        const std::optional<EabNotitie> notitie = LaadEabNotitie(dm, nummer, beeldbankAccount);
        if (!notitie) {
            dlg.error(QStringLiteral("EAB niet gemaakt: aanvoerbrief %1 niet gevonden.").arg(nummer));
            return std::nullopt;
        }
        const EabResultaat resultaat = ComposeEabMessage(
            *notitie, {a4, QDateTime::currentDateTime(), core::TDMAlg::Get_ProgrammaID(), [&dm] { return dm.Get_VolgendeTeller(); }});
        toon(dlg, resultaat);
        if (!resultaat.gelukt())
            return std::nullopt;
        Log::info(LogChannel::Edi, QStringLiteral("EAB %1 gemaakt (%2)").arg(nummer).arg(resultaat.documentId));
        // The auctions read the single-byte code page: the text holds what a
        // file of it holds.
        const QString tekst = QString::fromLatin1(edifact::Bestandsinhoud(edifact::RegelsMetCrLf(resultaat.segmenten)));
        return deliverynotes::EabBericht{tekst, resultaat.documentId, resultaat.briefnummers};
    } catch (const platform::SqlFout &fout) {
        Log::error(LogChannel::Edi, fout.reden());
        dlg.error(QStringLiteral("EAB niet gemaakt: ") + fout.reden());
    }
    return std::nullopt;
}

} // namespace deliverynotes
