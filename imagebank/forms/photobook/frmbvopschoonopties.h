#pragma once
// "Tulvermark Beeldbank opschonen": which rows of the photo book the
// clean-up deletes.
#include "imagebank/photobook/fotoboek.h"

#include <QDialog>

class QCheckBox;

namespace imagebank {

class TfrmBV_Opschoonopties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBV_Opschoonopties(QWidget *owner);
    Opschoonopties Opties() const;

private:
    QCheckBox *m_vakjes[4];
};

} // namespace imagebank
