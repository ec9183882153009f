// TDM_EAB: creation, the datasets of the current note and their write-back,
// the note's pictures, and the names of outgoing message files.
#include "deliverynotes/notes/dmeab.h"

#include "core/database/dm.h"
#include "core/shell/hoofdvenster.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/notes/eabdataset.h"
#include "deliverynotes/notes/eabsoort.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "deliverynotes/notes/transactie.h"
#include "deliverynotes/sending/berichtbestandsnaam.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/actions/wijzigingen.h"

#include <algorithm>

namespace deliverynotes {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

const QString parEAB = QStringLiteral("EAB");

} // namespace

// The parts receive *this before the body has set cdsEAB and the other dataset pointers, so their
// constructors must not use those. Members are built in the order of the header, where m_datasets
// follows the parts; only the body may fill it.
TDM_EAB::TDM_EAB(core::TDM &dm, masterdata::TDM_VBN &vbn, imagebank::Aanvoerbriefbeelden &beeldbank, platform::Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_vbn(vbn)
    , m_beeldbank(beeldbank)
    , m_dialogs(dialogs)
    , m_barcodes(dm, *this)
    , m_bestellingen(dm, vbn, *this)
    , m_karren(*this)
    , m_ekt(dm, vbn, *this)
    , m_aperaks(dm, vbn, *this)
    , m_naw(dm, *this)
    , m_versie(*this, dialogs)
    , m_soorten(*this, dialogs)
    , m_overzicht(dm, this)
{
    setObjectName(QStringLiteral("DM_EAB"));
    maakNotaDatasets();
    // Added after the note's own datasets, which keeps the order datasets() promises and lets the
    // destructor close these too.
    for (Dataset *ds : m_overzicht.datasets())
        m_datasets.push_back(ds);
}

QSqlDatabase TDM_EAB::sqlConn() const
{
    return m_dm.sqlConn();
}

const QString &TDM_EAB::verbinding() const
{
    return m_dm.verbinding();
}

// This body runs before the parts are destroyed, so whatever a close sets off can still reach
// them.
TDM_EAB::~TDM_EAB()
{
    for (Dataset *ds : m_datasets)
        ds->close();
}

Dataset *TDM_EAB::maak(const char *naam, const QString &sql)
{
    Dataset *ds = EABDataset(m_dm.verbinding(), naam, sql, this);
    ds->setReadOnly(false);
    ds->setAnswerer(m_dialogs);
    // Both handlers make a post or delete go straight to cdsApplyUpdates. A caller that assigns
    // its own handler afterwards replaces this one and must do the write itself, as cdsPartijen
    // does for afterDelete.
    ds->afterPost = [this](Dataset &d) { cdsApplyUpdates(&d); };
    ds->afterDelete = [this](Dataset &d) { cdsApplyUpdates(&d); };
    m_datasets.push_back(ds);
    return ds;
}

void TDM_EAB::maakNotaDatasets()
{
    // For the tables selected by lot instead of by note. It uses the same :EAB parameter, so
    // ZetEABQueries can set one name on each dataset of the note.
    const QString vanPartijen = QStringLiteral("(select NUMMER from EAB_PARTIJEN where EAB = :EAB)");
    cdsEAB = maak("cdsEAB", QStringLiteral("select * from EAB where NUMMER = :EAB"));
    // The note carries its version: the save moves it first, in its own
    // transaction, over the version it read (EABVersie), and statements of
    // the program fill in the note's totals and send marks in between.
    cdsEAB->setGuardedByRowVersion(true);
    cdsPartijen = maak("cdsPartijen", QStringLiteral("select * from EAB_PARTIJEN where EAB = :EAB order by VOLGNUMMER"));
    cdsPartij_Beelden = maak("cdsPartij_Beelden",
                             QStringLiteral("select * from EAB_PARTIJ_BEELDEN where PARTIJ in %1 order by PARTIJ, VOLGNUMMER").arg(vanPartijen));
    cdsMonsterkar_Beelden = maak("cdsMonsterkar_Beelden",
                                 QStringLiteral("select * from EAB_MONSTERKAR_BEELDEN where EAB = :EAB order by VOLGNUMMER"));
    cdsPartij_Brief = maak("cdsPartij_Brief", QStringLiteral("select * from EAB_PARTIJ_BRIEF where PARTIJ in %1").arg(vanPartijen));
    cdsPartij_Sorteerkoden = maak("cdsPartij_Sorteerkoden",
                                  QStringLiteral("select * from EAB_PARTIJ_SORTEERKODEN where PARTIJ in %1 order by PARTIJ, VOLGNUMMER")
                                      .arg(vanPartijen));
    cdsKarren = maak("cdsKarren", QStringLiteral("select * from KARREN where EAB = :EAB order by NUMMER"));
    cdsBrieven = maak("cdsBrieven",
                      QStringLiteral("select * from BRIEVEN where NUMMER in (select BRIEF from EAB_KAR_BRIEF where KAR in "
                                     "(select NUMMER from KARREN where EAB = :EAB)) order by NUMMER"));
    // The order matters to OpenDatasets, which opens the header first. Being in this list also
    // makes cdsApplyUpdates write a dataset through NotaSchrijven; a new dataset of the note left
    // out of it would be written without the version guard.
    m_notaDatasets = {cdsEAB, cdsPartijen, cdsPartij_Beelden, cdsMonsterkar_Beelden,
                      cdsPartij_Brief, cdsPartij_Sorteerkoden, cdsKarren, cdsBrieven};
    // Gives each query a bound parameter from the start. -1 is no note's number here: eabOfHuidige
    // reads it as "the current note".
    for (Dataset *ds : m_notaDatasets)
        ds->setParam(parEAB, -1);
    // The link table has no key of its own.
    cdsPartij_Brief->setKeyFields(QStringLiteral("PARTIJ;BRIEF"));
    cdsPartij_Beelden->setIndexFieldNames(QStringLiteral("PARTIJ;VOLGNUMMER"));
    cdsMonsterkar_Beelden->setIndexFieldNames(QStringLiteral("VOLGNUMMER"));

    // The code list's dataset must already exist when this module is built. Both lookups match the
    // row's SORTEERKODE with FEATURE_TYPE_ID; they differ only in the column they show.
    Dataset *kenmerktypen = m_vbn.cdsKenmerktype;
    cdsPartij_Sorteerkoden->addLookupField(QStringLiteral("SK"), QMetaType::QString, 3, QStringLiteral("SORTEERKODE"),
                                           kenmerktypen, QStringLiteral("FEATURE_TYPE_ID"), QStringLiteral("FEATURE_TYPE_ID"));
    cdsPartij_Sorteerkoden->addLookupField(QStringLiteral("omschrijving"), QMetaType::QString, 35, QStringLiteral("SORTEERKODE"),
                                           kenmerktypen, QStringLiteral("FEATURE_TYPE_ID"),
                                           QStringLiteral("DUTCH_FEATURE_TYPE_DESCRIPTION"));

    cdsEAB->addCalculatedField(QStringLiteral("status"), QMetaType::Int);
    cdsEAB->addCalculatedField(QStringLiteral("status_omschrijving"), QMetaType::QString, 30);
    // The status is worked out from the row alone and not stored. BERICHT and VERZONDEN count only
    // as filled or null, so their contents do not matter here.
    cdsEAB->onCalcFields = [](Dataset &ds) {
        const int status = BepaalStatus({ds.fieldByName(QStringLiteral("APERAK_STATUS")).value(),
                                         !ds.fieldByName(QStringLiteral("BERICHT")).isNull(),
                                         !ds.fieldByName(QStringLiteral("VERZONDEN")).isNull(),
                                         ds.fieldByName(QStringLiteral("FUSTEN_GEVEILD")).asInteger(),
                                         ds.fieldByName(QStringLiteral("FUSTENTOTAAL")).asInteger()});
        ds.fieldByName(QStringLiteral("status")).setAsInteger(status);
        ds.fieldByName(QStringLiteral("status_omschrijving")).setAsString(StatusTekst(status));
    };
    // A large lot is stored as one, whatever kind of note it came from.
    cdsEAB->beforePost = [this](Dataset &ds) {
        // This only ever sets the mark: a note that is not a large lot keeps the GP it has.
        platform::Field &gp = ds.fieldByName(QStringLiteral("GP"));
        if (m_soorten.IsGrotePartij() && !IsJa(gp.asString()))
            gp.setAsString(QStringLiteral("J"));
    };
    // The link to the note is filled in at each post, so whoever adds a picture need not set it.
    // It needs an open note, as HuidigeEAB gives 0 without one.
    cdsMonsterkar_Beelden->beforePost = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("EAB")).setAsInteger(HuidigeEAB());
    };
    // A lot goes with its sort codes, pictures and letter links.
    cdsPartijen->beforeDelete = [this](Dataset &ds) { m_teVerwijderen = ds.fieldByName(QStringLiteral("NUMMER")).asInteger(); };
    // Replaces the handler from maak. The row is gone by now, hence the number kept by
    // beforeDelete. The dependent rows are removed only when the lot's own delete had no failures,
    // and both run inside one NotaSchrijven. cdsApplyUpdates calls NotaSchrijven again within it,
    // so that method has to allow nesting.
    cdsPartijen->afterDelete = [this](Dataset &ds) {
        const int partij = m_teVerwijderen;
        m_versie.NotaSchrijven([&] {
            if (cdsApplyUpdates(&ds) == 0)
                VerwijderPartijRijen(m_dm.sqlConn(), HuidigeEAB(), partij);
        });
    };
}

