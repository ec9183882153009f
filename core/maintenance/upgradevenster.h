#pragma once
// The upgrade window as the data module needs it while it opens the
// database. The window lives with the other windows (core_gui), above the
// module; whoever opens the database hands it in.
namespace core {

class Upgradevenster {
public:
    virtual ~Upgradevenster() = default;
    // Runs the upgrade scripts after build `databaseBuild` up to
    // `programmaBuild` while it shows them, and returns when they have
    // ended, whatever their outcome: the module reads the version again.
    virtual void Upgraden(int databaseBuild, int programmaBuild) = 0;
};

} // namespace core
