#pragma once
// "Nieuw beeld": one new product picture prepared before it is registered.
// The chosen file is copied into the photo folder as a working copy, shown
// with its size, and the photo ID, product code, description, photo type,
// kind and end of validity are taken. It registers nothing: after OK the
// caller reads Gegevens() and writes the photo book.
#include "imagebank/modules.h"
#include "imagebank/images/beeldbewerking.h"
#include "imagebank/photobook/fotoboek.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace imagebank {

// What a new picture for a lot takes over from the lot's line.
struct Partijregel {
    QString productcode;
    QString omschrijving;
};

class TfrmNieuwBeeld : public QDialog {
    Q_OBJECT
    const Modules m_modules; // handed on to the account test
    core::TDM &m_dm;
    Beeldbank &m_opslag; // the image bank's storage
    masterdata::TDM_VBN &m_vbn;
    platform::Dialogs &m_dialogs;

public:
    // A new picture for the photo book; account 0 stands for account 1.
    TfrmNieuwBeeld(const Modules &modules, QWidget *owner, int account, const QString &bestand);
    // A new picture for a lot of a delivery note: its line (when the lot
    // was found) is taken over and its product code stays as it is.
    TfrmNieuwBeeld(const Modules &modules, QWidget *owner, int account, const QString &bestand,
                   const std::optional<Partijregel> &partij);

    void BestandLaden(const QString &bestand);
    void PartijregelOvernemen(const Partijregel &partij);
    // A quarter turn of the working copy, which becomes the new original;
    // overlays not yet saved are lost.
    void Draaien();

    // The overlays: a logo at position 1 or 2 ("1", "2"), the roomier box
    // with `ruim`; the banner ("banner"); the program folder's standard
    // logos ("+ Standaard logo"); "Clear/reset" loads the original again.
    // Without a file the picture dialog asks for one.
    void LogoToevoegen(int positie, const QString &bestand = {}, bool ruim = false);
    void BannerToevoegen(const QString &bestand = {});
    void StandaardLogos();
    void ClearReset();
    // The picture as shown, overlays included.
    const QImage &WerkBeeld() const { return m_bewerking.Beeld(); }

    QString GetBeeldBestand() const { return m_werkBestand; }
    bool IsStandaardBeeld() const;
    NieuwBeeld Gegevens() const;
    QDate GemaaktOp() const;

    // Presets of a later dialog in a row: kind, photo type and end of validity.
    void Overnemen(bool standaard, int fotoType, const QDate &geldigTotEnMet);
    // Fills product code, photo ID and description (a lot row without a stored lot).
    void Vooraf(const QString &productcode, const QString &beeldId, const QString &beschrijving);

    // "Check": is the photo ID still free at the image bank? Without an
    // answer within the time-out ([Beeldbank] ControleTijdslimiet) the
    // grower is told so and the dialog closes as cancelled; its working copy
    // stays in the photo folder.
    void Controleren();
    // A double click on the picture or the info panel: another file, its
    // folder remembered for the next choice.
    void AnderBestandKiezen();
    // The file dialog; tests put their own choice here.
    std::function<QString(QWidget *, const QString &)> kiesBestand;

    void done(int resultaat) override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Loads `bestand` as the original, without the standard logos; false
    // when no picture could be shown.
    bool laden(const QString &bestand);
    bool fotoTonen(const QString &bestand);
    // An information row shows only while it has a value; the info panel likewise.
    void waarde(QLabel *veld, const QString &tekst);
    void melding(const QString &tekst);
    // Shows the working picture after an overlay and allows "Clear/reset".
    void BewerkingTonen();
    // The overlay picture: `bestand`, or one chosen in the picture dialog.
    QImage overlayBeeld(const QString &bestand);
    bool idIsUniek();
    void productcodeVerlaten();
    void geldigheidTonen();

    int m_account;
    core::TBeeldbank m_bank;
    QString m_startBestand;
    QString m_origineelBestand;
    QString m_werkBestand;
    QString m_productcodeBijStart;
    BeeldBewerking m_bewerking;
    bool m_logosBeschikbaar = false;
    bool m_wachtOpBeeldbank = false;

    QLineEdit *m_id;
    QLineEdit *m_productcode;
    QLineEdit *m_beschrijving;
    QComboBox *m_fotoType;
    QButtonGroup *m_soort;
    QDateEdit *m_geldig;
    QDateEdit *m_gemaakt;
    QLabel *m_geldigLabel;
    QPushButton *m_wijzigen;
    QLabel *m_beeld;
    QLabel *m_info;
    QLabel *m_bestandLabel;
    QLabel *m_mapLabel;
    QLabel *m_afmetingen;
    QLabel *m_grootte;
    QLabel *m_grootteOrigineel;
    QCheckBox *m_altijdLogo;
    QPushButton *m_knop1;
    QPushButton *m_knop2;
    QPushButton *m_knopBanner;
    QPushButton *m_clearReset;
    QFormLayout *m_form;
};

} // namespace imagebank
