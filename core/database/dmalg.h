#pragma once
// TDMAlg, the settings module: the settings forms' data source on the one
// settings row, the running program's version numbers (the version text and
// the program identifier of outgoing interchange headers), the grower's own
// grower numbers per auction, and the grower record look-up.
#include "core/maintenance/updatecheck.h"
#include "core/maintenance/updatevenster.h"
#include "core/helpers/utype.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Dataset;
class Dialogs;
}

namespace core {

class TDM;

struct EigenKwekernummer {
    QString kwekernummer;
    TVeiling veiling = TVeiling::Onbepaald;
    friend bool operator==(const EigenKwekernummer &, const EigenKwekernummer &) = default;
};

class TDMAlg {
public:
    explicit TDMAlg(TDM &dm);
    TDMAlg(const TDMAlg &) = delete;
    TDMAlg &operator=(const TDMAlg &) = delete;

    // Reads the version, checks for a newer one (announced in `venster`, a
    // missing connection told through `dialogs`), makes the program folder
    // the current directory and opens (or refreshes) the grower rows and the
    // grower's own numbers.
    void DataModuleCreate(Updatevenster &venster, platform::Dialogs &dialogs);

    // "5.2.0.191". The running program's, so no instance is needed.
    static QString Get_Versie();
    // "QXP" + the build number: QXP191.
    static QString Get_ProgrammaID();
    // NUMMER of the first grower row with this grower number (as text) and the
    // auction's NAW code; 0 when there is none. The grower rows' cursor stays
    // on the row found (or at their end).
    int ZoekNAWNummer(const QString &kwekernummer, TVeiling veiling);

    // The distinct grower numbers of the grower rows with their auctions, in
    // the rows' order; at creation, and again by whoever changes the grower
    // rows. A failing read throws with the database's reason.
    void VulEigenKwekernummers();

    // Asks the maker's server whether a newer version exists (CHECK_VERSIE
    // chooses the server, or none) and announces one in `venster`; a missing
    // connection is told through `dialogs`, other errors reach the caller.
    void UpdateCheck(Updatevenster &venster, platform::Dialogs &dialogs);
    // What the last update check read: LaatsteVersie, LaatsteVersieDatum.
    UpdateResultaat Update;

    // The settings row (TDM::cdsAlginst), which the settings forms bind to.
    platform::Dataset *DSALgInst;
    QList<EigenKwekernummer> EigenKwekernummers;

private:
    TDM &m_dm;
};

} // namespace core
