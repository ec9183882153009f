#pragma once
// "EKT data inzien  ": the clock transactions of one delivery note, read-only
// (the rows TDM_EKT::EKTVanEABOpenen opened): logistics,
// commercial counts, buyer, message type and time of the first row, and every
// row as a lot.
#include <QDialog>

class QTableView;

namespace orders {

class TDM_EKT;

class TfrmEKTVoorloopscherm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEKTVoorloopscherm(TDM_EKT &ekt, QWidget *eigenaar = nullptr);

    QTableView *grdPartijInfo;
};

// The texts of the viewer's coded values.
QString LogistiekMiddelTekst(int code);
QString BerichtTypeTekst(int code);

} // namespace orders
