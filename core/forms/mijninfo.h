#pragma once
// The about box "Informatie": the program's version and the newest one
// known, the two databases in use, the grower and a link to the downloads.
#include "core/shell/modules.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace core {

class TMijnInfo : public QDialog {
    Q_OBJECT
public:
    // The grower's name from the central module; the settings module holds
    // the newest version known and runs the update check.
    explicit TMijnInfo(const Modules &modules, QWidget *eigenaar = nullptr);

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
    platform::Dialogs &m_dialogs;
};

} // namespace core
