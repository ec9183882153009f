#pragma once
// TSorteerPanel: one feature filter of the result overviews, a sort code and
// one of its values, with the operator ("ÉN"/"ÓF") that joins it to the
// panels above it. The owner fills the value list and rebuilds the overview
// through the two handlers.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QLayout;

namespace orders {

// Display text and value of a sort-code entry.
using Keuzelijst = QList<std::pair<QString, QString>>;

class TSorteerPanel : public QWidget {
    Q_OBJECT
public:
    // Adds itself at the bottom of `doel` (the scroll box's layout).
    TSorteerPanel(QWidget *eigenaar, int index, const Keuzelijst &sorteercodes, QLayout *doel);

    // A new list; the chosen entry stays when the same text and value occur in it.
    void ZetSorteercodes(const Keuzelijst &sorteercodes);
    QString Sorteercode() const;     // the chosen value, empty when none
    QString SorteercodeTekst() const;
    QString Waarde() const;          // the chosen or typed value
    void WisWaarde();

    QLabel *lbOperator;
    QComboBox *cbSK;
    QComboBox *cbSKWaarde;
    int Index;

    std::function<void(TSorteerPanel &, const QString &sorteercode, QComboBox *waarden)> OnSKChange;
    std::function<void(TSorteerPanel &, const QString &waarde, int index)> OnWaardeChange;

private:
    void cbSKChange();
    void cbWaardeChange();
};

} // namespace orders
