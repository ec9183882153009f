/*
 * Answers questions about companies, participants and locations by combining three sources: the
 * participants in memory, the code-list file and the main database. Number questions try the
 * participant first, then the company row, and for the FH number also the grower's NAW rows. The
 * buyer question builds on these: it searches the buyers, and only for an EAN they lack does it
 * ask for a number and a name and add a row. The searches fill two shared datasets, whose current
 * row GekozenBedrijf and GekozenLocatie read afterwards. Text values are bound through
 * TekstParameter instead of being put in the SQL.
 */
#include "masterdata/codelists/vbnrelaties.h"

#include "core/database/dm.h"
#include "masterdata/codelists/vbnlijsten.h"
#include "masterdata/codelists/vbntekstparameter.h"
#include "masterdata/codelists/vbnverbinding.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/dataset.h"
#include "platform/system/logging.h"

namespace masterdata {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

// "?" stands for a GLN nobody knows.
const QString onbekendeGLN = QStringLiteral("?");

} // namespace

VBNRelaties::VBNRelaties(VbnVerbinding &verbinding, const VbnLijsten &lijsten, core::TDM &dm, Dataset &bedrijven,
                         Dataset &locaties)
    : m_verbinding(verbinding)
    , m_lijsten(lijsten)
    , m_dm(dm)
    , m_bedrijven(bedrijven)
    , m_locaties(locaties)
{
}

// The GLN is bound as given, without trimming. Both a missing database and a missing row give an
// empty name, since value(0) of an empty list is an invalid QVariant.
QString VBNRelaties::GetBedrijfsnaam(const QString &gln)
{
    const auto rij = m_verbinding.vraag(QStringLiteral("select BEDRIJFSNAAM from BEDRIJFSCODE where BEDRIJFSCODE = %1").arg(TekstParameter()), {gln});
    return rij ? rij->value(0).toString() : QString();
}

QString VBNRelaties::GetBedrijfsnaamVolledig(const QString &gln)
{
    try {
        // Each part has its own coalesce because joining with a null gives null in SQL. With name
        // "Flora" and legal name "Flora BV" the result is "Flora[Flora BV]"; without a legal name
        // the brackets disappear too and "Flora" remains.
        const auto rij = m_verbinding.vraag(QStringLiteral("select coalesce(BEDRIJFSNAAM, '') || coalesce('[' || JURIDISCHE_NAAM || ']', '') "
                                              "from BEDRIJFSCODE where BEDRIJFSCODE = %1").arg(TekstParameter()),
                               {gln});
        return rij ? rij->value(0).toString() : gln;
    } catch (const core::DatabaseError &fout) {
        // The name stands in as the code itself; the reason stays in the log.
        Log::warning(LogChannel::Sql, QStringLiteral("Bedrijfsnaam van %1 niet op te vragen: %2").arg(gln, fout.reden()));
        return gln;
    }
}

QString VBNRelaties::GetDeelnemerEmail(const QString &gln) const
{
    const std::optional<VBNDeelnemer> deelnemer = m_lijsten.deelnemer(gln.trimmed());
    return deelnemer ? deelnemer->email : QString();
}

// The returned text is meant for display and is not empty for an unknown code: "123" gives "123"
// followed by the notice. Callers must therefore use gevonden to see whether the participant
// exists. It is set to false first, so the early returns leave it right.
QString VBNRelaties::GetDeelnemerNaam(const QString &gln, bool &gevonden) const
{
    const QString code = gln.trimmed();
    gevonden = false;
    if (code.isEmpty() || code == onbekendeGLN)
        return {};
    const std::optional<VBNDeelnemer> deelnemer = m_lijsten.deelnemer(code);
    if (!deelnemer)
        return code + QStringLiteral(" (KOMT NIET VOOR IN DEELNEMERSLIJST )");
    gevonden = true;
    return QStringLiteral("%1 [%2] ").arg(deelnemer->naam, deelnemer->email);
}

