#pragma once
// "Tulvermark Beeldveilen", the photo book: the grower's pictures per
// image-bank account with their photo codes, registered through the
// new-image dialog, checked, extended, cleaned up and previewed.
#include "imagebank/modules.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QRadioButton;
class QTableView;

namespace platform {
class Uitkomsten;
}

namespace imagebank {

class TfrmQXBeeldbank2 : public QDialog {
    Q_OBJECT
    const Modules m_modules; // handed on to the new-picture dialog and the service window
    core::TDM &m_dm;
    Beeldbank &m_opslag; // the image bank's storage
    platform::Dialogs &m_dialogs;

public:
    // `bank` (0, 1 or 2, one per menu entry) changes nothing: every entry
    // opens the same window.
    TfrmQXBeeldbank2(const Modules &modules, QWidget *owner, int bank = 0);
    ~TfrmQXBeeldbank2() override;

    int GekozenAccount() const;
    void LijstOpenen();
    void NieuweBeelden();
    void Opschonen();
    void ToonVoorbeeld(const QString &bestand);
    // Uploads every listed picture (only those never uploaded with
    // `alleenOntbrekend`) until the end of the list or a stop, then tells
    // the outcome once.
    void UploadAlle(bool alleenOntbrekend);
    // Checks every listed picture and stores the bank's status and dates.
    void ControleerAlle();

    // The file choice of "Nieuwe foto"; tests put their own in its place.
    std::function<QStringList(QWidget *ouder, const QString &map)> kiesBestanden;

private:
    void bewaakt(const std::function<void()> &actie);
    QAction *actie(const char *naam, const QString &tekst, std::function<void()> doe);
    void bijwerken();
    void doorloop(const QString &titel, const std::function<void(const QString &beeldId)> &perBeeld,
                  platform::Uitkomsten &uitkomsten);

    QTableView *m_grid;
    QComboBox *m_account;
    QRadioButton *m_alleFotos;
    QAction *m_voorbeeld = nullptr;
    QAction *m_stop = nullptr;
    QList<QAction *> m_metRij; // enabled only on a stored picture
};

} // namespace imagebank
