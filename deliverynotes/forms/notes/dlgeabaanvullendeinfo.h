#pragma once
// "Aanvullende informatie voor EAB op basis van bestelling": asks the
// auction and site of a note made from the selected order lines, which it
// lists. Supply type and message type are fixed (their groups are hidden).
#include "core/helpers/utype.h"

#include <QDialog>

class QButtonGroup;
class QTableWidget;

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TdlgEABAanvullendeInfo : public QDialog {
    Q_OBJECT
public:
    TdlgEABAanvullendeInfo(QWidget *eigenaar, platform::Dialogs &dialogs);

    // One row per selected order line: order text and product text.
    void voegBestellingToe(const QString &bestelling, const QString &product);

    core::TVeiling GetVeiling() const;
    core::TVestiging GetVestiging() const;
    core::TAanvoerType GetAanvoertype() const;
    // No selection shows "Berichttype onbepaald." and gives btOnbepaald.
    core::TBerichtType GetBerichttype() const;
    // Every group has a selection.
    bool KeuzeCompleet() const;

    QButtonGroup *rgVestiging;
    QButtonGroup *rgAanvoertype;
    QButtonGroup *rgBerichttype;
    QTableWidget *sgBestellingen;

protected:
    void done(int resultaat) override;

private:
    platform::Dialogs &m_dialogs;
};

} // namespace deliverynotes
