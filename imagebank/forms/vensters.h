#pragma once
// The image bank's windows as the rest of the program opens them, installed
// in the shell (core::Shell::beeldbankvensters()).
#include "core/beeldbankvensters.h"

#include <QStringList>

#include <functional>

namespace imagebank {

class Vensters : public core::Beeldbankvensters {
public:
    bool KiesBeeld(QWidget *eigenaar, int account) override;
    void ToonVoorbeeld(const QString &bestand, QWidget *terug) override;
    void SluitVoorbeeld() override;
    void BeeldenPerPartij(QWidget *eigenaar, int partij, int account) override;
    void NieuweBeeldenBijPartij(QWidget *eigenaar, int partij) override;
    std::optional<int> BeeldStatus(const QString &beeldId, int account) override;
    void BeeldbankAccounts(QWidget *eigenaar) override;
    bool CheckBeeldID(QWidget *eigenaar) override;
    void UploadNieuw(QWidget *eigenaar) override;

    // The file choice of new pictures; tests put their own in its place.
    std::function<QStringList(QWidget *ouder, const QString &map)> kiesBestanden;
};

} // namespace imagebank
