#pragma once
// The image bank's windows as the rest of the program opens them, installed
// in the shell (core::Shell::beeldbankvensters()).
#include "core/shell/beeldbankvensters.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace core {
class TDM;
}
namespace deliverynotes {
class TDM_EAB;
}
namespace masterdata {
class TDM_VBN;
}

namespace imagebank {

class Vensters final : public QObject, public core::Beeldbankvensters {
public:
    // The lots and pictures are those of the current note of `eab`.
    Vensters(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::TDM_EAB &eab, QObject *parent = nullptr)
        : QObject(parent)
        , m_dm(dm)
        , m_vbn(vbn)
        , m_eab(eab)
    {
    }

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

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    deliverynotes::TDM_EAB &m_eab;
};

} // namespace imagebank
