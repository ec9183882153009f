#pragma once
// The lots of one note prepared in list order, as the roads from order lines
// and from clock transactions walk them before anything is written. A lot
// whose product kind only the grower can tell stops the preparation with
// that question; the window asks it, hands the answer back, and the
// preparation goes on with the next lot.
#include "core/helpers/utype.h"
#include "deliverynotes/notes/notaopbouw.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace deliverynotes {

// `Partij` is a TVoorbereidePartij with what its road writes.
template <class Partij>
class NotaVoorbereiding {
public:
    // Prepares lot `i` for the note as `stand` describes it, telling through
    // `dlg` what there is to tell; `nieuweBrief` when the lot starts a new
    // letter. A lot that is skipped comes back as the stop with its reason.
    using Stap = std::function<std::variant<Partij, platform::ActieGestopt>(platform::Dialogs &dlg, std::size_t i, TNotaStand &stand,
                                                                            bool nieuweBrief)>;

    NotaVoorbereiding(core::TVeiling veiling, std::size_t aantal, Stap stap)
        : m_veiling(veiling)
        , m_aantal(aantal)
        , m_stap(std::move(stap))
    {
    }

    // Prepares the lots not prepared yet; a skipped lot is told and left
    // out. Returns the question (SnijbloemVraag, Ja/Nee) of a lot whose
    // product kind only the grower can tell, to be answered through
    // Beantwoorden; nothing once every lot is prepared.
    std::optional<QString> Voorbereiden(platform::Dialogs &dlg)
    {
        while (!open() && m_volgende < m_aantal) {
            const std::size_t i = m_volgende++;
            const bool nieuweBrief = StartNieuweBrief(int(i) + 1, m_veiling);
            if (nieuweBrief)
                ++m_brieven;
            auto voorbereid = m_stap(dlg, i, m_stand, nieuweBrief);
            if (const auto *overgeslagen = std::get_if<platform::ActieGestopt>(&voorbereid)) {
                platform::toon(*overgeslagen, dlg);
                continue;
            }
            m_partijen.push_back(std::get<Partij>(std::move(voorbereid)));
            if (!open())
                m_stand.partijVoorbereid(m_partijen.back());
        }
        if (open())
            return SnijbloemVraag(*m_partijen.back().vraagProduct);
        return std::nullopt;
    }

    // The grower's answer to the question Voorbereiden returned.
    void Beantwoorden(platform::Dialogs &dlg, platform::Answer antwoord)
    {
        if (!open())
            return;
        Partij &partij = m_partijen.back();
        partij.SoortBeantwoorden(dlg, antwoord);
        m_stand.partijVoorbereid(partij);
    }

    // Once Voorbereiden returned nothing: the lots to write, in list order,
    // and the letters they fill.
    const std::vector<Partij> &partijen() const { return m_partijen; }
    int brieven() const { return m_brieven; }

private:
    bool open() const { return !m_partijen.empty() && m_partijen.back().vraagProduct.has_value(); }

    core::TVeiling m_veiling;
    std::size_t m_aantal;
    Stap m_stap;
    TNotaStand m_stand;
    std::vector<Partij> m_partijen;
    std::size_t m_volgende = 0;
    int m_brieven = 1;
};

} // namespace deliverynotes
