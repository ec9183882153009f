// The places in the central module where an action cannot go on: each stops
// the action with its message, which the grower reads once, in its kind of
// box, after what the action had started in the database was rolled back.
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/database/dmalg.h"
#include "core/forms/fmail.h"
#include "core/helpers/bestandenopdatum.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "tests/support/database/testdm.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTcpServer>

#include <functional>

#include <gtest/gtest.h>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// A port on 127.0.0.1 where nothing listens.
quint16 geslotenPoort()
{
    // Port 0 lets the system pick a free port. The server closes when the function returns, so a
    // connection to that port is refused. The number must be read while it still listens.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Reads the column that serves as the marker: N before each case, J only inside the transaction
// that has to be rolled back.
QString emailCc(testsupport::TestDM &fx)
{
    return fx.dm.Get_StrValue(QStringLiteral("select EMAIL_CC from ALGINST"));
}

} // namespace

TEST(StoppenMetMelding, DeGrowerLeestDeMeldingInZijnSoortVakEnHetBegonneneIsTeruggedraaid)
{
    testsupport::TestDM fx;
    // As at start-up: the guard rolls back what an action left open on it.
    platform::registerConnection(fx.dm.verbinding());
    // Runs on every way out, including a failed ASSERT. It is declared after fx, so it runs while
    // the connection still exists.
    const auto afmelden = qScopeGuard([&fx] { platform::unregisterConnection(fx.dm.verbinding()); });
    TDMAlg alg{fx.dm};
    // Sets up two of the cases and the marker: the empty DIR1 leaves the outgoing folder unset,
    // and the closed port makes the mailbox unreachable.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set DIR1 = '', EMAIL_CC = 'N', SNMTP_HOST = '127.0.0.1', SNMTP_PORT = ?, "
                                 "AUTHENT = 'N', SMTP_SSL = 'N'"),
                  {QString::number(geslotenPoort())});
    // The update went straight to the database, so the open dataset has to be read again to hold
    // the new values.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    TFMail mail({fx.dm, alg, platform::installedDialogs()});
    mail.edAdres->setText(QStringLiteral("support@leverancier.nl"));

    using K = ScriptedDialogs::Kind;
    struct Geval {
        const char *wat;
        std::function<void()> stop;
        K soort;
        QString melding;
    };
    // Each case names a call that must stop, the kind of box and the exact text. The brackets in
    // the folder message are empty because DIR1 is empty.
    const Geval gevallen[] = {
        {"map zonder naam", [] { QStringList lijst; BestandenInMapOpDatum(lijst, QString(), QDate(2026, 12, 1), QDate(2026, 12, 16)); },
         K::Message, QStringLiteral("lokatie niet bekend. Zie algemene instellingen, lokaties")},
        {"uitgaande map niet ingesteld", [&] { fx.dm.mappen().Get_MapVerzondenEAB(); }, K::Warning,
         QStringLiteral("De map voor uitgaande berichten bestaat (nog) niet (). Controleer de algemene instellingen.")},
        {"standaard account verwijderen",
         [&] {
             // The dataset must stand on account 1 first, as del() takes no number.
             fx.beeldbank.accounts().locate(QStringLiteral("NUMMER"), 1);
             fx.beeldbank.accounts().del();
         },
         K::Message, QStringLiteral("De standaard accounts kunnen niet verwijderd worden")},
        {"onbekend beeldbankaccount", [&] { fx.beeldbank.ZoekBeeldbankAccount(9); }, K::Message,
         QStringLiteral("Onbekende Beeldbank Account : 9")},
        {"postbus onbereikbaar", [&] { mail.VerstuurClick(); }, K::Error,
         QStringLiteral("kan geen verbinding maken met uw postbus, Controleer de instellingen")},
    };
    for (const Geval &g : gevallen) {
        fx.dialogs.clear();
        // Each round opens a transaction, sets the marker to J and then hits the stop. The guarded
        // run must report false, meaning the action was not completed.
        const bool afgemaakt = platform::voerBewaaktUit([&] {
            fx.dm.StartTransactie();
            fx.dm.ExecSQL(QStringLiteral("update ALGINST set EMAIL_CC = 'J'"));
            g.stop();
        });
        EXPECT_FALSE(afgemaakt) << g.wat;
        EXPECT_EQ(fx.dialogs.texts(g.soort), QStringList{g.melding}) << g.wat;
        // Together with the check above: one box of the expected kind and no other box of any
        // kind.
        EXPECT_EQ(fx.dialogs.texts().size(), 1) << g.wat << ": " << fx.dialogs.texts().join(u'|').toStdString();
        // Still N, so the update made before the stop is gone. This also gives the next round its
        // clean start.
        EXPECT_EQ(emailCc(fx), QStringLiteral("N")) << g.wat;
    }
    // The refused deletion must have left the standard account in place.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from BEELDBANK_ACCOUNTS where NUMMER = 1")), 1);
}