// The pointer to member and the column name select the same auction's number in the two sources,
// so they must be passed as a matching pair. A participant's number counts only when it is above
// 0; with 0 the company row still gets its chance. The GLN must arrive trimmed, as it is used here
// unchanged.
int VBNRelaties::registratienummer(const QString &gln, int VBNDeelnemer::*deelnemerNummer, const char *bedrijfKolom)
{
    if (const std::optional<VBNDeelnemer> deelnemer = m_lijsten.deelnemer(gln); deelnemer && (*deelnemer).*deelnemerNummer > 0)
        return (*deelnemer).*deelnemerNummer;
    try {
        // A column name cannot be a bound parameter, so it is put into the statement as text; it
        // must stay a fixed name from the code. The GLN is bound.
        const auto rij = m_verbinding.vraag(QStringLiteral("select %1 from BEDRIJFSCODE where BEDRIJFSCODE = %2")
                                   .arg(QLatin1String(bedrijfKolom), TekstParameter()),
                               {gln});
        // A missing row and a null number both become 0, the value the callers treat as "not
        // found".
        return rij ? rij->value(0).toInt() : 0;
    } catch (const core::DatabaseError &fout) {
        // The number counts as absent; the reason stays in the log.
        Log::warning(LogChannel::Sql, QStringLiteral("%1 van %2 niet op te vragen: %3").arg(QLatin1String(bedrijfKolom), gln, fout.reden()));
        return 0;
    }
}

int VBNRelaties::GetFHKwekernummer(const QString &gln)
{
    return fhKwekernummer(gln, nullptr);
}

int VBNRelaties::GetFHKwekernummer(const QString &gln, platform::Dialogs &vragen)
{
    return fhKwekernummer(gln, &vragen);
}

// The shared body of both GetFHKwekernummer overloads; a null vragen means that nothing is shown.
// Sources are tried in the order participant, company, NAW row, and a later one is asked only
// while the number is still 0.
int VBNRelaties::fhKwekernummer(const QString &gln, platform::Dialogs *vragen)
{
    const QString code = gln.trimmed();
    // The unknown GLN ends here without a message, even when vragen is given, and without any
    // look-up.
    if (code == onbekendeGLN)
        return 0;
    int nummer = registratienummer(code, &VBNDeelnemer::fhRegNr, "FH_ADMINNR");
    // The grower's own rows know their GLN too; an empty GLN matches none.
    if (nummer == 0 && !code.isEmpty() && m_dm.cdsNAW->active())
        nummer = m_dm.cdsNAW->lookup(QStringLiteral("EAN"), code, QStringLiteral("KWEKER")).toInt();
    if (nummer == 0 && vragen)
        vragen->showMessage(KwekernummerOnbepaald(code));
    return nummer;
}

QString VBNRelaties::KwekernummerOnbepaald(const QString &gln)
{
    return QStringLiteral("Let op! Kwekernummer onbepaald. Het EAN (%1) nummer komt niet voor in de "
                          "VBN-datalijsten, en ook in de NAW-tabel.")
        .arg(gln.trimmed());
}

// Unlike the FH number, this one and the Plantion number have no fallback to the NAW rows and
// never show a message.
int VBNRelaties::GetVBAKwekernummer(const QString &gln)
{
    return registratienummer(gln.trimmed(), &VBNDeelnemer::vbaRegNr, "VBA_ADMINNR");
}

int VBNRelaties::GetPlantionKwekernummer(const QString &gln)
{
    return registratienummer(gln.trimmed(), &VBNDeelnemer::plantionRegNr, "PLANTION_ADMINNR");
}

int VBNRelaties::GetKwekernummerBijGLN(const QString &gln, platform::Dialogs &vragen)
{
    return kwekernummerBijGLN(gln, &vragen);
}

