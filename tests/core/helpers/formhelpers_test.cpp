// Form helpers: ticking a whole check list, and what is handed to the
// desktop to open (caught by URL handlers, so no program is started).
#include "core/forms/formhelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// QDesktopServices calls its handler by method name through the meta-object, which is why this
// class needs Q_OBJECT, an invokable open(QUrl) and the moc include at the end of the file. The
// URLs are kept in order of arrival.
class Opvanger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> geopend;
    Q_INVOKABLE void open(const QUrl &url) { geopend.append(url); }
};

// States come back in row order, so one comparison covers the whole list.
QList<Qt::CheckState> staten(const QListWidget &lijst)
{
    QList<Qt::CheckState> resultaat;
    for (int i = 0; i < lijst.count(); ++i)
        resultaat.append(lijst.item(i)->checkState());
    return resultaat;
}

} // namespace

TEST(CheckListBoxAlles, AllesAanEnUit)
{
    QListWidget lijst;
    // One row starts in each state, so a helper that toggled rows or passed over the partial one
    // would fail.
    for (const Qt::CheckState staat : {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked}) {
        // Giving the list as parent adds the item and makes the list its owner; nothing here has
        // to delete it.
        auto *item = new QListWidgetItem(QStringLiteral("Veiling"), &lijst);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(staat);
    }
    CheckListBoxAlles(&lijst, true);
    EXPECT_EQ(staten(lijst), QList<Qt::CheckState>(3, Qt::Checked));
    CheckListBoxAlles(&lijst, false);
    EXPECT_EQ(staten(lijst), QList<Qt::CheckState>(3, Qt::Unchecked));

    // There is nothing to compare for an empty list or a null pointer: the calls just have to
    // return.
    QListWidget leeg;
    CheckListBoxAlles(&leeg, true);
    CheckListBoxAlles(nullptr, true);
}

TEST(ShellOpen, Url)
{
    QTemporaryDir dir;
    // The name has a space inside it, which must survive the trimming, and the file is not
    // created.
    const QString bestand = dir.filePath(QStringLiteral("Orders 2024.pdf"));
    const struct {
        QString invoer;
        QUrl url;
    } gevallen[] = {
        {bestand, QUrl::fromLocalFile(bestand)},
        {QStringLiteral("  ") + bestand + QStringLiteral(" "), QUrl::fromLocalFile(bestand)},
        {QStringLiteral("/bestaat/niet.xls"), QUrl::fromLocalFile(QStringLiteral("/bestaat/niet.xls"))},
        {QStringLiteral("https://www.voorbeeld.nl/pad?a=1"), QUrl(QStringLiteral("https://www.voorbeeld.nl/pad?a=1"))},
        {QStringLiteral("mailto:info@voorbeeld.nl"), QUrl(QStringLiteral("mailto:info@voorbeeld.nl"))},
        {QStringLiteral("www.voorbeeld.nl"), QUrl(QStringLiteral("http://www.voorbeeld.nl"))},
        {QString(), QUrl()},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.invoer.toStdString());
        EXPECT_EQ(ShellOpenUrl(g.invoer), g.url);
    }
}

TEST(ShellOpen, GeeftHetAanDeDesktop)
{
    Opvanger opvanger;
    for (const char *schema : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(schema), &opvanger, "open");

    QWidget venster;
    EXPECT_TRUE(ShellOpen(&venster, QStringLiteral("/tmp/rapport.pdf")));
    EXPECT_TRUE(ShellOpen(nullptr, QStringLiteral("www.voorbeeld.nl")));
    // An empty text returns false and hands nothing over, so the three calls leave two URLs in the
    // list.
    EXPECT_FALSE(ShellOpen(&venster, QString()));
    EXPECT_EQ(opvanger.geopend, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/rapport.pdf")),
                                             QUrl(QStringLiteral("http://www.voorbeeld.nl"))}));

    // URL handlers hold for the whole process; unsetting them gives the schemes back to the
    // desktop for tests that run later.
    for (const char *schema : {"file", "http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
}

#include "formhelpers_test.moc"
