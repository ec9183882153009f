#pragma once
// The schema version of the main database: the gate at start that brings an
// older database up to the program's build, the manual version update, the
// desktop launcher a marker file asks for, and the data conversions a
// successful upgrade makes due.
#include <QDate>

#include <optional>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;
class Upgradevenster;

// What the schema upgrade's conversions need from the code-list side, which
// lives above this module and hands them in when it runs the conversions.
class CodelijstConversies {
public:
    virtual ~CodelijstConversies() = default;
    // Converts the old sort-code columns; with `bestaandeVervangen` they
    // replace the stored sort codes at their positions, else those stay.
    virtual void SorteerkodenOmzetten(bool bestaandeVervangen) = 0;
    // Applies the code list to every product, without a question.
    virtual void AlleProduktenControlerenOpVBN(const QDate &datum) = 0;
    // Refreshes the code lists when the auction groups were missing at start.
    virtual void VBNDataVernieuwen() {}
};

class DatabaseVersie {
public:
    // `dm`: the module of the database; an upgrade closes its datasets and
    // its connection while the scripts run.
    explicit DatabaseVersie(TDM &dm);
    DatabaseVersie(const DatabaseVersie &) = delete;
    DatabaseVersie &operator=(const DatabaseVersie &) = delete;

    // The schema version gate at start: when the database's build is older
    // than `programmaBuild`, the upgrade window runs the scripts in between
    // (datasets and connection closed meanwhile); otherwise a desktop launcher
    // is made when the marker file "maakSnelkoppeling" asks for one.
    // The outcome of an upgrade is told through `dialogs`.
    void ControleerDatabaseVersie(platform::Dialogs &dialogs, int programmaBuild, Upgradevenster &upgradevenster);
    // The same with the database's build `versie` already read (as the
    // start-up checks read it, Get_DatabaseVersie's value).
    void ControleerDatabaseVersie(platform::Dialogs &dialogs, int programmaBuild, Upgradevenster &upgradevenster, int versie);
    // The build in ALGINST.VERSIENUMM; 0 when it cannot be read as a number.
    // Stops the action when the connection cannot be reopened.
    int Get_DatabaseVersie();
    // The same, but no build when the settings row cannot be read at all (the
    // engine's reason, or a missing row, in `reden`): a database that cannot
    // say its build is not taken for an old one.
    struct GelezenVersie {
        std::optional<int> build;
        QString reden;
    };
    GelezenVersie LeesDatabaseVersie();
    // Writes a build into VERSIENUMM: `getypt`, the number the user confirmed
    // or typed (one that is not numeric is told as such), or without it the
    // program's build (a failure told only as failed).
    void VersienummerBijwerken(platform::Dialogs &dialogs, const std::optional<QString> &getypt = std::nullopt);
    // The desktop launcher "TulvermarkPro.desktop" for the program.
    void MaakSnelkoppeling();

    // The data conversions an upgrade from `databaseBuild` to `programmaBuild`
    // needs, only after a successful upgrade: the sort codes below build 187,
    // the photo codes up to build 190.
    void ConversiesNaUpgrade(platform::Dialogs &dialogs, CodelijstConversies &conversies, int databaseBuild, int programmaBuild,
                             bool bijgewerkt);
    // Whether table PRODUKT still has the old sort-code columns SORTEERKD1-4
    // that the sort-code conversion reads.
    bool OudeSorteerkodekolommen();
    // The sort-code conversion of the code-list side, then the count of the
    // codes converted against those expected, told to the user. Without the
    // old columns there is nothing to convert: that is told, and the stored
    // sort codes stay as they are.
    void SorteerkodenOmzettenMetVerslag(platform::Dialogs &dialogs, CodelijstConversies &conversies, bool bestaandeVervangen = false);
    // Records the conversions a successful upgrade makes due. They run later
    // in this start (the gate runs before the code-list side exists and
    // before the product lists exist), and again at the next start of this
    // database when they were interrupted.
    void UpgradeConversiesOpenzetten(int databaseBuild, int programmaBuild);
    void UitgesteldeUpgradeConversiesUitvoeren(platform::Dialogs &dialogs, CodelijstConversies &conversies);

private:
    TDM &m_dm;
};

} // namespace core
