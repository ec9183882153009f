// The text between the first opening and the first closing tag, with its
// edge cases: missing tags, a closing tag first, repeated tags, case.
#include "core/net/xmltag.h"

#include <gtest/gtest.h>

using namespace core;

TEST(XMLTagWaarde, Gevallen)
{
    const struct {
        const char *tekst;
        const char *tag;
        const char *waarde;
    } gevallen[] = {
        {"<Reeks>AB</Reeks>", "Reeks", "AB"},
        {"</Reeks>", "Reeks", ""},                          // only a closing tag
        {"<Reeks>AB", "Reeks", ""},                         // only an opening tag
        {"", "Reeks", ""},
        {"<Reeks>A</Reeks><Reeks>B</Reeks>", "Reeks", "A"}, // the first of two
        {"</Reeks><Reeks>A</Reeks>", "Reeks", ""},          // closing tag before opening tag
        {"<reeks>A</reeks>", "Reeks", ""},                  // exact case
        {"<Reeks>A</reeks></Reeks>", "Reeks", "A</reeks>"},
        {"<Reeks></Reeks>", "Reeks", ""},
        {"<Reeks> A \r\n</Reeks>", "Reeks", " A \r\n"},     // nothing trimmed
        {"<Reeks a=\"1\">A</Reeks>", "Reeks", ""},          // no attributes
        {"<Message>R&amp;D</Message>", "Message", "R&amp;D"}, // no entities
        {"<a><a>x</a></a>", "a", "<a>x"},                   // no nesting
        {"<Reeks2>B</Reeks2><Reeks>A</Reeks>", "Reeks", "A"},
        {"<Reeks>A</Reeks>", "", ""},
        {"<Briefnummers><Reeks>QZ</Reeks><Einddatum>20240131</Einddatum></Briefnummers>", "Einddatum", "20240131"},
        {"<soap:Fault><faultstring>Server was unable</faultstring></soap:Fault>", "faultstring", "Server was unable"},
        {"<Naam>Kwekerij Ëlst</Naam>", "Naam", "Kwekerij Ëlst"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(XMLTagWaarde(QString::fromUtf8(g.tekst), QString::fromUtf8(g.tag)), QString::fromUtf8(g.waarde));
    }
}
