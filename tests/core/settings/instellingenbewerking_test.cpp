// The settings row as the settings window edits it: what a mail provider and
// an auction's standard addresses fill in, what is posted at once and what
// waits for the window.
#include "core/settings/instellingenbewerking.h"
#include "platform/dataset/dataset.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace core;

namespace {

// Selects from the database and not from cdsAlginst, so an edit shows up here once it has been
// posted and not before. Without a row the result is an empty string.
QString opgeslagen(testsupport::TestDM &fx, const QString &kolom)
{
    return fx.kolom(QStringLiteral("select %1 from ALGINST").arg(kolom)).value(0);
}

// Takes the first provider with the wanted TLS setting that has a POP3 host, passing over the
// list's first entry. Both values of tls need a match in the list.
const MailProvider &provider(bool tls)
{
    const QList<MailProvider> &lijst = MailProviders();
    return *std::find_if(lijst.begin() + 1, lijst.end(), [tls](const MailProvider &p) { return p.tls == tls && !p.pop3.isEmpty(); });
}

} // namespace

// The flag picks the side: true fills the POP3 columns, false the SMTP ones. Two different
// providers are used, so a column filled from the wrong one would show.
TEST(InstellingenBewerking, AProviderFillsOnlyTheSideAskedForAndWaitsForThePost)
{
    testsupport::TestDM fx;
    // The old values differ from what is expected later: AUTHENT starts as 'J' and must end as
    // 'N', so an untouched column cannot pass.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = 'pop.oud', SNMTP_HOST = 'smtp.oud', AUTHENT = 'J'"));
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    InstellingenBewerking bewerking{fx.dm};

    const MailProvider &beveiligd = provider(true);
    bewerking.mailProviderOvernemen(beveiligd, true);
    EXPECT_TRUE(fx.dm.cdsAlginst->editing());
    // The row is in edit mode but the table still has the old host, which shows that taking over a
    // provider does not post.
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("POP3_HOST")), QStringLiteral("pop.oud"));
    const MailProvider &open = provider(false);
    bewerking.mailProviderOvernemen(open, false);
    // This single post stores both sides, so the second call must keep what the first one put in
    // the row.
    fx.dm.cdsAlginst->post();

    EXPECT_EQ(opgeslagen(fx, QStringLiteral("POP3_HOST")), beveiligd.pop3);
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("POP3_PORT")), QString::number(beveiligd.pop3Poort));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("MAIL_SSL")), QStringLiteral("J"));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("SNMTP_HOST")), open.smtp);
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("SNMTP_PORT")), QString::number(open.smtpPoort));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("SMTP_SSL")), QStringLiteral("N"));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("AUTHENT")), QStringLiteral("N"));
}

// The defaults hold an address for Plantion as well, and EM_EDE already has the user's own. Taking
// over Aalsmeer must replace EM_VEL2 and leave EM_EDE alone.
TEST(InstellingenBewerking, AnAuctionsDefaultsFillItsOwnAddressesOnly)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_EDE = 'plantion@eigen.nl', EM_VEL2 = 'oud@eigen.nl'"));
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    EdiStandaard standaard;
    standaard.aalsmeer = QStringLiteral("edi@aalsmeer.example");
    standaard.plantion = QStringLiteral("edi@plantion.example");

    InstellingenBewerking bewerking{fx.dm};
    bewerking.ediStandaardOvernemen(TVeiling::Aalsmeer, standaard);
    fx.dm.cdsAlginst->post();

    EXPECT_EQ(opgeslagen(fx, QStringLiteral("EM_VEL2")), QStringLiteral("edi@aalsmeer.example"));
    // EM_SUB2 is filled along with the address, although the test sets nothing but the two
    // addresses in the defaults.
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("EM_SUB2")), QStringLiteral("FLOWAV;QUB"));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("EM_EDE")), QStringLiteral("plantion@eigen.nl"));
}

TEST(InstellingenBewerking, CarriersAreStoredAtOnceAndAFolderWithThePost)
{
    testsupport::TestDM fx;
    InstellingenBewerking bewerking{fx.dm};
    bewerking.vervoerdersBewaren(2, {false, true, false});
    // No post comes before this check, so vervoerdersBewaren has to write to the database itself.
    // The flag is stored as a lower-case 'n'.
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("PLA_DC")), QStringLiteral("n"));
    EXPECT_EQ(bewerking.vervoerders(2), (Vervoerders{false, true, false}));

    const QString voor = opgeslagen(fx, QStringLiteral("DIR4"));
    // The index counts from zero while the columns count from one, so 3 lands in DIR4. The new
    // folder can be read back through map at once, but the table keeps the old one until the post.
    bewerking.zetMap(3, QStringLiteral("/fotos/nieuw/"));
    EXPECT_EQ(bewerking.map(3), QStringLiteral("/fotos/nieuw/"));
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("DIR4")), voor);
    fx.dm.cdsAlginst->post();
    EXPECT_EQ(opgeslagen(fx, QStringLiteral("DIR4")), QStringLiteral("/fotos/nieuw/"));
}
