/*
 * Shows clock transactions without changing them. The constructor reads the boxes at the top once,
 * as plain text, from the current row of Transactieregels, while the grid below is attached to a
 * model of the same list and shows all its rows. Two free functions turn the coded values of a row
 * into text. The rows must be open, with the wanted one current, before the window is constructed.
 */
#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"

#include "orders/clocktransactions/dmekt.h"
#include "platform/forms/databinder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

// Turns the code of LOGISTIEK_MIDDEL_TABLEAUS into text: 11 and 19 have one, and another value,
// such as 0, gives a null string, which leaves the field in the window empty.
QString LogistiekMiddelTekst(int code)
{
    switch (code) {
    case 11:
        return QStringLiteral("Deense container bled");
    case 19:
        return QStringLiteral("Nederlandse veiling container bled");
    default:
        return {};
    }
}

// Turns the code of BERICHTTYPE into text that repeats the code in front, so 320 gives "320 :
// buffer verkoop". An unlisted code gives a null string, so the window then shows an empty field
// and not the bare number.
QString BerichtTypeTekst(int code)
{
    switch (code) {
    case 231:
        return QStringLiteral("231 : standaard verkoop");
    case 323:
        return QStringLiteral("323 : voorlopige buffer verkoop ");
    case 320:
        return QStringLiteral("320 : buffer verkoop");
    case 493:
        return QStringLiteral("493 : kloktransactie");
    default:
        return {};
    }
}

TfrmEKTVoorloopscherm::TfrmEKTVoorloopscherm(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmEKTVoorloopscherm"));
    setWindowTitle(QStringLiteral("EKT data inzien  "));
    // Both readers take the value from the row that is current at the moment of the call. They
    // hold ekt by reference and are used only inside this constructor.
    const auto tekst = [&ekt](const char *veld) {
        return ekt.HuidigeTekst(TDM_EKT::Lijst::Transactieregels, QString::fromLatin1(veld));
    };
    const auto getal = [&ekt](const char *veld) {
        return ekt.HuidigGetal(TDM_EKT::Lijst::Transactieregels, QString::fromLatin1(veld));
    };
    // Builds a titled box with one read-only line per pair of label and value. The values are
    // copied into the edits without a binder, so they do not change if the current row moves
    // later.
    const auto groep = [this](const QString &titel, const std::vector<std::pair<QString, QString>> &regels) {
        auto *box = new QGroupBox(titel, this);
        auto *form = new QFormLayout(box);
        for (const auto &[label, waarde] : regels) {
            auto *veld = new QLineEdit(waarde, box);
            veld->setReadOnly(true);
            form->addRow(label, veld);
        }
        return box;
    };
    auto *boven = new QHBoxLayout;
    // The third line has no label, because the text for the code explains itself.
    boven->addWidget(groep(QStringLiteral("LOGISTIEK"),
                           {{QStringLiteral("# Tableaus"), tekst("TABLEAUS_LOGISTIEK")},
                            {QStringLiteral("# Karren"), tekst("AANTAL_KARREN_LOGISTIEK")},
                            {QString(), LogistiekMiddelTekst(getal("LOGISTIEK_MIDDEL_TABLEAUS"))}}));
    boven->addWidget(groep(QStringLiteral("COMMERCIËEL"),
                           {{QStringLiteral("# Karren"), tekst("AANTAL_KARREN_COMMERCIEEL")},
                            {QStringLiteral("# Tableaus"), tekst("TABLEAUS_COMMERCIEEL")}}));
    boven->addWidget(groep(QStringLiteral("Koper"), {{QStringLiteral("Ordernummer"), tekst("ORDERNUMMER_KOPER")},
                                                      {QStringLiteral("Kopernummer"), tekst("KOPERNUMMER")},
                                                      {QStringLiteral("EKT Email"), tekst("EMAIL")}}));
    boven->addWidget(groep(QStringLiteral("BerichtType"), {{QString(), BerichtTypeTekst(getal("BERICHTTYPE"))}}));
    boven->addWidget(groep(QStringLiteral("Transactie"), {{QStringLiteral("Transactiedatum"), tekst("TRANSACTIEDATUM")},
                                                           {QStringLiteral("Transactie Tijd"), tekst("TRANSACTIETIJD")}}));

    auto *partijen = new QGroupBox(QStringLiteral("PARTIJ-INFO"), this);
    grdPartijInfo = new QTableView(partijen);
    grdPartijInfo->setObjectName(QStringLiteral("grdPartijInfo"));
    // The model gets the grid as its parent. A column with nullptr in place of a caption gets no
    // title from this list.
    platform::DataBinder::attachTable(grdPartijInfo,
                                      ekt.Model(TDM_EKT::Lijst::Transactieregels, grdPartijInfo,
                                                {{"VOLGNUMMER", nullptr},
                                                 {"BRIEF_BARCODE", "Briefcode"},
                                                 {"BRIEF_BARCODE_VOLGLETTER", "Volgletter"},
                                                 {"PRODUCTCODE", "Productcode"},
                                                 {"STUKS_PER_EENHEID", "Fustinhoud"},
                                                 {"AANTAL_EENHEDEN", "aantal"},
                                                 {"PRIJS_INKOOP", "Inkoop"},
                                                 {"PRODUCTOMSCHRIJVING_AFWIJKEND", "Product"},
                                                 {"K01", nullptr}, {"K02", nullptr}, {"P01", nullptr},
                                                 {"P02", nullptr}, {"P03", nullptr}, {"SK1", nullptr},
                                                 {"S1_WAARDE", nullptr}, {"SK2", nullptr}, {"S2_WAARDE", nullptr},
                                                 {"SK3", nullptr}, {"S3_WAARDE", nullptr}, {"SK4", nullptr}}));
    // Switches off editing in the view itself, so neither a key nor a double click opens an editor
    // in a cell.
    grdPartijInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPartijInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    (new QVBoxLayout(partijen))->addWidget(grdPartijInfo);

    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    // There is nothing to save, so closing with the button is a plain reject, the same as Escape.
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addWidget(partijen, 1);
    layout->addWidget(knoppen);
    resize(1000, 520);
}

} // namespace orders