int VBNRelaties::GetKwekernummerBijGLN(const QString &gln)
{
    return kwekernummerBijGLN(gln, nullptr);
}

// Takes the first number that is not 0, in the order FH, VBA, Plantion. The result does not tell
// which auction it belongs to. Only the FH step gets vragen.
int VBNRelaties::kwekernummerBijGLN(const QString &gln, platform::Dialogs *vragen)
{
    int nummer = fhKwekernummer(gln, vragen);
    if (nummer == 0)
        nummer = GetVBAKwekernummer(gln);
    if (nummer == 0)
        nummer = GetPlantionKwekernummer(gln);
    return nummer;
}

// kopernummer is the FH number of the buyer, not the key of the row. The outcomes are tried in
// order: an existing buyer, the "?" code, then the code lists. A row is added only when a number
// above 0 was found; otherwise the outputs hold that number and whatever name the company has,
// possibly empty.
void VBNRelaties::GetKoperBijEAN(const QString &ean, int &kopernummer, QString &kopernaam, platform::Dialogs &vragen)
{
    const QString code = ean.trimmed();
    if (code.isEmpty())
        return;
    if (zoekKoper(code)) {
        // zoekKoper leaves the buyer it found as the current row, so the fields can be read
        // directly. Nothing may move the dataset in between.
        const Dataset &kopers = *m_dm.cdsKopers;
        kopernummer = kopers.fieldByName(QStringLiteral("FH_ADM_NR")).asInteger();
        kopernaam = kopers.fieldByName(QStringLiteral("NAAM")).asString();
        return;
    }
    // This test comes after the search, so a buyer row stored with "?" as its EAN would be used
    // first.
    if (code == onbekendeGLN) {
        kopernummer = 0;
        kopernaam = QStringLiteral("[onbekende koper]");
        return;
    }
    kopernummer = GetFHKwekernummer(code, vragen);
    kopernaam = GetBedrijfsnaam(code);
    if (kopernummer > 0)
        voegKoperToe(code, kopernummer, kopernaam, vragen);
}

// Finds the buyer among all buyers, hidden ones included (the list usually
// shows only the visible ones), makes it visible and leaves it current; the
// list's filter stays as it was.
bool VBNRelaties::zoekKoper(const QString &ean)
{
    Dataset &kopers = *m_dm.cdsKopers;
    const QString eanVeld = QStringLiteral("EAN_CODE");
    // When the current row is already the buyer, the filter is left alone and no search is needed.
    // The stored code is trimmed for this comparison, and the caller passes a trimmed one.
    bool gevonden = !kopers.isEmpty() && kopers.fieldByName(eanVeld).asString().trimmed() == ean;
    const bool gefilterd = kopers.filtered();
    if (!gevonden) {
        kopers.setFiltered(false);
        gevonden = kopers.locate(eanVeld, ean);
    }
    platform::Field &zichtbaar = kopers.fieldByName(QStringLiteral("ZICHTBAAR"));
    // The row is made visible while the filter is still off. If the filter went on first, a hidden
    // buyer could drop out of view and the bookmark below would have no row to return to.
    if (gevonden && zichtbaar.asString().trimmed() != QStringLiteral("J"))
        m_dm.SetFieldValue(zichtbaar, QStringLiteral("J"), true);
    // True only when this call switched the filter off. The position is saved before the filter
    // goes back on, because refiltering may move the current row; it is restored only for a buyer
    // that was found.
    if (gefilterd && !kopers.filtered()) {
        const platform::Bookmark koper = kopers.bookmark();
        kopers.setFiltered(true);
        if (gevonden)
            kopers.gotoBookmark(koper);
    }
    return gevonden;
}

