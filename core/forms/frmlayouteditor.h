#pragma once
// "Tulvermark Report Designer": edits a report layout file (our readable
// layout text, see platform/reports/reportlayout.h) as text, with a preview of the
// page drawn by the report engine, and saves it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace platform {
class Dialogs;
}

namespace core {

class TfrmLayoutEditor : public QDialog {
    Q_OBJECT
public:
    // Edits `bestand`; `tekst` is what it starts with (the file's text, or a
    // built-in layout's for a file that is not there yet).
    TfrmLayoutEditor(platform::Dialogs &dialogs, const QString &bestand, const QString &tekst, QWidget *eigenaar = nullptr);

    // Draws the text's layout; false (with the reason in the status line)
    // when the text is no layout.
    bool VoorbeeldTonen();
    // Writes the text to the file; stops the action with the reason when the
    // text is no layout or the file cannot be written.
    void Opslaan();
    void reject() override;

    QPlainTextEdit *mmLayout;
    QLabel *lbVoorbeeld;
    QLabel *lbStatus;

private:
    platform::Dialogs &m_dialogs;
    QString m_bestand;
};

// Opens the layout editor on `bestand`; a file that is not there starts from
// the built-in layout `ingebouwd` when there is one, else it is reported and
// nothing opens. False when nothing opened.
bool LayoutBewerken(QWidget *eigenaar, platform::Dialogs &dialogs, const QString &bestand, const QString &ingebouwd = {});

} // namespace core
