/*
 * Builds a dialog's button row and wires it to the dialog. The row is only a child of the dialog:
 * the caller still has to put it in a layout.
 */
#include "platform/forms/okannuleren.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace platform {

QDialogButtonBox *OkAnnuleren(QDialog *venster, std::function<void()> ok)
{
    auto *knoppen = new QDialogButtonBox(venster);
    QPushButton *okKnop = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okKnop->setObjectName(QStringLiteral("btnOK"));
    okKnop->setDefault(true);
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAnnuleren"));
    // With a handler given, OK no longer closes the dialog by itself.
    if (ok)
        QObject::connect(knoppen, &QDialogButtonBox::accepted, venster, std::move(ok));
    else
        QObject::connect(knoppen, &QDialogButtonBox::accepted, venster, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, venster, &QDialog::reject);
    return knoppen;
}

} // namespace platform
