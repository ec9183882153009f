// The acknowledgements (APERAK) with their error lines, and the link of
// every acknowledgement to its note.
#include "deliverynotes/notes/dmeabaperak.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"

#include "deliverynotes/sending/aperakkoppeling.h"
#include "deliverynotes/notes/eabdataset.h"
#include "deliverynotes/notes/eaboverzicht.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

namespace deliverynotes {

using platform::Dataset;
using platform::Field;
using platform::Log;
using platform::LogChannel;

namespace {

// Ends in a space, so a where or order by clause can be appended directly. FOUTTYPE comes from a
// subquery, which keeps one row per acknowledgement however many error lines it has: lines of type
// 1 and 3 give 3, no lines give 0.
const QString aperakKolommen = QStringLiteral(
    "select A.NUMMER, A.DATUM, A.BERICHTTYPE, A.KWEKERNUMMER, A.BRON_DOCUMENT_ID, A.BRON_DATUM, A.BRON_BERICHTTYPE, "
    "A.BRON_DOCUMENTTYPE, A.PARTIJ, A.PARTIJ_VOLGLETTER, A.TEKST, A.EAB, "
    "(select coalesce(max(F.FOUTTYPE), 0) from APERAK_FOUTREGELS F where F.APERAK = A.NUMMER) as FOUTTYPE "
    "from APERAK A ");

// The newest acknowledgement first: the one that decides a note's status.
const QString nieuwsteEerst = QStringLiteral("order by A.DATUM desc, A.NUMMER desc");

const QString foutregelsVan = QStringLiteral(
    "select APERAK, VOLGNUMMER, PARTIJREF, TEKST, FOUTTYPE, FOUTCODE, REFERENTIES from APERAK_FOUTREGELS "
    "where APERAK = :APERAK order by VOLGNUMMER");

// The description of a message or document type in the code lists' data element 1001.
QString dataelement1001(masterdata::TDM_VBN &vbn, const QString &code)
{
    // A blank code skips the lookup and yields an empty text, which the callers turn into their
    // "Onbekend" wording.
    if (code.trimmed().isEmpty())
        return {};
    return vbn.GetDataelementOmschrijving(1001, code.trimmed(), false).trimmed();
}

// Opens `ds` on `sql`; its one parameter, when it has one, takes `waarde`.
void heropen(Dataset *ds, const QString &sql, const QString &parameter = {}, const QVariant &waarde = {})
{
    // The statement is replaced only while the dataset is closed. Old parameters go before the new
    // one is set, so NUMMER from OpenAperak does not linger when the next statement expects EAB.
    ds->close();
    ds->setCommandText(sql);
    ds->clearParams();
    if (!parameter.isEmpty())
        ds->setParam(parameter, waarde);
    ds->open();
}

void openFoutregels(Dataset *ds, int aperak)
{
    heropen(ds, foutregelsVan, QStringLiteral("APERAK"), aperak);
}

} // namespace

// The two fixed codes are compared exactly as passed, so the caller trims first: "962 " would miss
// its fixed text and go to the code lists.
QString AperakBerichttypeTekst(masterdata::TDM_VBN &vbn, const QString &code)
{
    if (code == QStringLiteral("962"))
        return QStringLiteral("BEVESTIGINGSBERICHT");
    if (code == QStringLiteral("963"))
        return QStringLiteral("FOUTBERICHT");
    const QString omschrijving = dataelement1001(vbn, code);
    return omschrijving.isEmpty() ? QStringLiteral("Onbekend Berichttype (%1)").arg(code) : omschrijving;
}

// The initialisers use the parameters, not m_dm and m_nota: the datasets are declared first in the
// class, so those members are not yet bound when the datasets are made.
EABAperaks::EABAperaks(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota)
    : cdsAperak(EABDataset(dm.verbinding(), "cdsAperak", aperakKolommen + nieuwsteEerst, &nota))
    , cdsAperak_Foutregels(EABDataset(dm.verbinding(), "cdsAperak_Foutregels", foutregelsVan, &nota))
    , m_dm(dm)
    , m_vbn(vbn)
    , m_nota(nota)
{
    // Gives the parameter a value before any acknowledgement is chosen, the same -1 that
    // OpenAperaksVanEAB passes when a note has none.
    cdsAperak_Foutregels->setParam(QStringLiteral("APERAK"), -1);

    const auto berekend = [this](const char *naam) {
        cdsAperak->addCalculatedField(QString::fromLatin1(naam), QMetaType::QString, 80);
    };
    // These names recur in the callback below and in OpenKop, so a rename has to be made in all
    // three places.
    berekend("BERICHTTYPE_OMSCHRIJVING");
    berekend("bron_berichttype_omschrijving");
    berekend("BRON_DOCUMENTTYPE_OMSCHRIJVING");
    // Runs for a record of cdsAperak and reads m_vbn through `this`, so this object must still
    // exist whenever the dataset calculates.
    cdsAperak->onCalcFields = [this](Dataset &ds) {
        const auto waarde = [&ds](const char *naam) { return ds.fieldByName(QString::fromLatin1(naam)).asString().trimmed(); };
        ds.fieldByName(QStringLiteral("BERICHTTYPE_OMSCHRIJVING")).setAsString(AperakBerichttypeTekst(m_vbn, waarde("BERICHTTYPE")));
        ds.fieldByName(QStringLiteral("bron_berichttype_omschrijving")).setAsString(BronBerichttypeTekst(waarde("BRON_BERICHTTYPE")));
        // Document types have no fixed texts as 962 and 963 do; a code without a description, say
        // 999, shows as "Onbekend Documenttype (999)".
        QString documentTekst = dataelement1001(m_vbn, waarde("BRON_DOCUMENTTYPE"));
        if (documentTekst.isEmpty())
            documentTekst = QStringLiteral("Onbekend Documenttype (%1)").arg(waarde("BRON_DOCUMENTTYPE"));
        ds.fieldByName(QStringLiteral("BRON_DOCUMENTTYPE_OMSCHRIJVING")).setAsString(documentTekst);
    };

    struct Kolom {
        const char *naam;
        const char *label;
    };
    for (const Kolom &k : {Kolom{"VOLGNUMMER", "n"}, Kolom{"PARTIJREF", "Partijregel"}, Kolom{"TEKST", "Melding"},
                           Kolom{"FOUTCODE", "Foutcode"}, Kolom{"REFERENTIES", "Overige referenties"}})
        cdsAperak_Foutregels->addDataField(QString::fromLatin1(k.naam)).setDisplayLabel(QString::fromLatin1(k.label));
    // Kept out of the loop because it needs its own display text; the field's value stays the
    // stored one and only what is shown changes.
    Field &fouttype = cdsAperak_Foutregels->addDataField(QStringLiteral("FOUTTYPE"));
    fouttype.setDisplayLabel(QStringLiteral("Fouttype"));
    fouttype.onGetText = [](const Field &veld, QString &tekst) { tekst = FoutTypeTekst(veld.value()); };
}

bool EABAperaks::OpenAperak(int nummer)
{
    heropen(cdsAperak, aperakKolommen + QStringLiteral("where A.NUMMER = :NUMMER"), QStringLiteral("NUMMER"), nummer);
    // Opened even when the acknowledgement was not found, so the error lines of an earlier one do
    // not stay behind.
    openFoutregels(cdsAperak_Foutregels, nummer);
    return !cdsAperak->isEmpty();
}

bool EABAperaks::OpenAperaksVanEAB(int eab, bool alle)
{
    // `eab` is ignored here and the error lines are left as they were. False says nothing about
    // whether rows were found.
    if (alle) {
        heropen(cdsAperak, aperakKolommen + nieuwsteEerst);
        return false;
    }
    int nota = eab;
    const Dataset *overzicht = m_nota.overzicht().cdsEABInfo;
    // Without an open, filled overview the note becomes 0 instead of the -1 that was asked for.
    if (nota == -1)
        nota = overzicht->active() && !overzicht->isEmpty() ? overzicht->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
    const QString sql = aperakKolommen + QStringLiteral("where A.EAB = :EAB ") + nieuwsteEerst;
    Log::info(LogChannel::Sql, sql + QStringLiteral(" (EAB = %1)").arg(nota));
    heropen(cdsAperak, sql, QStringLiteral("EAB"), nota);
    // Right after opening, the first record is current, and the sort makes that the newest: of
    // numbers 41 and 42 with the same DATUM, 42 is taken.
    const int nieuwste = cdsAperak->isEmpty() ? -1 : cdsAperak->fieldByName(QStringLiteral("NUMMER")).asInteger();
    Log::info(LogChannel::Sql, foutregelsVan + QStringLiteral(" (APERAK = %1)").arg(nieuwste));
    openFoutregels(cdsAperak_Foutregels, nieuwste);
    return !cdsAperak->isEmpty();
}

void EABAperaks::KoppelAperaks(platform::Dialogs &dlg, const QString &toelichting)
{
    // The message follows only once linking has returned. cdsAperak is not reopened here, so a
    // caller that wants to show the new links opens it again.
    KoppelAperaksAanEABs(m_dm);
    dlg.showMessage(toelichting.isEmpty() ? QStringLiteral("Klaar") : QStringLiteral("Klaar\n\n") + toelichting);
}

} // namespace deliverynotes
