// A SOAP reply is read only as far as an answer of the service can go: a
// 100 MB reply is refused with that reason, with or without its length
// announced, the connection is closed long before the end and nothing of the
// reply is handed on.
#include "core/net/soappost.h"
#include "tests/support/servers/grootantwoord.h"

#include <gtest/gtest.h>

TEST(SoapPost, AReplyLongerThanAnAnswerCanBeIsRefusedEarly)
{
    struct Geval {
        const char *naam;
        bool lengteVooraf;
        qint64 grens;
        const char *reden;
    };
    for (const Geval &g : {Geval{"lengte vooraf, standaardgrens", true, core::SoapVerzoek{}.grootsteAntwoord, "antwoord groter dan 16 MB"},
                           Geval{"in stukken, standaardgrens", false, core::SoapVerzoek{}.grootsteAntwoord, "antwoord groter dan 16 MB"},
                           Geval{"in stukken, kleine grens", false, 256 * 1024, "antwoord groter dan 256 kB"}}) {
        SCOPED_TRACE(g.naam);
        testsupport::GrootAntwoord server(g.lengteVooraf);
        core::SoapVerzoek verzoek{QStringLiteral("http://127.0.0.1:%1/dienst.asmx").arg(server.poort()), QStringLiteral("urn:GetImage"),
                                  "<Envelope/>", 60};
        verzoek.grootsteAntwoord = g.grens;
        const core::SoapPostUitkomst uitkomst = core::SoapPost(verzoek);
        EXPECT_TRUE(uitkomst.transportfout.startsWith(QString::fromLatin1(g.reden))) << uitkomst.transportfout.toStdString();
        EXPECT_FALSE(uitkomst.tijdVerstreken);
        EXPECT_TRUE(uitkomst.inhoud.isEmpty()) << uitkomst.inhoud.size();
        EXPECT_TRUE(server.clientGestopt());
        // Stopped at the bound, give or take what the sockets buffer.
        EXPECT_LT(server.verstuurd(), quint64(g.grens) + 8 * 1024 * 1024) << server.verstuurd();
    }
}
