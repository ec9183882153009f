#pragma once
// The service window in which the grower watches a call to the image bank:
// the photo book's picture beside the bank's, and the exchange's texts. The
// logic names the calls the grower is to see; the image bank's window
// library supplies the window (forms/service/frmbvwsfhic.h). A call made without one
// runs unseen.
#include <functional>
#include <memory>

namespace imagebank {

class BeeldbankClient;
class TWebservice_Response;

enum class Zichtbaar {
    TijdensOproep, // the window closes when the call has ended
    BlijftOpen,    // the window stays for the grower, disposed of when closed
    BlijftBovenop, // as BlijftOpen, brought to the front
};

class Dienstvenster {
public:
    using Oproep = std::function<std::unique_ptr<TWebservice_Response>(BeeldbankClient &client)>;
    virtual ~Dienstvenster() = default;
    // Runs `oproep` with the client of `account` shown in the window; an
    // unknown account is told and aborts the action silently.
    virtual std::unique_ptr<TWebservice_Response> toon(int account, Zichtbaar zichtbaar, const Oproep &oproep) = 0;
};

} // namespace imagebank
