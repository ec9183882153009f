#pragma once
// The about box "Informatie": the program's version and the newest one
// known, the two databases in use, the grower and a link to the downloads.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace core {

class TDM;
class TDMAlg;

class TMijnInfo : public QDialog {
    Q_OBJECT
public:
    // The grower's name from `dm`; `alg` holds the newest version known and
    // runs the update check.
    TMijnInfo(TDM &dm, TDMAlg &alg, QWidget *eigenaar = nullptr);

    // Runs the update check and shows its outcome again.
    void LaatsteVersieDblClick();

    QLabel *lbLaatsteVersie;
    QLabel *lbReleaseDatum;
    QLabel *lbVersie;
    QPlainTextEdit *mmDatabases;
    QLabel *lbKweker;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void toonLaatsteVersie();

    TDMAlg &m_alg;
};

} // namespace core
