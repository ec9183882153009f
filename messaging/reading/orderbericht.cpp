// Reading an order (ORDERS) or order response (ORDRSP) file: the header
// segments into TOrderBericht, every segment of a LIN group into its
// TOrder_Item, with the packing groups of level 2 (container) and 3 (trolley).
#include "messaging/reading/orderbericht.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/database/sqlopdracht.h"
#include "messaging/reading/edibericht.h"
#include "messaging/parsing/edidatum.h"
#include "messaging/parsing/edielementen.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/system/logging.h"

#include <array>
#include <stdexcept>

namespace messaging {

using platform::Log;
using platform::LogChannel;

namespace {

bool begint(const QString &regel, const char *tekst)
{
    return regel.startsWith(QLatin1StringView(tekst));
}

bool begintMetEen(const QString &regel, std::initializer_list<const char *> teksten)
{
    for (const char *tekst : teksten)
        if (begint(regel, tekst))
            return true;
    return false;
}

// GetalNaMasker with `standaard` also when the mask is missing.
int getal(const QString &regel, QStringView masker, int standaard)
{
    const int waarde = GetalNaMasker(regel, masker, standaard);
    // -2 is how GetalNaMasker reports a missing mask; callers here see one default for both a
    // missing mask and an unusable number.
    return waarde == -2 ? standaard : waarde;
}

bool isKopsegment(const QString &regel)
{
    // Some prefixes, such as DTM+137 and UNS+, are in isRegelsegment too. Which list wins depends
    // on who asks first: leesKop asks this one, the main loop of Lees_ORDERBericht asks
    // isRegelsegment. So DTM+137 sets the order date in the header and is passed over between the
    // lines.
    return begintMetEen(regel, {"UNA", "UNB", "UNH", "BGM+", "DTM+137", "UNS+", "UNT+", "UNZ+", "UNT"});
}

bool isRegelsegment(const QString &regel, bool detail)
{
    // A packing segment counts only after a line segment has been seen since the last header;
    // before that the main loop skips it.
    if (begint(regel, "PAC+"))
        return detail;
    // NAD is listed per party, so a NAD with another qualifier is skipped by the main loop without
    // a report.
    return begintMetEen(regel, {"LIN+",    "PIA+",    "IMD+",    "QTY+",    "DTM+",    "DOC+",    "FTX+",    "CCI+",
                                "CAV+",    "PAT+",    "PRI+",    "CUX+",    "MEA+",    "PCI+",    "NAD+BY",  "NAD+DP",
                                "NAD+FO",  "NAD+GX",  "NAD+MF",  "NAD+MA",  "NAD+HC",  "NAD+SE",  "NAD+SR",  "RFF+",
                                "CTA+",    "COM+",    "RCS+",    "UNS+",    "UNT+",    "UNZ+"});
}

struct FtxLabel {
    const char *kwalificatie;
    const char *label;
};

// Each label ends in its only colon. LeesOrderitemRegel joins label and text and splits them again
// at the first colon, so a colon earlier in a label would push part of the label into the text.
constexpr std::array<FtxLabel, 13> ftxLabels{{
    {"AAA", "Goederen omschrijving:"},
    {"AAI", "Algemene informatie:"},
    {"AAO", "Foutomschrijving:"},
    {"AAY", "Zelfkeur:"},
    {"ABM", "Onward routing information:"},
    {"ACB", "Aanvullende info:"},
    {"ALC", "Allowance/charge information:"},
    {"CHG", "Change information:"},
    {"CLR", "Beladings opmerkingen:"},
    {"COI", "Order informatie:"},
    {"DIN", "Levering instructies:"},
    {"KWA", "Kwaliteitscode:"},
    {"PRD", "Product informatie:"},
}};

// Appends `deel` to `tekst`, a space between.
void voegToe(QString &tekst, const QString &deel)
{
    // An empty part adds nothing, not even the space, so a text kind without content leaves the
    // earlier text as it was.
    if (deel.isEmpty())
        return;
    tekst += tekst.isEmpty() ? deel : u' ' + deel;
}

} // namespace

QString FTXOmschrijving(const QString &regel)
{
    // The qualifier must stand between two plus signs: "FTX+AAI+++tekst" gives "Algemene
    // informatie:". A qualifier that is not in the table gives an empty string, which
    // LeesOrderitemRegel takes as "not a text to keep with the line".
    const QStringView na = QStringView(regel).mid(1);
    for (const FtxLabel &ftx : ftxLabels) {
        if (na.contains(QStringLiteral("+%1+").arg(QLatin1StringView(ftx.kwalificatie))))
            return QString::fromUtf8(ftx.label);
    }
    return {};
}

namespace {

// The segment readers of one order file; they fill the TEDIBericht's order.
class OrderLezer {
public:
    // `order` refers to the message's own Order, so what is read lands there at once and stays
    // there when a later segment throws. The reader must not outlive the message.
    OrderLezer(core::TDM &dm, masterdata::TDM_VBN &vbn, TEDIBericht &bericht)
        : m_dm(dm), m_vbn(vbn), b(bericht), order(bericht.Order)
    {
    }

