#pragma once
// TDM_OrderRespons: writes the order response of an order, checks a line
// against its copy as received before it may be sent, tells whether every
// line of an order is answered, and sends the response by mail.
//
// Unlike the window's datasets the writer reads the lines it writes by its
// own queries, each line with its own details, so the file never depends on
// where a grid stood. The file and the lines' RESPONSE_BESTAND and
// RESPONSENUMMER are written together: either both or neither.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace core {
struct MailInstellingen;
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_ORDERS;

class TDM_OrderRespons : public QObject {
    Q_OBJECT
public:
    // Reads the settings and the lines on the connection of `dm`, the
    // documents' code list from `vbn`, and marks the sent lines through the
    // order module `orders`.
    TDM_OrderRespons(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_ORDERS &orders, QObject *parent = nullptr);
    ~TDM_OrderRespons() override;

    // Writes one ORDRSP of every answered, unsent line of `order` into
    // `bestand` (empty: DIR1 + "QX_RSP_<reference>.edi") and gives its
    // response number. A refusal (the file exists, its folder cannot be
    // made, no line qualifies, a line lacks its delivery date) and a failure
    // to compose, save or store end the action with platform::ActieGestopt
    // saying why; no number is drawn when no file can come of it, and a
    // failure leaves neither file nor line updates. The file is Latin-1, as
    // UNOA declares. The missing-party notes are told through `dlg`.
    int WriteOrderResponse(platform::Dialogs &dlg, int order, const QString &bestand = {});

    // Checks line `item` of `order` against its copy as received: why the
    // line may not be answered, empty when it may (a line missing from
    // either says so, and what the grower can do).
    QString ValidateOrderLine(int order, int item);
    // True when no line of `order` has RESP_STATUS NULL or 0.
    bool AllOrderLinesAnswered(int order);
    // The lines of `order` that its next response file holds: confirmed and
    // not yet sent, in line order.
    QList<int> RegelsVoorRespons(int order);
    // The next number of P_RESPONSENUMMER.
    int NextResponseNumber();

    // "Verzenden" of the order-response window without its dialogs: checks
    // every line that goes into the file, writes the response, settles file
    // and address and mails it with the subject "ORDRSP;QUB"; only the lines
    // of that file are marked sent. The outcome and the text to show; what
    // the checks tell on the way goes through `dlg`. A response that cannot
    // be written or may not go ends the action with platform::ActieGestopt
    // (see WriteOrderResponse and TDM_ORDERS::CheckResponseBestand).
    enum class Verzendresultaat { NietsTeVersturen, Geweigerd, NietVerzonden, Verzonden };
    struct Verzending {
        Verzendresultaat resultaat = Verzendresultaat::NietsTeVersturen;
        QString melding;
        int responsnummer = 0;
    };
    Verzending Verzenden(platform::Dialogs &dlg, int order, const core::MailInstellingen &mail);

    // The clock of the interchange dates; tests set it.
    std::function<QDateTime()> klok = [] { return QDateTime::currentDateTime(); };

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_ORDERS &m_orders;
};

} // namespace orders
