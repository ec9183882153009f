#pragma once
// The editor's trolley page: the trolley counts of the note (spin edits) and
// the trolley grid `tgKarverdeling`, one column per trolley with the rows of
// KarRij. The window only shows and edits; NotaKarren holds the columns and
// runs the distribution.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace deliverynotes {

class NotaKarren;

class KarverdelingGrid : public QWidget {
    Q_OBJECT
public:
    KarverdelingGrid(NotaKarren &karren, QWidget *parent = nullptr);

    // Shows the counts and columns as NotaKarren holds them.
    void Verversen();

    QTableWidget *grid() const { return tgKarverdeling; }
    QSpinBox *seTotaalAantalKarren = nullptr;
    QSpinBox *seTotaalLegborden = nullptr;
    QSpinBox *seGP_FustenPerKar = nullptr;
    QSpinBox *seGP_LegbordenPerKar = nullptr;
    QSpinBox *seGP_RestEenheden = nullptr;
    QSpinBox *seGP_RestkarLegborden = nullptr;
    QSpinBox *seMonsterkarAantalKarren = nullptr;
    QSpinBox *seMonsterkarAantalFustenPerKar = nullptr;
    QSpinBox *seMonsterkarLegbordenPerKar = nullptr;
    QSpinBox *seKarvolgnr = nullptr;
    QCheckBox *cbKarvolgnummerAfdrukken = nullptr; // "Afdrukken op brief"
    QLineEdit *edBarcodeVV = nullptr;              // "Briefnummer Verzamelbrief"
    QCheckBox *cbTeVerrekenen = nullptr;           // "Te verrekenen wijkt af"
    QSpinBox *seTeVerrekenenKarren = nullptr;
    QSpinBox *seTeVerrekenenPlaten = nullptr;

private:
    QSpinBox *spin(const char *naam, int maximum);
    void waardeGewijzigd(QSpinBox *bron);
    void celGewijzigd(QTableWidgetItem *item);
    QGroupBox *maakVerrekening();
    void limietenZetten();
    void boxenTonen();
    void verrekeningGewijzigd();

    NotaKarren &m_karren;
    QTableWidget *tgKarverdeling = nullptr;
    bool m_vullen = false; // values set by the program trigger nothing
};

} // namespace deliverynotes
