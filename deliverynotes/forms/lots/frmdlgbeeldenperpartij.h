#pragma once
// "Beelden bij Partij": which photo codes go with one lot of the current
// delivery note (or with its sample trolley), chosen from the pictures linked
// to the lot's product, from the photo book by VBN product code, or typed.
// Every change is written at once; OK and "Annuleren" only close.
#include "deliverynotes/lots/partijbeelden.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace deliverynotes {

class TfrmDlgBeeldenPerPartij : public QDialog {
    Q_OBJECT
    core::TDM &m_dm;
    imagebank::Aanvoerbriefbeelden &m_opslag; // what the lot's pictures need of the image bank
    platform::Dialogs &m_dialogs;

public:
    // `partij` is the NUMMER of a lot of the delivery-note module's current
    // note, 0 for its sample trolley; `account` the grower's image-bank account.
    TfrmDlgBeeldenPerPartij(const Modules &modules, QWidget *owner, int partij, int account);
    ~TfrmDlgBeeldenPerPartij() override;

    void SetAccount(int account);
    // Adds `code` with `bestand` to the shown list.
    void BeeldBijPartij(const QString &code, const QString &bestand);
    void Selecteren();
    void ToevoegenEnKoppelen();
    void CodeToevoegen();
    void Verplaatsen(int richting);
    void WissenPartij();
    void WissenProduct();
    imagebank::ProductcodeBeelden &Productcodes() const { return *m_productcodes; }

private:
    void bewaakt(const std::function<void()> &actie);
    void productcodesVullen();
    void voorbeeldTonen(QLabel *plaats, const QString &bestand, bool verbergen);

    TDM_EAB &m_eab;
    PartijBeelden m_beelden;
    int m_account = 0;
    int m_product = 0;        // the lot's product (PRODUKT.NUMMER)
    QString m_vbnCode;        // the lot's VBN product code
    QString m_omschrijving;   // the lot's description
    QString m_eigenCode;      // KODE of the lot's product; empty when not found
    QString m_fotoMap;
    TDM_EAB::BeeldenFilter m_vorigFilter; // put back on closing
    std::unique_ptr<imagebank::ProductcodeBeelden> m_productcodes;

    QLabel *m_accountLabel;
    QTabWidget *m_paginas;
    QTableView *m_productGrid;
    QTableView *m_codeGrid;
    QTableView *m_lijstGrid;
    QLineEdit *m_code;
    QCheckBox *m_bewaren;
    QLabel *m_productVoorbeeld;
    QLabel *m_codeVoorbeeld;
    QLabel *m_lijstVoorbeeld;
};

} // namespace deliverynotes
