/*
 * Divides the lots of a note over letters, using only the marks and the auction's rules.
 * BriefRegelsVan supplies those rules, BrievenIndelen walks the lots once with them, and
 * AantalBrieven counts the letters from that result.
 */
#include "deliverynotes/printing/partijbrieven.h"

namespace deliverynotes {

using core::TVeiling;

BriefRegels BriefRegelsVan(TVeiling veiling, bool grotePartij)
{
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return {4, QLatin1Char('D'), false};
    case TVeiling::FloraHolland:
        return {5, QLatin1Char('E'), false};
    case TVeiling::Plantion:
        // A large lot does not let the follow letters run on, so each of its letters starts at A
        // again.
        return {6, QLatin1Char('X'), !grotePartij};
    case TVeiling::Ai2:
        return {6, QLatin1Char('F'), false};
    case TVeiling::Onbepaald:
        break;
    }
    return {};
}

QChar VolgendeVolgletter(QChar letter)
{
    if (letter < QLatin1Char('A') || letter >= QLatin1Char('X'))
        return QLatin1Char('A');
    return QChar(letter.unicode() + 1);
}

std::vector<PartijBrief> BrievenIndelen(const std::vector<bool> &nieuweBrief, const BriefRegels &regels)
{
    std::vector<PartijBrief> indeling;
    indeling.reserve(nieuweBrief.size());
    int code = 0;
    int positie = 0;
    QChar letter;
    for (std::size_t i = 0; i < nieuweBrief.size(); ++i) {
        bool start = false;
        if (i == 0) {
            letter = QLatin1Char('A');
            positie = 1;
        } else {
            // The place on the letter is counted apart from the follow letter, because at Plantion
            // a second letter may start at G. A maximum of 0 never makes a letter full.
            const bool vol = regels.maxPartijen > 0 && positie >= regels.maxPartijen;
            start = nieuweBrief[i] || vol;
            if (!start) {
                ++positie;
                // An early mark can put X in the middle of a letter; the code then changes without
                // a new letter starting.
                if (regels.volgletterDoorlopen && letter == QLatin1Char('X')) {
                    ++code;
                    letter = QLatin1Char('A');
                } else {
                    letter = VolgendeVolgletter(letter);
                }
            } else {
                positie = 1;
                // With 25 unmarked Plantion lots, letters of six run A-F, G-L, M-R and S-X under
                // code 0; lot 25 gets code 1 and A.
                if (regels.volgletterDoorlopen && letter != QLatin1Char('X')) {
                    letter = VolgendeVolgletter(letter);
                } else {
                    ++code;
                    letter = QLatin1Char('A');
                }
            }
        }
        indeling.push_back({code, letter, start});
    }
    return indeling;
}

int AantalBrieven(const std::vector<PartijBrief> &indeling)
{
    // The first lot never carries the start flag, so its letter is counted here.
    int aantal = indeling.empty() ? 0 : 1;
    for (std::size_t i = 1; i < indeling.size(); ++i)
        aantal += indeling[i].nieuweBrief ? 1 : 0;
    return aantal;
}

} // namespace deliverynotes
