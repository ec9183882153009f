#pragma once
// What the acknowledgement window shows of its own: the list of all received
// acknowledgements (newest first) and the status display of an
// acknowledgement by its highest error type. The open acknowledgement with
// its error lines is the delivery-note module's (deliverynotes::EABAperaks).
// Read-only; the list's rows come from APERAK.
#include "platform/dataset/dataset.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class DatasetModel;
}

namespace messaging {

// The status display of an acknowledgement, by its highest error type.
struct AperakStatusTekst {
    enum class Icoon { Geen, OK, Waarschuwing, Fout };
    Icoon icoon = Icoon::Geen;
    QString regel1;
    QString regel2; // empty: hidden
};
// nullopt for a type that has no display.
std::optional<AperakStatusTekst> StatusTekst(std::optional<int> fouttype);

// "Ontvangstbevestiging" for 962, "Foutbericht" for 963, else the code.
QString BerichttypeTekst(const QString &berichttype);

class AperakLijst : public QObject {
    Q_OBJECT
public:
    // The list reads on connection `verbinding` (the central module's).
    explicit AperakLijst(const QString &verbinding, QObject *parent = nullptr);

    // The list of all acknowledgements, newest first; with `alleenFouten`
    // only error messages (no receipt confirmations).
    void OpenLijst();
    void FilterLijst(bool alleenFouten);
    bool LijstOpen() const { return cdsAperaklijst->active(); }
    // NUMMER of the list's current row; nullopt when the list is closed or empty.
    std::optional<int> HuidigNummer() const;
    // Goes to the row of mail `mailId`, else to the first row; false when no row has it.
    bool NaarMail(const QString &mailId);
    // Goes to the row of acknowledgement `nummer`; false when no row has it.
    bool NaarNummer(int nummer);
    void NaarEerste() { cdsAperaklijst->first(); }
    // The list's grid model; `gewijzigd` runs, while `ontvanger` lives,
    // whenever another row becomes the current one.
    platform::DatasetModel *Model(QObject *ouder);
    void VolgHuidige(QObject *ontvanger, std::function<void()> gewijzigd);

private:
    platform::Dataset *cdsAperaklijst;
};

} // namespace messaging
