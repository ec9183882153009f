#pragma once
// "Aanvullende informatie voor EAB op basis van bestelling" over clock
// transactions: the user marks open transactions (for an invoice, or for a
// delivery note with its supply kind; the site follows the transaction).
#include "core/helpers/utype.h"
#include "deliverynotes/clocktransactions/ektselectie.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TdlgEAB_EKTA_anvullendeInfo : public QDialog {
    Q_OBJECT
public:
    // `db`: the connection the transactions are read on.
    TdlgEAB_EKTA_anvullendeInfo(QWidget *eigenaar, platform::Dialogs &dialogs, const QSqlDatabase &db, int transactie, bool zelfdeDag, int factuur,
                                bool nietVoorFactuur);

    int AantalGeselecteerd() const;
    // The marked transactions (NUMMER) in the list's order.
    std::vector<int> Geselecteerd() const;
    core::TAanvoerType GetAanvoertype() const;
    core::TBerichtType GetBerichttype() const { return core::TBerichtType::btConnect; }
    core::TVestiging GetVestiging() const;
    core::TVeiling GetVeiling() const;
    bool OK() const { return m_ok; }

    QButtonGroup *rgVestiging;
    QButtonGroup *rgAanvoertype;
    QButtonGroup *rgBerichttype;
    QTableWidget *grid;
    QPushButton *btnAllesAan;
    QPushButton *btnAllesUit;
    QPushButton *btnOmkeren;
    QPushButton *btnToonAlle;

protected:
    void done(int resultaat) override;

private:
    void vul(bool alleKwekers);
    // 1 on, 0 off, -1 the opposite of each mark.
    void SelectieZetten(int zet);

    platform::Dialogs &m_dialogs;
    QSqlDatabase m_db;
    TEKTSelectieContext m_context;
    bool m_ok = false;
};

} // namespace deliverynotes
