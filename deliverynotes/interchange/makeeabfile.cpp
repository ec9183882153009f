// Making a delivery note's EAB interchange for the print road.
#include "deliverynotes/interchange/makeeabfile.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "edifact/edifacttekst.h"
#include "deliverynotes/interchange/eabinterchange.h"
#include "deliverynotes/interchange/eabnotitieladen.h"
#include "platform/actions/abort.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

// Logs the reason before raising the stop, so the log holds it whatever the caller does with the
// exception. Being [[noreturn]], it lets the checks below do without an else branch: past its
// check, `notitie` holds a value.
[[noreturn]] void stop(const QString &reden)
{
    Log::error(LogChannel::Edi, reden);
    platform::stopMetFout(reden);
}

} // namespace

EabBericht MakeEabFile(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int nummer, bool a4, int bestandsSoort, int beeldbankAccount)
{
    platform::LogScope scope(LogChannel::Edi, "MakeEabFile");
    // Checked before the database is read, so a wrong kind costs no query and draws no counter.
    if (bestandsSoort != BESTANDSSOORT_EAB)
        stop(QStringLiteral("error 23/6/15 : Ongeldig Bestandstype"));
    try {
        const std::optional<EabNotitie> notitie = LaadEabNotitie(dm, beeldbank, nummer, beeldbankAccount);
        if (!notitie)
            stop(QStringLiteral("EAB niet gemaakt: aanvoerbrief %1 niet gevonden.").arg(nummer));
        // The counter goes in as a callback holding `dm` by reference, so a number is drawn when
        // the composition asks for one and not beforehand.
        const EabResultaat resultaat = ComposeEabMessage(
            *notitie, {a4, QDateTime::currentDateTime(), core::TDMAlg::Get_ProgrammaID(), [&dm] { return dm.Get_VolgendeTeller(); }});
        if (!resultaat.gelukt())
            stop(resultaat.fout);
        Log::info(LogChannel::Edi, QStringLiteral("EAB %1 gemaakt (%2)").arg(nummer).arg(resultaat.documentId));
        // The auctions read the single-byte code page: the text holds what a
        // file of it holds.
        const QString tekst = QString::fromLatin1(edifact::Bestandsinhoud(edifact::RegelsMetCrLf(resultaat.segmenten)));
        return EabBericht{tekst, resultaat.documentId, resultaat.briefnummers, resultaat.meldingen};
    } catch (const platform::SqlFout &fout) {
        // Only SqlFout is turned into a stop here; an exception that is not a SqlFout reaches the
        // caller unchanged.
        stop(QStringLiteral("EAB niet gemaakt: ") + fout.reden());
    }
}

} // namespace deliverynotes
