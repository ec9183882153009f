/*
 * Edits a report layout as text beside a drawn preview, and saves it only when it can be read as a
 * layout. LayoutBewerken picks the starting text and runs the window modally. VoorbeeldTonen reads
 * the text, draws the page and leaves the result or the reason in lbStatus. Opslaan calls it first
 * and reuses that reason in its own message. The document's modified flag, cleared by a successful
 * save, decides whether closing asks a question.
 */
#include "core/forms/frmlayouteditor.h"

#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/reports/report.h"
#include "platform/reports/reportlayouttekst.h"
#include "platform/system/bestandschrijven.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace core {

namespace {

// The preview's scale: four pixels to the millimetre (about 100 dpi).
constexpr double kPixelsPerMm = 4.0;

// Layout files are UTF-8; Opslaan writes them the same way.
QString leesTekst(const QString &bestand)
{
    QFile f(bestand);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TfrmLayoutEditor::TfrmLayoutEditor(platform::Dialogs &dialogs, const QString &bestand, const QString &tekst, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_dialogs(dialogs)
    , m_bestand(bestand)
{
    setObjectName(QStringLiteral("frmLayoutEditor"));
    setWindowTitle(QStringLiteral("Tulvermark Report Designer"));
    resize(1100, 690); // fits a laptop screen of 1366 x 768

    // Text given to the constructor does not count as a change. Closing without typing asks
    // nothing, even when the text came from the built-in layout and the file does not exist yet.
    mmLayout = new QPlainTextEdit(tekst);
    mmLayout->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmLayout->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbVoorbeeld = new QLabel;
    lbVoorbeeld->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *scroll = new QScrollArea;
    scroll->setWidget(lbVoorbeeld);
    scroll->setWidgetResizable(true);
    auto *splitter = new QSplitter;
    splitter->addWidget(mmLayout);
    splitter->addWidget(scroll);
    lbStatus = new QLabel;
    lbStatus->setWordWrap(true);

    auto *btnVoorbeeld = new QPushButton(QStringLiteral("Voorbeeld"));
    auto *btnOpslaan = new QPushButton(QStringLiteral("Opslaan"));
    auto *btnSluiten = new QPushButton(QStringLiteral("&Sluiten"));
    connect(btnVoorbeeld, &QPushButton::clicked, this, [this] { VoorbeeldTonen(); });
    connect(btnOpslaan, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { Opslaan(); }); });
    connect(btnSluiten, &QPushButton::clicked, this, &TfrmLayoutEditor::reject);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(new QLabel(QFileInfo(bestand).fileName()));
    knoppen->addStretch();
    knoppen->addWidget(btnVoorbeeld);
    knoppen->addWidget(btnOpslaan);
    knoppen->addWidget(btnSluiten);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(lbStatus);
    layout->addLayout(knoppen);
    // Comes last, because it needs the editor, the picture label and the status label.
    VoorbeeldTonen();
}

bool TfrmLayoutEditor::VoorbeeldTonen()
{
    try {
        const platform::Report report(platform::LeesLayoutTekst(mmLayout->toPlainText().toUtf8(), m_bestand));
        const QSizeF mm = report.paginaMm();
        // An A4 page of 210 x 297 mm becomes 840 x 1188 pixels. The minimum of 1 matters for very
        // small sizes: a QImage with a zero side is null and cannot be painted on.
        QImage pagina(qMax(1, int(mm.width() * kPixelsPerMm)), qMax(1, int(mm.height() * kPixelsPerMm)), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the paper has to be painted first.
        pagina.fill(Qt::white);
        QPainter painter(&pagina);
        report.Teken(painter, QRectF(QPointF(0, 0), QSizeF(pagina.size())));
        // The painter must let go of the image before it is converted.
        painter.end();
        lbVoorbeeld->setPixmap(QPixmap::fromImage(pagina));
        lbStatus->setText(QStringLiteral("%1 elementen").arg(report.layout().elementen.size()));
        return true;
    } catch (const platform::ReportLayoutFout &fout) {
        // The picture of the last valid text stays in place, so the status line is what tells that
        // it no longer matches.
        lbStatus->setText(QStringLiteral("Geen geldige layout: ") + QString::fromStdString(fout.what()));
        return false;
    }
}

void TfrmLayoutEditor::Opslaan()
{
    // Relies on stopMetWaarschuwing not returning; otherwise the invalid text would still be
    // written below.
    if (!VoorbeeldTonen())
        platform::stopMetWaarschuwing(QStringLiteral("De layout is niet bewaard: ") + lbStatus->text());
    // SchrijfGeheel returns the reason of a failure, and an empty text on success.
    if (const QString fout = platform::SchrijfGeheel(m_bestand, mmLayout->toPlainText().toUtf8()); !fout.isEmpty())
        platform::stopMetWaarschuwing(QStringLiteral("De layout is niet bewaard: ") + fout);
    // Reached only after a successful write, so after a failed one closing still asks about the
    // changes.
    mmLayout->document()->setModified(false);
}

void TfrmLayoutEditor::reject()
{
    if (mmLayout->document()->isModified()) {
        const platform::Answer antwoord =
            m_dialogs.ask(QStringLiteral("Wijzigingen bewaren?"), platform::Buttons::YesNoCancel, platform::DialogIcon::Confirmation);
        // Yes closes only when the save went through; if Opslaan was stopped, the window stays
        // open with the text intact. No goes on to close and drops the changes.
        if (antwoord == platform::Answer::Cancel
            || (antwoord == platform::Answer::Yes && !platform::voerBewaaktUit([this] { Opslaan(); })))
            return;
    }
    QDialog::reject();
}

// An existing file goes before the built-in layout. The built-in one only supplies the starting
// text, since saving writes to `bestand`. True means that the editor was shown, not that anything
// was saved.
bool LayoutBewerken(QWidget *eigenaar, platform::Dialogs &dialogs, const QString &bestand, const QString &ingebouwd)
{
    QString tekst;
    if (QFile::exists(bestand))
        tekst = leesTekst(bestand);
    else if (!ingebouwd.isEmpty() && QFile::exists(ingebouwd))
        tekst = leesTekst(ingebouwd);
    else {
        dialogs.showMessage(
            QStringLiteral("Reportlayout niet gevonden: ") + bestand
            + QStringLiteral("Voor het afdrukken van de order-gegevens is dit bestand nodig. Voer een setup uit van Tulvermark of "
                             "neem contact op met de leverancier om dit bestand te verkrijgen."));
        return false;
    }
    TfrmLayoutEditor editor(dialogs, bestand, tekst, eigenaar);
    editor.exec();
    return true;
}

} // namespace core
