#pragma once
// The small non-modal window that shows how far a folder read has come: a
// caption, the current action and a bar of one step per file.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace messaging {

class TfrmDlg_Voortgang : public QDialog {
    Q_OBJECT
public:
    TfrmDlg_Voortgang(QWidget *eigenaar, int maximum, const QString &titel);

    // Shows the text and lets the window repaint.
    void ZetActie(const QString &tekst);
    void Stap();
    void ZetMaximum(int maximum);

    QLabel *lbACtieTExt;
    QProgressBar *ProgressBar1;
};

} // namespace messaging
