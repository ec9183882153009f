#pragma once
// The small non-modal window that shows how far a folder read has come: a
// caption, the current action, a bar of one step per file and a stop button
// that ends the read before the next file.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace messaging {

class TfrmDlg_Voortgang : public QDialog {
    Q_OBJECT
public:
    TfrmDlg_Voortgang(QWidget *eigenaar, int maximum, const QString &titel);

    // Shows the text and lets the window repaint.
    void ZetActie(const QString &tekst);
    void Stap();
    // Also makes the stop button ready again.
    void ZetMaximum(int maximum);
    bool Gestopt() const { return m_gestopt; }

    QLabel *lbACtieTExt;
    QProgressBar *ProgressBar1;
    QPushButton *btnStoppen;

private:
    bool m_gestopt = false;
};

} // namespace messaging
