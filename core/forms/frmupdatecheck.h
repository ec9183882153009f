#pragma once
// The window that tells the user a newer version of the program exists and
// names the date of the maker's mail with the instructions.
#include "core/maintenance/updatevenster.h"

#include <QDate>
#include <QDialog>

namespace core {

class TfrmUpdateCheck : public QDialog {
    Q_OBJECT
public:
    // The mail date shows as "d MMMM yyyy" in the program's language
    // (3 mei 2018).
    explicit TfrmUpdateCheck(const QDate &mailDatum, QWidget *parent = nullptr);
};

// The window as the update check opens it: modally, freed when it closes.
class UpdateInVenster final : public Updatevenster {
public:
    void ToonNieuweVersie(const QDate &mailDatum) override;
};

} // namespace core
