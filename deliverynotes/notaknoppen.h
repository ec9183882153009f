#pragma once
// What a note button of the main window's delivery-note page makes: the
// button's Tag fixes the kind, message type and flags of the new note and
// its auction. Until the page reads its own choices (site, grower number,
// transport), the auction's first site, the grower's first number at that
// auction and stacking trolleys are taken, and the options of the Connect
// pages stay at their first choice.
#include "deliverynotes/nieuweeab.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace deliverynotes {

// The button with `tag` on the page named `pagina`; nullopt for a Tag no
// button carries. Site, grower number and transport are filled in as
// described above: `kwekernummers` gives the own grower numbers at an auction.
std::optional<NieuweEABKeuze> KeuzeVanNotaknop(int tag, const QString &pagina,
                                               const std::function<QStringList(core::TVeiling)> &kwekernummers);

} // namespace deliverynotes