// Two numbers are involved: nummer is the new key in NUMMER, and kopernummer is the auction number
// stored in FH_ADM_NR. The key is drawn before the append and is kept to find the row again after
// the post.
void VBNRelaties::voegKoperToe(const QString &ean, int kopernummer, const QString &kopernaam, platform::Dialogs &vragen)
{
    Dataset &kopers = *m_dm.cdsKopers;
    const int nummer = m_dm.NextNumber(QStringLiteral("KOPERS"));
    kopers.append();
    kopers.fieldByName(QStringLiteral("NUMMER")).setValue(nummer);
    // Company names may be longer than the buyer's name column.
    platform::Field &naam = kopers.fieldByName(QStringLiteral("NAAM"));
    // A size of 0 or less is taken as no limit. With a size of 30, a name of 45 characters is
    // stored as its first 30, while the message below still shows the whole name.
    naam.setValue(naam.size() > 0 ? kopernaam.left(naam.size()) : kopernaam);
    kopers.fieldByName(QStringLiteral("EAN_CODE")).setValue(ean);
    kopers.fieldByName(QStringLiteral("FH_ADM_NR")).setValue(kopernummer);
    kopers.fieldByName(QStringLiteral("ZICHTBAAR")).setValue(QStringLiteral("J"));
    kopers.post();
    // The write-back after the post has warned and dropped the row when the
    // database refused it; then there is no new buyer to announce.
    if (kopers.lookup(QStringLiteral("NUMMER"), nummer, QStringLiteral("NUMMER")).isNull())
        return;
    vragen.showMessage(QStringLiteral("Nieuwe koper toegevoegd aan koperstabel.\n nr: %1\nnaam: %2").arg(kopernummer).arg(kopernaam));
}

// An unknown location, or no code-list database, gives the code itself in brackets, so the caller
// always has something to show. The location's description appears only together with its name.
QString VBNRelaties::GetLocatieAdres(const QString &locatiecode)
{
    const auto rij = m_verbinding.vraag(QStringLiteral("select STRAATNAAM, HUISNUMMER, TOEVOEGING, PLAATSNAAM, LOCATIENAAM, LOCATIEOMSCHRIJVING "
                                          "from LOCATIES where LOCATIECODE = %1").arg(TekstParameter()),
                           {locatiecode});
    // The two failures look different: no database gives nullopt, no row gives an empty list. Both
    // must be caught here, since at() below may not be used past the end of the list.
    if (!rij || rij->isEmpty())
        return QStringLiteral("(%1)").arg(locatiecode);
    const auto tekst = [&rij](int kolom) { return rij->at(kolom).toString(); };
    // Only a null street leads to "[geen adres]"; the other parts are still added. With place
    // "Dorp", name "Hal 3" and description "Noord" that gives "[geen adres], Dorp (Hal 3; Noord)".
    // A null house number or addition simply adds no text.
    QString adres = rij->at(0).isNull() ? QStringLiteral("[geen adres]") : tekst(0) + tekst(1) + tekst(2);
    if (!tekst(3).isEmpty())
        adres += QStringLiteral(", ") + tekst(3);
    if (!tekst(4).isEmpty()) {
        adres += QStringLiteral(" (") + tekst(4);
        if (!tekst(5).isEmpty())
            adres += QStringLiteral("; ") + tekst(5);
        adres += QLatin1Char(')');
    }
    return adres;
}

