#pragma once
// What the acknowledgement window shows: the list of all received
// acknowledgements (newest first), one acknowledgement with its highest error
// type and its error lines, and the names of the codes in it. Read-only; the
// rows come from APERAK and APERAK_FOUTREGELS.
#include "platform/dataset/dataset.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace messaging {

// The acknowledgement that is open.
struct AperakKop {
    int nummer = 0;
    QString BERICHTTYPE_OMSCHRIJVING;
    QString bron_berichttype_omschrijving;
    QString BRON_DOCUMENTTYPE_OMSCHRIJVING;
    QDateTime BRON_DATUM;
    int FOUTTYPE = 0; // the highest error type of its lines, 0 without lines
};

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

class AperakGegevens : public QObject {
    Q_OBJECT
public:
    AperakGegevens(core::TDM &dm, masterdata::TDM_VBN &vbn, QObject *parent = nullptr);

    // Opens one acknowledgement with its error lines; false (and nothing
    // open) when there is none of that number.
    bool OpenAperak(int nummer);
    // The latest acknowledgement of a delivery note; false when it has none.
    bool OpenLaatsteAperakVanEAB(int eab);
    const std::optional<AperakKop> &Aperak() const { return m_aperak; }

    // The list of all acknowledgements, newest first; with `alleenFouten`
    // only error messages (no receipt confirmations).
    void OpenLijst();
    void FilterLijst(bool alleenFouten);
    bool LijstOpen() const { return cdsAperaklijst->active(); }

    platform::Dataset *cdsAperaklijst;
    platform::Dataset *cdsAperak_Foutregels;

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    std::optional<AperakKop> m_aperak;
};

} // namespace messaging
