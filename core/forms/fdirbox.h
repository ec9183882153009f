#pragma once
// The folder choice "Selecteren directory": a drive choice, a folder tree and
// the folder text; OK offers to create a folder that does not exist.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace platform {
class Dialogs;
}

namespace core {

enum class MapBevestiging { Ok, Geannuleerd, BlijfOpen };
// OK on `pad`: an existing folder is fine; otherwise the user is asked to
// create it (with its missing parents). No cancels the choice; a folder
// that cannot be made keeps the dialog open, which tells MapNietAangemaakt().
MapBevestiging MapBevestigen(const QString &pad, platform::Dialogs &dialogs);

class TfDirBox : public QDialog {
    Q_OBJECT
public:
    // Opens at `map` when it exists, else at the current folder.
    TfDirBox(platform::Dialogs &dialogs, const QString &map, QWidget *eigenaar = nullptr);

    QString map() const;
    void accept() override;

    // Shows the dialog at `map`; the chosen folder, or empty when cancelled.
    // The process's current folder is the same afterwards.
    static QString Kies(QWidget *eigenaar, platform::Dialogs &dialogs, const QString &map);

    QLineEdit *edMap;

private:
    void naarMap(const QString &map);

    QComboBox *cbStation;
    QTreeView *tvMappen;
    QFileSystemModel *m_model;
    platform::Dialogs &m_dialogs;
};

} // namespace core