// Every post and delete of the module's own note datasets ends here. The result is one of three:
// failed rows are logged and shown, a successful change is announced to open lists, and a call
// without pending changes announces nothing.
int TDM_EAB::cdsApplyUpdates(Dataset *dataset)
{
    // Taken before the write, because rows written successfully are no longer pending afterwards.
    const bool gewijzigd = dataset->changeCount() > 0;
    int fouten = 0;
    // The current note's rows are written only over the note as this copy read it.
    if (gewijzigd && std::find(m_notaDatasets.begin(), m_notaDatasets.end(), dataset) != m_notaDatasets.end())
        m_versie.NotaSchrijven([&] { fouten = dataset->applyUpdates(0); });
    else
        fouten = dataset->applyUpdates(0);
    if (fouten > 0) {
        Log::error(LogChannel::DeliveryNoteData, dataset->objectName() + QStringLiteral(": ") + dataset->lastApplyError());
        // A write that runs in a transaction (a lot deleted with its rows)
        // tells its failure once that has ended: no row waits on the grower.
        const QString melding = QString::number(fouten) + QStringLiteral("\n\n") + dataset->lastApplyError();
        // The text is captured by value, since the message may be shown after this function has
        // returned.
        platform::Transactions::afterCommit(m_dm.verbinding(), [this, melding] { m_dialogs.showMessage(melding); });
    } else if (gewijzigd) {
        // Open lists of notes follow what the editor wrote.
        const int eab = HuidigeEAB();
        // Only cdsPartijen reports as Partijen; the rest, trolleys and pictures included, reports
        // as Notas. Without a current note the list of numbers is empty.
        platform::Wijzigingen::meld(m_dm.verbinding(), dataset == cdsPartijen ? platform::Gegevens::Partijen : platform::Gegevens::Notas,
                                    eab == 0 ? QList<int>{} : QList<int>{eab});
    }
    return fouten;
}

