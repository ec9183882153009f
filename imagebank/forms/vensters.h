#pragma once
// The image bank's windows as the rest of the program opens them, installed
// in the shell (core::Shell::beeldbankvensters()).
#include "core/shell/beeldbankvensters.h"
#include "deliverynotes/modules.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace imagebank {

class Vensters final : public QObject, public core::Beeldbankvensters {
public:
    // The lots and pictures are those of the current note of the
    // delivery-note module of `modules`.
    explicit Vensters(const deliverynotes::Modules &modules, QObject *parent = nullptr)
        : QObject(parent)
        , m_modules(modules)
        , m_dm(modules.dm)
        , m_eab(modules.eab)
        , m_dialogs(modules.dialogs)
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
    const deliverynotes::Modules m_modules; // handed on to the windows it opens
    core::TDM &m_dm;
    deliverynotes::TDM_EAB &m_eab;
    platform::Dialogs &m_dialogs;
};

} // namespace imagebank