// Name and number widen the search: a company that matches either one is found. With both blank
// there is no condition and all companies are listed.
void VBNRelaties::ZoekBedrijven(const QString &naam, const QString &nummer)
{
    const QString naamTekst = naam.trimmed().toUpper();
    const QString nummerTekst = nummer.trimmed();
    const QString opNaam = QStringLiteral("upper(BEDRIJFSNAAM) containing %1").arg(TekstParameter(QStringLiteral("naam")));
    // The numbers are compared as text, so a part is enough: "12" finds 4123 in any of the three
    // auction columns. The outer brackets keep the three tests together as one condition.
    const QString opNummer = QStringLiteral("(cast(FH_ADMINNR as varchar(11)) containing %1 "
                                            "or cast(VBA_ADMINNR as varchar(11)) containing %1 "
                                            "or cast(PLANTION_ADMINNR as varchar(11)) containing %1)")
                                 .arg(TekstParameter(QStringLiteral("nummer")));
    QString voorwaarde;
    if (!naamTekst.isEmpty() && !nummerTekst.isEmpty())
        voorwaarde = opNummer + QStringLiteral(" or ") + opNaam;
    else if (!naamTekst.isEmpty())
        voorwaarde = opNaam;
    else if (!nummerTekst.isEmpty())
        voorwaarde = opNummer;

    // Closed first: no earlier result stays in view, not after a stop either.
    m_bedrijven.close();
    if (!m_verbinding.zorgVoorVerbinding())
        return;
    // Only the names that occur in the chosen condition are bound, so the map must follow the same
    // blank tests as the condition above.
    QVariantMap waarden;
    if (!naamTekst.isEmpty())
        waarden.insert(QStringLiteral("naam"), naamTekst);
    if (!nummerTekst.isEmpty())
        waarden.insert(QStringLiteral("nummer"), nummerTekst);
    m_verbinding.openMetParameters(&m_bedrijven,
                      QStringLiteral("select * from BEDRIJFSCODE") + (voorwaarde.isEmpty() ? QString() : QStringLiteral(" where ") + voorwaarde),
                      waarden);
}

// Here the two texts narrow each other, joined with "and", unlike the company search. Code "871"
// with name "hal" finds locations that have 871 in either code and HAL in either the description
// or the name. Blank texts add no condition.
void VBNRelaties::ZoekLocaties(const QString &code, const QString &naam)
{
    const QString codeTekst = code.trimmed().toUpper();
    const QString naamTekst = naam.trimmed().toUpper();
    // The same named parameter appears twice in each condition but is bound once. The brackets are
    // needed because "and" binds more strongly than "or" when both conditions are joined.
    const QString opCode = QStringLiteral("(LOCATIECODE containing %1 or BEDRIJFSCODE containing %1)").arg(TekstParameter(QStringLiteral("code")));
    const QString opNaam = QStringLiteral("(upper(LOCATIEOMSCHRIJVING) containing %1 or upper(LOCATIENAAM) containing %1)")
                               .arg(TekstParameter(QStringLiteral("naam")));
    QStringList voorwaarden;
    QVariantMap waarden;
    if (!naamTekst.isEmpty()) {
        voorwaarden << opNaam;
        waarden.insert(QStringLiteral("naam"), naamTekst);
    }
    if (!codeTekst.isEmpty()) {
        voorwaarden << opCode;
        waarden.insert(QStringLiteral("code"), codeTekst);
    }
    const QString sql = QStringLiteral("select * from LOCATIES")
                        + (voorwaarden.isEmpty() ? QString() : QStringLiteral(" where ") + voorwaarden.join(QStringLiteral(" and ")));
    Log::info(LogChannel::Sql, sql);
    // Closing comes before the connection check, which can return early or stop the action; the
    // previous result is then already gone.
    m_locaties.close();
    if (!m_verbinding.zorgVoorVerbinding())
        return;
    m_verbinding.openMetParameters(&m_locaties, sql, waarden);
}

void VBNRelaties::AlleLocaties()
{
    ZoekLocaties(QString(), QString());
}

namespace {

// Shared by both result lists. Reading the field needs an open dataset with a current row, so a
// search that was never run or found nothing gives an empty code.
QString bedrijfscode(const platform::Dataset &lijst)
{
    if (!lijst.active() || lijst.isEmpty())
        return {};
    return lijst.fieldByName(QStringLiteral("BEDRIJFSCODE")).asString();
}

} // namespace

QString VBNRelaties::GekozenBedrijf() const
{
    return bedrijfscode(m_bedrijven);
}

QString VBNRelaties::GekozenLocatie() const
{
    return bedrijfscode(m_locaties);
}

} // namespace masterdata