// versieLezen comes last, when the header is closed and HuidigeEAB already gives 0.
void TDM_EAB::SluitDatasets()
{
    for (Dataset *ds : m_notaDatasets)
        ds->close();
    m_versie.versieLezen();
}

// Sets the parameter and nothing more. OpenEAB closes the datasets before it and opens them after
// it, so the new number takes effect at that open.
void TDM_EAB::ZetEABQueries(int eab)
{
    for (Dataset *ds : m_notaDatasets)
        ds->setParam(parEAB, eab);
}

void TDM_EAB::OpenDatasets()
{
    for (Dataset *ds : m_notaDatasets)
        ds->open();
}

// The order is fixed: close, set the number, open, read the version. SluitDatasets has already
// called versieLezen with nothing open, so it is called again here for the note just read. A
// number without a row leaves the header open but empty, and HuidigeEAB then returns 0.
void TDM_EAB::OpenEAB(int eab)
{
    Log::info(LogChannel::DeliveryNoteData, QStringLiteral("OpenEAB ") + QString::number(eab));
    SluitDatasets();
    ZetEABQueries(eab);
    OpenDatasets();
    m_versie.versieLezen();
}

// A closed header and an open one without a row both give 0, which cdsApplyUpdates and
// HeeftBericht take as "no note".
int TDM_EAB::HuidigeEAB() const
{
    if (!cdsEAB->active() || cdsEAB->isEmpty())
        return 0;
    return cdsEAB->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

QString TDM_EAB::veld(const char *naam) const
{
    if (!cdsEAB->active())
        return {};
    return cdsEAB->fieldByName(QString::fromLatin1(naam)).asString();
}

int TDM_EAB::getal(const char *naam) const
{
    if (!cdsEAB->active())
        return 0;
    return cdsEAB->fieldByName(QString::fromLatin1(naam)).asInteger();
}

// Like the other Partij getters this reads the row cdsPartijen stands on, so moving to another lot
// changes what they return.
int TDM_EAB::PartijNummer() const
{
    return cdsPartijen->integer("NUMMER");
}

int TDM_EAB::PartijOrdernummer() const
{
    return cdsPartijen->integer("INTERN_ORDERNUMMER");
}

QString TDM_EAB::PartijVolgletter() const
{
    return cdsPartijen->trimmedText("VOLGLETTER");
}

QString TDM_EAB::PartijOmschrijving() const
{
    return cdsPartijen->trimmedText("OMSCHRIJVING");
}

QString TDM_EAB::PartijProductcode() const
{
    return cdsPartijen->text("PRODUCTCODE");
}

// Unlike veld and getal, this does not test for a closed header: call it with a note open.
QDateTime TDM_EAB::Aanvoerdatum() const
{
    return cdsEAB->fieldByName(QStringLiteral("AANVOERDATUM")).asDateTime();
}

QDate TDM_EAB::Veildatum() const
{
    return cdsEAB->fieldByName(QStringLiteral("VEILDATUM")).asDate();
}

QString TDM_EAB::Bericht() const
{
    return cdsEAB->text("BERICHT");
}

QString TDM_EAB::Opstelblok() const
{
    return cdsEAB->text("OPSTELBLOK");
}

int TDM_EAB::Transportmiddel() const
{
    return cdsEAB->integer("TRANSPORTMIDDEL");
}

QString TDM_EAB::TekstAfleverlocatie() const
{
    return cdsEAB->trimmedText("TEKST_AFLEVERLOCATIE");
}

QString TDM_EAB::Locatietype() const
{
    return cdsEAB->trimmedText("LOCATIETYPE");
}

QString TDM_EAB::EANEindlocatie() const
{
    return cdsEAB->trimmedText("EAN_EINDLOCATIE");
}

QString TDM_EAB::EersteBarcode() const
{
    return cdsEAB->trimmedText("EERSTE_BARCODE");
}

QString TDM_EAB::EANKoper() const
{
    return cdsEAB->trimmedText("EAN_KOPER");
}

QString TDM_EAB::KoperNaam() const
{
    return cdsEAB->trimmedText("KOPER_NAAM");
}

// Only -1 is replaced. With note 812 open, -1 gives 812, while 0 stays 0.
int TDM_EAB::eabOfHuidige(int eab) const
{
    return eab == -1 ? HuidigeEAB() : eab;
}

// The filter holds the lot number of this moment, such as PARTIJ=57, and does not follow the lot;
// call it again after another lot becomes current. Because of the index on PARTIJ and VOLGNUMMER,
// first() lands on the lot's lowest position.
void TDM_EAB::FilterPartijBeelden()
{
    cdsPartij_Beelden->setFilter(QStringLiteral("PARTIJ=") + QString::number(cdsPartijen->fieldByName(QStringLiteral("NUMMER")).asInteger()));
    cdsPartij_Beelden->setFiltered(true);
    cdsPartij_Beelden->first();
}

// Gives a lot its pictures: with metCode a photo code first, then the standard pictures of the
// product. The rows go to the database by SQL and not through cdsPartij_Beelden. Grower number and
// year come from the current note, so with metCode that must be open and be the note of this lot.
void TDM_EAB::PartijBeeldenVanProduct(int product, int partij, bool metCode, const QString &code)
{
    // A lot's picture already in a position keeps it; any other failure
    // reaches the caller with the database's reason.
    platform::SqlOpdracht bezet(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where PARTIJ = ? and VOLGNUMMER = ?"));
    platform::SqlOpdracht invoegen(
        m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE, BESTAND) values (?, ?, ?, ?)"));
    const auto voegToe = [&, partij](int volgnummer, const QString &beeldcode, const QString &bestand) {
        if (bezet.eersteWaarde({partij, volgnummer}).toInt() == 0)
            invoegen.voerUit({partij, volgnummer, platform::tekstOfNull(beeldcode), platform::tekstOfNull(bestand)});
    };
    // The position goes up for each picture, also when its place is taken: that picture is
    // skipped, not moved on. With metCode, two product pictures and position 2 occupied, the photo
    // code goes to 1, the first picture is left out and the second goes to 3.
    int volgnummer = 0;
    if (metCode) {
        // A code of six characters loses its first one, so 012345 becomes 12345; other lengths
        // stay whole. The year adds only its last digit, 4 for 2024.
        const QString eigenCode = code.size() == 6 ? code.mid(1) : code;
        const QString jaar = QString::number(cdsEAB->fieldByName(QStringLiteral("AANVOERDATUM")).asDate().year());
        const QString fotocode = core::IntToStrNullen(getal("KWEKERNUMMER"), 6) + core::StrNullen(eigenCode, 5) + jaar.right(1);
        voegToe(++volgnummer, fotocode, {});
    }
    struct Beeld {
        QString id;
        QString bestand;
    };
    std::vector<Beeld> beelden;
    // Only links marked STANDAARD 'J' to pictures of the image bank account in use count, and
    // VOLGNR decides which position each one gets. A product without them adds nothing here.
    for (const QSqlRecord &r : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select B.BEELDID, B.BESTAND from PRODUCT_BEELDEN P join BEELDEN B "
                                                                                "on B.NUMMER = P.BEELD where P.PRODUCT = ? and P.STANDAARD = 'J' "
                                                                                "and B.ACCOUNT = ? order by P.VOLGNR"),
                                                 {product, m_naw.GetBeeldbankAccount()}))
        beelden.push_back({r.value(0).toString().trimmed(), r.value(1).toString()});
    for (const Beeld &beeld : beelden)
        voegToe(++volgnummer, beeld.id, beeld.bestand);
    // The inserts went past the dataset, so an open one would not show them without this.
    if (cdsPartij_Beelden->active())
        cdsPartij_Beelden->refresh();
}