    void Lees_OrderinfoRegel(const QString &regel);
    void LeesOrderitemRegel(const QString &regel);
    void LeesFustRegel(const QString &regel);
    void LeesBeladingRegel(const QString &regel);

private:
    TOrder_Item &item(const QString &regel);
    void OrderItemToevoegen();
    void controleerBedrijfscode();
    void leesArtikelnummers(const QString &regel, TOrder_Item &it);
    void leesNAD(const QString &regel, TOrder_Item &it);
    void leesLabel(const QString &regel, TOrder_Item &it);

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TEDIBericht &b;
    TOrderBericht &order;
};

void OrderLezer::OrderItemToevoegen()
{
    Log::enterMethod(LogChannel::Edi, QStringLiteral("OrderItemToevoegen"));
    TOrder_Item nieuw;
    // Numbers run from 1 in file order. A new UNH does not empty Items, so the count goes on
    // across the messages of one file.
    nieuw.ITEM = int(order.Items.size()) + 1;
    order.Items.push_back(nieuw);
    Log::exitMethod(LogChannel::Edi, QStringLiteral("OrderItemToevoegen"));
}

// The line the segment belongs to: the last one. A segment before the first
// LIN has none and counts as a faulty line.
TOrder_Item &OrderLezer::item(const QString &regel)
{
    // The three line readers catch this and hand the segment to OnFouteRegel, after which reading
    // goes on with the next one.
    if (order.Items.empty())
        throw std::runtime_error("segment voor de eerste LIN: " + regel.toStdString());
    return order.Items.back();
}

void OrderLezer::controleerBedrijfscode()
{
    platform::Dataset &alginst = *m_dm.cdsAlginst;
    const QString ontvanger = order.OntvangerGLN;
    // With several sets of address data the receiver may be any one of them, so the code is only
    // looked up in NAW. An unknown code gives a warning; the grower's own EAN is neither compared
    // nor changed.
    if (m_dm.instellingen().meerNAW()) {
        const QVariant aantal = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from NAW where EAN = ?"), {ontvanger});
        if (aantal.toInt() == 0)
            b.Vragen().warning(
                QStringLiteral("Onbekende bedrijfscode %1 (niet ingevoerd in NAW-beheer).").arg(ontvanger) + u'\n'
                + QStringLiteral("Voer deze code in bij de juiste NAW-gegevens in Tulvermark voor een juiste response "));
        return;
    }
    platform::Field &ean = alginst.fieldByName(QStringLiteral("EAN"));
    const QString huidig = m_dm.instellingen().ean().trimmed();
    // Nothing is asked when the codes agree, which includes a file without a receiver code while
    // none has been entered either.
    if (huidig == ontvanger)
        return;
    // The grower's own code changes only when the grower says so, also when none was entered yet.
    const QString vraag = huidig.isEmpty()
        ? QStringLiteral("Deze order is gericht aan bedrijfscode %1.").arg(ontvanger) + u'\n'
            + QStringLiteral("U heeft uw bedrijfscode nog niet in Tulvermark ingevoerd.")
            + QStringLiteral("Wilt u deze code overnemen? Vergeet echter niet de waarde te controleren. "
                             "(algemene instellingen, veld \"EAN\")")
        : QStringLiteral("Deze order is gericht aan bedrijfscode %1.").arg(ontvanger) + u'\n'
            + QStringLiteral("U heeft een andere bedrijfscode in Tulvermark ingevoerd.")
            + QStringLiteral("Wilt u de code in Tulvermark aanpassen ? \nZo niet, neem dan contact op met de afzender "
                             "van deze order, zodat deze de juiste EAN-code stuurt")
            + QStringLiteral("\n\n") + QStringLiteral("Uw huidige %1 code wijzigen in %2?").arg(huidig, ontvanger);
    // One Enter must not change it: the code names the grower in clock transactions, photo codes and the image bank.
    const platform::Answer antwoord =
        b.Vragen().ask(vraag, platform::Buttons::YesNo, platform::DialogIcon::Confirmation, platform::Answer::No);
    if (antwoord == platform::Answer::Yes) {
        m_dm.SetFieldValue(ean, ontvanger, true);
        Log::info(LogChannel::Edi, QStringLiteral("Eigen bedrijfscode gewijzigd van \"%1\" in \"%2\" op grond van een order")
                                       .arg(huidig, ontvanger));
    } else
        b.Vragen().showMessage(QStringLiteral("Uw code is niet aangepast. Neem contact op met de afzender."));
}

void OrderLezer::Lees_OrderinfoRegel(const QString &regel)
{
    Log::enterMethod(LogChannel::Edi, QStringLiteral("Lees_OrderinfoRegel"));
    if (begint(regel, "UNB")) {
        order.AfzenderGLN = ElementNaMasker(regel, u"+:+", u':');
        order.OntvangerGLN = ElementNaMasker(regel, u"+++", u':');
        // Runs after OntvangerGLN is set, because the check reads it from the order. An exception
        // from here is caught for UNB in Lees_ORDERBericht, so a failing check does not stop the
        // order from being read.
        controleerBedrijfscode();
    } else if (begint(regel, "UNH")) {
        // A condition segment at the end of the previous message must not claim a text of this
        // one.
        order.VorigSegment.clear();
        order.Referentie = ElementVanafPositie(regel, 5, u'+');
    } else if (begint(regel, "BGM+220") || begint(regel, "BGM+231")) {
        order.DocumentID = ElementNaMasker(regel, u"+::+", u':');
        order.DocumentVnr = getal(regel, u"+::+:", -1);
    } else if (begint(regel, "BGM")) {
        // Reached by every BGM whose code is not 220 or 231, since those are tested first. The
        // exception passes through leesKop, which forgives UNB alone, and ends the reading of the
        // whole file.
        const QString melding = QStringLiteral("Ongeldige documentcode : %1. (105=Eenheidsorder, 221=Verzamelorder) "
                                               "Bericht wordt niet ingelezen")
                                    .arg(getal(regel, u"+", -1));
        b.Vragen().warning(melding);
        throw std::runtime_error(melding.toStdString());
    } else if (begint(regel, "DTM+137")) {
        // Positions count from 1: "DTM+137:" is eight characters long, so the date starts at 9.
        // The other fixed positions are derived in the same way, as 9 after "PRI+AAE:".
        order.Orderdatum = DatumTijdVanafPositie(regel, 9);
    } else {
        b.MeldOnbekendeRegel(regel);
    }
    Log::exitMethod(LogChannel::Edi, QStringLiteral("Lees_OrderinfoRegel"));
}

void OrderLezer::leesArtikelnummers(const QString &regel, TOrder_Item &it)
{
    QString plussen = QStringLiteral("++");
    // The mask grows by one plus each round: "++" leads to the first number after "PIA+5", "+++"
    // to the second, up to five. The first empty number ends the list, so numbers behind a gap are
    // not read.
    for (int n = 0; n < 5; ++n, plussen += u'+') {
        const QString nummer = ElementNaMasker(regel, plussen, u':');
        if (nummer.isEmpty())
            return;
        it.Artikelnummers.push_back({nummer, ElementNaMasker(regel, plussen + u':', u':'),
                                     ElementNaMasker(regel, plussen + QStringLiteral(":::"), u'+')});
    }
}

void OrderLezer::leesNAD(const QString &regel, TOrder_Item &it)
{
    TNAD nad;
    nad.NAD_TYPE = ElementNaMasker(regel, u"+", u'+');
    nad.Code = ElementNaMasker(regel, u"++", u':');
    nad.HERKOMST = ElementNaMasker(regel, u"++::", QChar(0));
    // The place this party will take in NADs, counted from 0, as it is appended at the end; it is
    // used only in the warning.
    const int volgnummer = int(it.NADs.size());
    // The references that follow a party belong to it, so they are consumed here and do not come
    // back to LeesOrderitemRegel. The look-ahead leaves the first segment that is not an RFF for
    // the main loop, which steps on from the last one taken.
    while (begint(b.VolgendeRegelVooruitkijken(), "RFF+")) {
        b.VolgendeRegel();
        const QString rff = b.HuidigeRegel();
        TOrdernummers referentie{ElementNaMasker(rff, u"+", u':'), ElementNaMasker(rff, u"+:", u':'), nad.HERKOMST};
        for (const TOrdernummers &eerder : nad.Ordernummers) {
            // Type and number together must be unique within one party. The second of two equal
            // references "123" is kept as "123_a" after the warning, so both stay apart; the same
            // number under another type or another party is left alone.
            if (eerder.REFERENTIE_TYPE == referentie.REFERENTIE_TYPE && eerder.REFERENTIE == referentie.REFERENTIE) {
                b.Vragen().warning(QStringLiteral("Ordernummer niet uniek : Type: %1 Waarde: %2, NAD volgnr:%3")
                                       .arg(referentie.REFERENTIE_TYPE, referentie.REFERENTIE, QString::number(volgnummer)));
                referentie.REFERENTIE += QStringLiteral("_a");
                break;
            }
        }
        nad.Ordernummers.push_back(referentie);
    }
    it.NADs.push_back(nad);
}

void OrderLezer::leesLabel(const QString &regel, TOrder_Item &it)
{
    // Used for a PCI on the line itself and for one in a trolley group. Both write the same two
    // fields, so the last one read for a line stays.
    it.LABEL_WAARDE = ElementNaMasker(regel, u"++", u'+');
    it.LABEL_TYPE = ElementNaMasker(regel, u"++++", QChar(0));
}

void OrderLezer::LeesOrderitemRegel(const QString &regel)
{
    Log::enterMethod(LogChannel::Edi, QStringLiteral("LeesOrderitemRegel"));
    try {
        // A free text directly after an RCS belongs to that condition, not to the line. Such a
        // text skips the general text branch; FTX+ACB is then stored with the condition, another
        // kind is reported as unknown. With two texts after one RCS, the second follows an FTX and
        // goes to the line.
        const bool naVoorwaarde = order.VorigSegment.startsWith(QStringLiteral("RCS+"));
        if (begint(regel, "LIN")) {
            OrderItemToevoegen();
            TOrder_Item &it = order.Items.back();
            // A line without a product code keeps -1, and one without a status gets 41.
            it.PRODUCTCODE = getal(regel, u"+++", -1);
            it.STATUS = getal(regel, u"++", 41);
        } else if (begint(regel, "PIA+5")) {
            leesArtikelnummers(regel, item(regel));
        } else if (begint(regel, "IMD+")) {
            TOrder_Item &it = item(regel);
            it.OMSCHRIJVING = ElementNaMasker(regel, u"+++:::", QChar(0));
            // An empty or blank description is replaced by the product's name in the code lists.
            // This needs PRODUCTCODE, which the LIN before it has already set.
            if (it.OMSCHRIJVING.trimmed().isEmpty())
                it.OMSCHRIJVING = m_vbn.producten().GetProductnaam(it.PRODUCTCODE);
        } else if (begint(regel, "QTY+21") || begint(regel, "QTY+11")) {
            TOrder_Item &it = item(regel);
            // Both quantity qualifiers fill the same fields, so when a line carries both, the last
            // one read counts.
            it.AANTAL_BESTELD = getal(regel, u"+:", -1);
            it.AANTAL_BESTELD_EENHEID = ElementNaMasker(regel, u"+::", QChar(0));
        } else if (begint(regel, "DTM+2:") || begint(regel, "DTM+17:")) {
            // Before the first line the date is the order's own, for every line.
            const QDateTime datum = DatumTijdVanafPositie(regel, begint(regel, "DTM+2:") ? 7 : 8);
            (order.Items.empty() ? order.Leverdatum : item(regel).LEVERDATUM) = datum;
        } else if (begint(regel, "DTM+137:")) {
            // the order date again: read, not kept
        } else if (begint(regel, "DOC+")) {
            // The code ends at the colon when the segment has one anywhere, else at the next plus;
            // three characters of it are kept at most.
            const QString code = ElementNaMasker(regel, u"+", regel.contains(u':') ? u':' : u'+');
            item(regel).Documenten.append(code.left(3));
        } else if (!naVoorwaarde && !FTXOmschrijving(regel).isEmpty()) {
            TOrder_Item &it = item(regel);
            // The element comes un-escaped: a '?' left in it is a character of
            // the text, not a release character to honour again.
            const QString tekst = (FTXOmschrijving(regel) + ElementNaMasker(regel, u"++++", QChar(0))).trimmed();
            // The first colon is the label's, so colons in the buyer's text survive:
            // "FTX+AAI+++Bel voor 9:00" puts "Algemene informatie" in TEKST and "Bel voor 9:00" in
            // TEKST2.
            const qsizetype scheiding = tekst.indexOf(u':');
            voegToe(it.TEKST, tekst.left(scheiding).trimmed());
            // A second text of the same kind is kept beside the first, not over it.
            voegToe(it.TEKST2, scheiding < 0 ? QString() : tekst.mid(scheiding + 1).trimmed());
        } else if (begint(regel, "CCI+")) {
            TOrder_Item &it = item(regel);
            QString code = ElementNaMasker(regel, u"+++", u':');
            if (it.KenmerkCodes.contains(code)) {
                b.Vragen().warning(QStringLiteral("Ongeldige Order: Het volgende kenmerk komt meer dan 1 keer voor :")
                                   + code + u'\n' + QStringLiteral("Neem contact op met de koper hierover"));
                // The repeated characteristic is renamed, not dropped: the CAV after it needs a
                // place of its own, or its value would overwrite that of the characteristic before
                // it.
                code = QStringLiteral("X");
            }
            it.KenmerkCodes.append(code);
            // Codes and values are parallel lists. The empty value holds the place until the CAV
            // fills it, and a code without a CAV keeps it empty, so later pairs do not shift.
            it.KenmerkWaarden.append(QString());
        } else if (begint(regel, "CAV+")) {
            TOrder_Item &it = item(regel);
            // Reports lists of unequal length, and a second value for one characteristic. Reading
            // goes on after the message, and the new value replaces the old one. A CAV before any
            // CCI finds both lists empty and is dropped without a message.
            if (it.KenmerkCodes.size() != it.KenmerkWaarden.size()
                || (!it.KenmerkWaarden.isEmpty() && !it.KenmerkWaarden.last().isEmpty()))
                b.Vragen().error(QStringLiteral("Kenmerken /waarde lopen niet synchroon"));
            if (!it.KenmerkWaarden.isEmpty())
                it.KenmerkWaarden.last() = ElementNaMasker(regel, u"+", u':');
        } else if (begint(regel, "PAT+")) {
            // Payment terms are kept for an order; in any other file type read here the segment is
            // passed over without a report.
            if (b.Bestandstype() == core::TBestandsType::btOrder)
                item(regel).BETALING = ElementNaMasker(regel, u"+", QChar(0));
        } else if (begint(regel, "PRI+AAE")) {
            item(regel).VERKOOPPRIJS = BedragVanafPositie(regel, 9, u':');
        } else if (begint(regel, "PRI+INV")) {
            TOrder_Item &it = item(regel);
            it.PRIJS = BedragVanafPositie(regel, 9, u':');
            it.PRIJS_SPECIFICATIE = ElementNaMasker(regel, u"+:::", u':');
        } else if (begint(regel, "CUX+")) {
            item(regel).KOERS = ElementNaMasker(regel, u"+:", u'\'');
        } else if (begint(regel, "NAD+")) {
            leesNAD(regel, item(regel));
        } else if (begint(regel, "CTA")) {
            TOrder_Item &it = item(regel);
            // A contact hangs under the party read last. Without one the exception makes this a
            // faulty line, while a COM without a contact only shows a message.
            if (it.NADs.empty())
                throw std::runtime_error("CTA zonder NAD");
            it.NADs.back().Contacten.push_back(
                {ElementNaMasker(regel, u"++", u':'), ElementNaMasker(regel, u"++:", u':'), QString(), QString()});
        } else if (begint(regel, "PCI+")) {
            leesLabel(regel, item(regel));
        } else if (begint(regel, "RCS+")) {
            // The text stays empty until an FTX+ACB directly follows.
            item(regel).Voorwaarden.push_back(
                {ElementNaMasker(regel, u"++", u':'), ElementNaMasker(regel, u"++:::", u'+'), QString(), QString()});
        } else if (begint(regel, "FTX+ACB") && naVoorwaarde) {
            TOrder_Item &it = item(regel);
            if (!it.Voorwaarden.empty())
                it.Voorwaarden.back().TEKST = ElementNaMasker(regel, u"++++", QChar(0));
        } else if (begint(regel, "COM")) {
            TOrder_Item &it = item(regel);
            if (it.NADs.empty() || it.NADs.back().Contacten.empty()) {
                b.Vragen().showMessage(
                    QStringLiteral("Er zijn nog geen contacten in deze NAD om telefoon/fax aan te koppelen."));
            } else if (regel.contains(QStringLiteral(":TE'"))) {
                // The qualifier is matched together with the closing apostrophe, so the line must
                // still carry its segment terminator here. Numbers of another kind than TE or FX
                // are left out.
                it.NADs.back().Contacten.back().CONTACT_TELEFOON = ElementNaMasker(regel, u"+", u':');
            } else if (regel.contains(QStringLiteral(":FX'"))) {
                it.NADs.back().Contacten.back().CONTACT_FAX = ElementNaMasker(regel, u"+", u':');
            }
        } else {
            b.MeldOnbekendeRegel(regel);
        }
    } catch (const std::exception &) {
        // A fault costs only this segment: fields set before the exception stay, and the line goes
        // on with the next segment. Without a handler the segment is dropped silently.
        if (b.OnFouteRegel)
            b.OnFouteRegel(b, regel);
    }
    Log::exitMethod(LogChannel::Edi, QStringLiteral("LeesOrderitemRegel"));
}

void OrderLezer::LeesFustRegel(const QString &regel)
{
    try {
        TOrder_Item &it = item(regel);
        if (begint(regel, "PAC++2") && regel.mid(1).contains(QStringLiteral("VBN'"))) {
            // A code from the VBN list names the exact container, and its kind is looked up from
            // it. A segment ending in EF gives the kind itself and leaves FUSTCODE as it was.
            it.FUSTCODE = getal(regel, u"+++", -1);
            // The lookup has its own catch, so a failing code list gives a warning but keeps the
            // container code and does not mark the segment as faulty.
            try {
                it.FUSTSOORT = m_vbn.Get_IntValue(QStringLiteral("Select FUSTSOORTCODE from FUSTEN where FUSTCODE = ?"), {it.FUSTCODE});
            } catch (const std::exception &) {
                b.Vragen().warning(QStringLiteral("Fout bij vepalen van Fustsoort. Herstart Tulvermark en probeer "
                                                  "het bericht nogmaals in te lezen..."));
            }
        } else if (begint(regel, "PAC++2") && regel.contains(QStringLiteral("EF'"))) {
            it.FUSTSOORT = getal(regel, u"+++", 0);
        } else if (begint(regel, "MEA+AAE")) {
            // The unit stands before the colon and the number after it: "MEA+AAE++1:80" gives unit
            // 1 and content 80.
            it.FUSTINHOUD = getal(regel, u"+++:", 0);
            it.FUSTINHOUD_EENHEID = getal(regel, u"+++", 0);
        }
    } catch (const std::exception &) {
        if (b.OnFouteRegel)
            b.OnFouteRegel(b, regel);
    }
}

void OrderLezer::LeesBeladingRegel(const QString &regel)
{
    try {
        TOrder_Item &it = item(regel);
        if (const int karren = getal(regel, u"PAC+", -1); begint(regel, "PAC+") && karren > 0) {
            it.MAX_KARREN = karren;
            it.MAX_KARREN_EENHEID = ElementNaMasker(regel, u"++", u':');
        } else if (begint(regel, "PAC++3")) {
            it.TRANSPORTMIDDEL = getal(regel, u"+++", 0);
            // Instructions follow only when a colon comes right after the 3; without it an earlier
            // instruction is cleared, so it cannot linger beside the new TRANSPORTMIDDEL.
            it.BELADINGSINSTRUCTIES = begint(regel, "PAC++3:") ? ElementNaMasker(regel, u"++3:", u'+') : QString();
        } else if (begint(regel, "MEA+AAE")) {
            // The same segment as in LeesFustRegel, but here the number before the colon chooses
            // the field: "MEA+AAE++2:50" sets BossenPerKar to 50. A missing number reads as 0 and
            // ends in the message below.
            const int soort = getal(regel, u"+++", 0);
            const int waarde = getal(regel, u"+++:", 0);
            if (soort == 1)
                it.TM_AANTAL = waarde;
            else if (soort == 2)
                it.BossenPerKar = waarde;
            else if (soort == 4)
                it.AANTAL_TABLEAUS = waarde;
            else
                b.Vragen().showMessage(QStringLiteral("CHECK MEA: code is niet 1 of 4. Wat wordt dan bedoeld ?? "));
        } else if (begint(regel, "PCI+")) {
            leesLabel(regel, it);
        }
    } catch (const std::exception &) {
        if (b.OnFouteRegel)
            b.OnFouteRegel(b, regel);
    }
}

// A buyer often dates only the first line, or the order as a whole: a line
// without a date of its own takes the order's date, else that of the first
// line that carries one, so that every line read can be answered. What the
// buyer sent for the line is kept beside it.
void LeverdatumAanvullen(TOrderBericht &order)
{
    QDateTime datum = order.Leverdatum;
    for (TOrder_Item &it : order.Items) {
        // Taken before the second loop fills LEVERDATUM, as afterwards a borrowed date could not
        // be told from a received one. It stays invalid when neither the line nor the order has a
        // date.
        it.OntvangenLeverdatum = it.LEVERDATUM.isValid() ? it.LEVERDATUM : order.Leverdatum;
        if (!datum.isValid())
            datum = it.LEVERDATUM;
    }
    // With no date anywhere the lines stay undated.
    if (!datum.isValid())
        return;
    for (TOrder_Item &it : order.Items)
        if (!it.LEVERDATUM.isValid())
            it.LEVERDATUM = datum;
}

} // namespace

void TEDIBericht::Lees_ORDERBericht()
{
    Log::enterMethod(LogChannel::Edi, QStringLiteral("Lees_ORDERBericht"));
    OrderLezer lezer(m_dm, m_vbn, *this);
    // The loops below test m_einde but do not set it themselves once started, so they rely on
    // GaNaarRegel to raise it behind the last line.
    const auto volgende = [this] { GaNaarRegel(m_cursor + 1); };
    const auto leesKop = [&] {
        // Reads header segments until one of another kind, which is left under the cursor for the
        // main loop.
        while (!m_einde && isKopsegment(m_regels[m_cursor])) {
            const QString regel = m_regels[m_cursor];
            try {
                lezer.Lees_OrderinfoRegel(regel);
            } catch (const std::exception &) {
                // Only the interchange header may fail and leave the file readable.
                if (!begint(regel, "UNB"))
                    throw;
                meld(OnFouteRegel, regel);
            }
            volgende();
        }
    };

    // Reading starts at the first line whatever the cursor was, but Order is not emptied here:
    // lines are added to what it already holds.
    m_cursor = 0;
    m_einde = m_regels.isEmpty();
    bool detail = false;
    leesKop();
    while (!m_einde) {
        const QString regel = m_regels[m_cursor];
        if (isRegelsegment(regel, detail)) {
            detail = true;
            // Set before the readers run, because LeesOrderitemRegel looks at it to recognise a
            // text that follows an RCS. For the first line of the file value() gives an empty
            // string.
            Order.VorigSegment = m_regels.value(m_cursor - 1);
            // A measure or label means something else under a container than under a trolley, so
            // each group is read to its end by its own reader. The inner loop stops at the first
            // foreign segment, so a PAC++3 right after a container group starts its own group in
            // the next round.
            if (begint(regel, "PAC++2")) {
                while (!m_einde && begintMetEen(m_regels[m_cursor], {"PAC++2", "MEA+AAE", "PCI+"})) {
                    lezer.LeesFustRegel(m_regels[m_cursor]);
                    volgende();
                }
            } else if (begint(regel, "PAC++3")) {
                while (!m_einde && begintMetEen(m_regels[m_cursor], {"PAC++3", "MEA+AAE", "PCI+"})) {
                    lezer.LeesBeladingRegel(m_regels[m_cursor]);
                    volgende();
                }
            } else {
                lezer.LeesOrderitemRegel(regel);
                volgende();
            }
        } else if (isKopsegment(regel)) {
            // A further message in the same file starts again without line segments, so packing
            // segments are skipped until its first one.
            detail = false;
            leesKop();
        } else {
            volgende();
        }
    }
    // Only now are all lines known, and with them the first date that can be lent to the others.
    LeverdatumAanvullen(Order);
    // With several messages in one file this is the reference of the last UNH.
    m_referentie = Order.Referentie;
    Log::exitMethod(LogChannel::Edi, QStringLiteral("Lees_ORDERBericht"));
}

} // namespace messaging
