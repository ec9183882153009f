/*
 * Makes delivery notes from order lines in two separate stages: preparing, which reads, checks and
 * asks, and writing, which runs in one transaction. NotaUitOrdersVoorbereiden sets up the first
 * stage for a whole list of lines, and NotaUitOrdersSchrijven hands its result to
 * SchrijfVoorbereideNota for the second. BestellingVoorNotaVoorbereiden prepares a single line for
 * an existing note and leaves the writing to its caller. Keeping that order means no question is
 * open while rows are locked.
 */
#include "deliverynotes/notes/eabuitorders.h"

#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/abort.h"
#include "platform/actions/uitgesteldemeldingen.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"

namespace deliverynotes {

int SchrijfVoorbereideNota(platform::Dialogs &dlg, TDM_EAB &module, const int brieven, const std::size_t aantal,
                           const std::function<int(std::size_t i, int nota)> &partij,
                           const std::function<void(platform::UitgesteldeMeldingen &meldingen, int nota)> &karren)
{
    if (aantal == 0)
        return 0;
    // Declared outside the transaction so that what karren collects is still there to be told
    // after it.
    platform::UitgesteldeMeldingen meldingen(dlg);
    const int gemaakt = NotaInEenTransactie(module.sqlConn(), [&] {
        // The first lot is written with nota 0 and so creates the note; its returned number goes
        // to the second lot and onwards, which puts all lots on one note.
        int nota = 0;
        for (std::size_t i = 0; i < aantal; ++i)
            nota = partij(i, nota);
        // Counted from the rows just written, so the lots must be in place before this runs.
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set AANTAL_PARTIJEN = (select count(*) from EAB_PARTIJEN where EAB = ?) where NUMMER = ?"),
                          {nota, nota});
        // The note has to be the current one before its trolleys and letters are written.
        module.OpenEAB(nota);
        karren(meldingen, nota);
        platform::voerUit(module.sqlConn(), QStringLiteral("update EAB set BRIEVEN_OP_KAR = ? where NUMMER = ?"), {brieven, nota});
        return nota;
    });
    // An exception from the transaction skips both the messages and the reopening. The note is
    // opened again because BRIEVEN_OP_KAR was written after the first opening.
    meldingen.vertel();
    module.OpenEAB(gemaakt);
    return gemaakt;
}

NotaVoorbereiding<TBestellingPartij> NotaUitOrdersVoorbereiden(TDM_EAB &module, const std::vector<TOrderregel> &regels,
                                                               const TEABUitOrdersKeuze &keuze, bool openToestaan)
{
    // The step holds copies of the lines and the choice, so only module has to outlive the
    // returned preparation.
    const auto stap = [&module, regels, keuze, openToestaan](platform::Dialogs &dlg, std::size_t i, TNotaStand &stand, bool nieuweBrief) {
        const TOrderregel &regel = regels[i];
        auto voorbereid = module.bestellingen().BestellingVoorbereiden(dlg, stand, regel.order, regel.item, keuze.veiling, keuze.vestiging,
                                                                       keuze.aanvoerType, keuze.berichtType, regel.transport, nieuweBrief,
                                                                       openToestaan);
        // Only an agreed line is added to the stand; the next line is then checked against a note
        // that already contains it, while a skipped line leaves no trace.
        if (std::holds_alternative<TBestellingPartij>(voorbereid))
            stand.bestellingen.append(qMakePair(regel.order, regel.item));
        return voorbereid;
    };
    return NotaVoorbereiding<TBestellingPartij>(keuze.veiling, regels.size(), stap);
}

int NotaUitOrdersSchrijven(platform::Dialogs &dlg, TDM_EAB &module, const NotaVoorbereiding<TBestellingPartij> &voorbereid, bool a4)
{
    // Every line was read, checked and asked about first; only now is the
    // note written, as a whole. No question waits while the transaction
    // holds the note's rows or the lines, and what writing finds (the
    // trolleys' warnings) is told once it has ended.
    const std::vector<TBestellingPartij> &partijen = voorbereid.partijen();
    const int brieven = voorbereid.brieven();
    return SchrijfVoorbereideNota(
        dlg, module, brieven, partijen.size(),
        [&](std::size_t i, int nota) { return module.bestellingen().BestellingSchrijven(partijen[i], nota); },
        [&](platform::UitgesteldeMeldingen &meldingen, int nota) { module.bestellingen().KarrenEnBrievenSchrijven(meldingen, nota, brieven, a4); });
}

TBestellingPartij BestellingVoorNotaVoorbereiden(platform::Dialogs &dlg, TDM_EAB &module, int eab, int order, int item)
{
    // The auction, site and types below are asked of the current note, so the right one must be
    // open first.
    if (module.HuidigeEAB() != eab)
        module.OpenEAB(eab);
    EABSoorten &soort = module.soorten();
    auto voorbereid = module.bestellingen().BestellingVoorbereiden(dlg, NotaStandLezen(module.sqlConn(), eab), order, item, soort.GetVeiling(),
                                                                  soort.GetEindvestiging(), soort.GetAanvoerType(), soort.GetBerichtType(),
                                                                  soort.GetTransportmiddel(), false, false);
    // With a single line there is no next one to go on with, so a skipped line becomes an
    // exception that ends the action.
    if (const auto *overgeslagen = std::get_if<platform::ActieGestopt>(&voorbereid))
        throw *overgeslagen;
    return std::get<TBestellingPartij>(std::move(voorbereid));
}

} // namespace deliverynotes