TDM_EAB::Sorteerkode5en6 TDM_EAB::GetSorteerkode5en6(int partij)
{
    // The column name is put into the SQL text itself, so pass only fixed names as below; lot and
    // position are bound. Each call reads the database, so sort codes edited but not yet written
    // are not seen.
    const auto opPositie = [this, partij](int positie, const char *kolom) {
        return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select %1 from EAB_PARTIJ_SORTEERKODEN where PARTIJ = ? and VOLGNUMMER = ?").arg(QLatin1String(kolom)),
                          {partij, positie})
            .toString();
    };
    return {opPositie(5, "SORTEERKODE"), opPositie(5, "WAARDE"), opPositie(6, "SORTEERKODE"), opPositie(6, "WAARDE")};
}

// Looks in the nearest place first: the header in memory, then the row the overview stands on, and
// only then the database. The test for 0 matters, because without a note HuidigeEAB is 0 too and
// the closed header would be read.
bool TDM_EAB::HeeftBericht(int eab)
{
    if (eab == HuidigeEAB() && eab != 0)
        return !cdsEAB->fieldByName(QStringLiteral("BERICHT")).isNull();
    // The overview helps only if its current row happens to be this note; it is not searched, so
    // its position stays as it was.
    const Dataset *lijst = m_overzicht.cdsEABInfo;
    if (lijst->active() && !lijst->isEmpty() && lijst->fieldByName(QStringLiteral("NUMMER")).asInteger() == eab)
        return !lijst->fieldByName(QStringLiteral("BERICHT")).isNull();
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(NUMMER) from EAB where NUMMER = ? and BERICHT is not null"), {eab}).toInt() > 0;
}

int TDM_EAB::AantalAfgedruktNietVerzonden()
{
    return core::AantalAfgedruktNietVerzonden(m_dm);
}

QString TDM_EAB::NieuweEABBestandsnaam(bool verzonden, const QDate &datum)
{
    // The namespace must be written out: inside the class the bare name finds this member, which
    // hides the free function.
    return deliverynotes::NieuweEABBestandsnaam(m_dm, verzonden, datum);
}

QString TDM_EAB::NieuweEKTBestandsnaam(const QDate &datum)
{
    const QString map = m_dm.mappen().Get_MapNietVerzondenEKT();
    // The name is checked for being free in this one folder. Nothing is put between folder and
    // name, so the folder has to end in its separator.
    return map + VrijeBestandsnaam(BerichtSoort::EKT, datum, {map});
}

} // namespace deliverynotes
