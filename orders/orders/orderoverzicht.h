#pragma once
// What the main window's Orders page does with the lines of its overview,
// without the page: answering one line, the order's status after the
// response window, the reply addresses, which lines may go onto a delivery
// note, and the colours of a line in the grid. The orders are read and
// written in the database of the `dm` each call is given.
#include "deliverynotes/notes/eabuitorders.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_OrderRespons;

// The response codes a grower gives a line.
inline constexpr int RespAkkoord = 5;
inline constexpr int RespAnnuleren = 7;

inline const QString RegelElderBeantwoordMelding =
    QStringLiteral("Deze regel is intussen op een andere werkplek beantwoord. Uw antwoord is niet opgeslagen; de lijst is opnieuw ingelezen.");

// "Akkoord" (RespAkkoord) or "Annuleren" (RespAnnuleren) on line `item` of
// `order`, whose RESP_STATUS the grower saw as `gelezen`: the text that
// refuses it (sent, already agreed, on a delivery note, answered on another
// workstation since: RegelElderBeantwoordMelding), or empty after the line
// got `status`.
QString RegelBeantwoorden(core::TDM &dm, int order, int item, int status, const QVariant &gelezen);

// After the response window: STATUS 1 when every line of the order is
// answered, else 0, as the lines are stored when it runs (one statement).
// A failure throws with the database's reason.
void OrderStatusBijwerken(core::TDM &dm, int order);

// "Antwoordadres wijzigen...": every order of `orders` gets `adres` as its
// reply address, all in one transaction.
void AntwoordadresZetten(core::TDM &dm, const QList<int> &orders, const QString &adres);
// "Herbepaal Responseadres op basis van Deelnemerslijst": every order of
// `orders` gets the EDI address the participant list of `vbn` has for its
// sender, all in one transaction.
void ResponseadressenHerbepalen(core::TDM &dm, masterdata::TDM_VBN &vbn, const QList<int> &orders);

// A line may go onto a delivery note when it is agreed (5 or 24), when it is
// -1, or when open lines are allowed (the menu's check item).
bool MagNaarEAB(const QVariant &respStatus, bool openToegestaan);

// One line of the overview as the page's "EAB" sees it.
struct OverzichtRegel {
    int order = 0;
    int item = 0;
    QVariant respStatus;
    bool gekoppeld = false; // already on a delivery note
    QString bestelling;
    QString productcode;
    QString omschrijving;
    int transport = 0;
};

// The question the page asks (Ja/Nee) before one line (`meerdere` false)
// that is on a note already goes onto a new note again; nothing otherwise.
std::optional<QString> NogmaalsNaarEABVraag(const std::vector<OverzichtRegel> &regels, bool meerdere);

// The lines that go onto the new note, once the page had "Ja" to
// NogmaalsNaarEABVraag where it asked, with the page's messages (told
// through `dlg`); of several lines the linked and unqualified ones are
// skipped, with one message when any was.
std::vector<deliverynotes::TGekozenOrderregel> GekozenRegelsVoorEAB(platform::Dialogs &dlg, const std::vector<OverzichtRegel> &regels,
                                                                    bool meerdere, bool openToegestaan);

// The colours of a grid row.
struct OrderRijKleuren {
    std::optional<QColor> rij;       // background of the row
    std::optional<QColor> respons;   // the response column
};
OrderRijKleuren OrderRijKleur(bool aanbodsbank, bool opEAB, int statusnummer, bool teLaat, const QVariant &responsStatus);
// An empty feature value takes the colour of its feature type (1 red, 2 blue, 3 green).
std::optional<QColor> KenmerkTypeKleur(int type);

// The legend colours.
QColor KleurVerzonden();
QColor KleurTeLaat();
QColor KleurKlaarVoorVerzenden();
QColor KleurLABZonderEAB();
QColor KleurLABMetEAB();

} // namespace orders
