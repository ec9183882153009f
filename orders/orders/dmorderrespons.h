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
    // `bestand` (empty: DIR1 + "QX_RSP_<reference>.edi"). The response number
    // (above 0) when written; 0 when refused (the file exists, its folder
    // cannot be made, no line qualifies, a line lacks its delivery date; the
    // reason is in Melding()); -1 when composing, saving or storing failed
    // (told with its reason, also in Melding()). The file is Latin-1, as UNOA
    // declares.
    // No number is drawn when no file can come of it. The refusals, the
    // failures and the missing-party notes are told through `dlg`.
    int WriteOrderResponse(platform::Dialogs &dlg, int order, const QString &bestand = {});
    // Why the last WriteOrderResponse wrote nothing (empty after a write).
    QString Melding() const { return m_melding; }

    // Checks line `item` of `order` against its copy as received; a line
    // missing from either is also told through `dlg`.
    void ValidateOrderLine(platform::Dialogs &dlg, int order, int item, bool &ok, QString &melding);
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
    // the checks and the write tell on the way goes through `dlg`.
    enum class Verzendresultaat { NietsTeVersturen, Geweigerd, NietGeschreven, NietVerzonden, Verzonden };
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
    QString m_melding;
};

} // namespace orders
