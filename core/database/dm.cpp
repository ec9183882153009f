#include "core/database/dm.h"

#include "platform/dataset/gewijzigdelders.h"

#include "platform/database/sqlopdracht.h"

#include "core/settings/alginst.h"
#include "core/database/databaselogin.h"
#include "core/database/databaseproblemen.h"
#include "core/settings/datafolders.h"
#include "core/settings/geheimen.h"
#include "core/maintenance/programmaversie.h"
#include "core/database/sleutels.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/firebird.h"
#include "platform/database/sqlopdracht.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"
#include "platform/database/transactions.h"
#include "platform/database/verbindingsherstel.h"

#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

namespace core {

using platform::Dataset;
using platform::Log;
using platform::LogChannel;

namespace {

// The table a dataset's "select * from <table> ..." reads.
QString tabelVan(const QString &sql)
{
    const QStringList woorden = sql.simplified().toUpper().split(QLatin1Char(' '));
    const qsizetype from = woorden.indexOf(QStringLiteral("FROM"));
    return from >= 0 && from + 1 < woorden.size() ? woorden.at(from + 1) : QString();
}

bool isGeldigeTijd(const QString &tekst)
{
    for (const char *formaat : {"H:m", "H:m:s"}) {
        if (QTime::fromString(tekst.trimmed(), QString::fromLatin1(formaat)).isValid())
            return true;
    }
    return false;
}

} // namespace

TDM::TDM(platform::Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_verbinding(platform::eigenVerbindingsnaam(QStringLiteral("conQX")))
{
    setObjectName(QStringLiteral("DM"));
    cdsAlginst = maak("cdsAlginst", QStringLiteral("select * from alginst"), WriteBack::None);
    cdsBriefnummers = maak("cdsBriefnummers", QStringLiteral("select * from Briefnummers"), WriteBack::Both);
    cdsEABProdukt_Sorteerkode = maak("cdsEABProdukt_Sorteerkode", QStringLiteral("select * from EAB_PRODUKT_SORTEERKODE "), WriteBack::Both);
    cdsProdukt = maak("cdsProdukt", {}, WriteBack::Both);
    cdsFusten = maak("cdsFusten", QStringLiteral("select * from fusten"), WriteBack::Both);
    cdsOpstelblok = maak("cdsOpstelblok", QStringLiteral("select * from opstelblok"), WriteBack::Both);
    cdsKeurkode = maak("cdsKeurkode", QStringLiteral("select * from keurkode"), WriteBack::Both);
    cdsKopers = maak("cdsKopers", QStringLiteral("select * from kopers"), WriteBack::Both);
    cdsKwaliteitskode = maak("cdsKwaliteitskode", QStringLiteral("select * from kwaliteitskode"), WriteBack::Both);
    cdsLocaties = maak("cdsLocaties", QStringLiteral("select * from locaties"), WriteBack::Both);
    cdsNAW = maak("cdsNAW", QStringLiteral("select * from naw"), WriteBack::Both);
    cdsInfokode = maak("cdsInfokode", QStringLiteral("select * from infokode"), WriteBack::Both);
    cdsEindvestiging = maak("cdsEindvestiging", QStringLiteral("select * from eindvestiging"), WriteBack::Both);
    cdsTRansport = maak("cdsTRansport", QStringLiteral("select * from transport"), WriteBack::Both);
    cdsBeladingsdichtheid = maak("cdsBeladingsdichtheid", QStringLiteral("select * from beladingsdichtheid"), WriteBack::Both);
    cdsPOS3 = maak("cdsPOS3", QStringLiteral("select * from POS3"), WriteBack::Both);
    cdsIncoterms = maak("cdsIncoterms", QStringLiteral("select * from IncoTerms"), WriteBack::Both);
    cdsISO_Countrycodes = maak("cdsISO_Countrycodes", QStringLiteral("select * from ISO_Countrycodes"), WriteBack::Both);
    cdsproductlijst = maak("cdsproductlijst", {}, WriteBack::None);
    cdsVeilkalender = maak("cdsVeilkalender", QStringLiteral("select * from VEILKALENDER where dag > CURRENT_DATE"), WriteBack::Both);
    cdsFD_Belading = maak("cdsFD_Belading", QStringLiteral("select * from FD_Belading"), WriteBack::Both);

    // What the program moves by itself in rows a grower edits as a whole:
    // the next letter codes, the last-read dates and the version, a
    // product's summaries of its sort codes and photos, rewritten from their
    // own tables, and its sort-code types from the code lists, rewritten
    // after every save of a product. Another workstation's move of them
    // refuses no save and is not told as that workstation's change.
    cdsAlginst->setProgramMovedFields({QStringLiteral("LAATSTEBA3"), QStringLiteral("FHBARKODE"), QStringLiteral("LAATSTEBARKODE_PLANTION"),
                                       QStringLiteral("LAATSTEBA_AI2"), QStringLiteral("VBNDATA_DATUM"), QStringLiteral("VERSIENUMM"),
                                       QStringLiteral("DIR_NIEUWEFOTOS_LAATSGEOPEND")});
    QStringList produktDoorProgramma{QStringLiteral("OVERIGESORTEERKODEN"), QStringLiteral("FOTOCODES")};
    for (int k = 1; k <= 6; ++k)
        produktDoorProgramma << QStringLiteral("VBN_SK%1").arg(k) << QStringLiteral("VBN_SOORT_SK%1").arg(k);
    cdsProdukt->setProgramMovedFields(produktDoorProgramma);
    cdsProdukt->setParam(QStringLiteral("nummer"), 0);
    cdsProdukt->setIndexFieldNames(QStringLiteral("KODE"));
    cdsKopers->setIndexFieldNames(QStringLiteral("NAAM"));
    cdsPOS3->setIndexFieldNames(QStringLiteral("SORTEERKOD"));
    cdsIncoterms->setIndexFieldNames(QStringLiteral("nummer"));
    cdsISO_Countrycodes->setIndexFieldNames(QStringLiteral("Code"));
    cdsproductlijst->setIndexFieldNames(QStringLiteral("KODE"));
    cdsVeilkalender->addIndex(QStringLiteral("ixDag"), QStringLiteral("dag"));
    cdsVeilkalender->setIndexName(QStringLiteral("ixDag"));
    cdsFD_Belading->setIndexFieldNames(QStringLiteral("OMSCHRIJVING"));
    m_mappen = std::make_unique<Mappen>(*cdsAlginst, m_dialogs);
    m_veilingadressen = std::make_unique<Veilingadressen>(*cdsAlginst, m_dialogs);
    m_versie = std::make_unique<DatabaseVersie>(*this);
    bindAlginstEvents();
    m_producten = std::make_unique<Producten>(*this, m_dialogs);
    bindBerekendeVelden();
}

TDM::~TDM()
{
    for (Dataset *ds : m_datasets)
        ds->close();
    if (QSqlDatabase::contains(m_verbinding)) {
        QSqlDatabase::database(m_verbinding, false).close();
        QSqlDatabase::removeDatabase(m_verbinding);
    }
}

Dataset *TDM::maak(const char *naam, const QString &sql, WriteBack writeBack)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(QString::fromLatin1(naam));
    ds->setConnectionName(m_verbinding);
    ds->setCommandText(sql);
    ds->setAnswerer(m_dialogs);
    if (writeBack == WriteBack::Both) {
        // Written as soon as a row is posted or deleted; a refusal is told here,
        // once. Inside a caller's write it stops the action instead: the
        // caller's writes roll back first and the guard tells it then, so no
        // message holds their rows.
        const auto bewaren = [this](Dataset &d) {
            if (platform::Transactions::inTransaction(m_verbinding))
                BewarenOfStoppen(d);
            else if (const std::optional<Bewaarfout> fout = BewaarWijzigingen(d))
                ToonBewaarfout(*fout, m_dialogs);
        };
        ds->afterPost = bewaren;
        ds->afterDelete = bewaren;
    }
    ds->afterOpen = [](Dataset &d) { Log::note(LogChannel::General, d.objectName() + QStringLiteral(" opened")); };
    ds->afterClose = [](Dataset &d) { Log::note(LogChannel::General, d.objectName() + QStringLiteral(" closed")); };
    m_datasets.push_back(ds);
    return ds;
}

void TDM::setCodelijstverbinding(const QString &naam, const QString &vorige)
{
    if (vorige.isEmpty() || m_codelijstverbinding == vorige)
        m_codelijstverbinding = naam;
}

QSqlDatabase TDM::sqlConn() const
{
    return QSqlDatabase::database(m_verbinding, false);
}

QStringList TDM::connectieParameters() const
{
    return platform::maskedConnectionParameters(sqlConn());
}

void TDM::DataModuleCreate(const QString &databasePad, Upgradevenster &upgradevenster, platform::Dialogs &dialogs)
{
    platform::addConnection(m_verbinding, databasePad, DatabaseLogin());
    const QStringList parameters = connectieParameters();
    for (int i = 0; i < parameters.size(); ++i)
        Log::note(LogChannel::General, QStringLiteral("Param[%1] = %2").arg(i).arg(parameters.at(i)));

    // A file that is missing, empty, foreign or cut off is never attached
    // (the engine writes to the header page of what it attaches), and the
    // attach waits on the machine-wide engine lock only for a limited time.
    QSqlDatabase db = sqlConn();
    std::optional<ProbleemEnReden> probleem = ProbleemVoorOpenen(databasePad);
    if (!probleem)
        if (const auto reden = platform::waitForEngine())
            probleem = ProbleemEnReden{DatabaseProbleem::InGebruik, *reden};
    if (!probleem && !db.open()) {
        const QString reden = db.lastError().databaseText();
        probleem = ProbleemEnReden{ProbleemBijOpenen(databasePad, reden), reden};
    }
    if (probleem) {
        Log::error(LogChannel::General, QStringLiteral("Database niet te openen: ") + probleem->reden);
        const QString pad = databasePad.isEmpty() ? DataMap.database(QStringLiteral("QXData.fdb")) : databasePad;
        platform::stopMetWaarschuwing(DatabaseMelding(probleem->probleem, pad, probleem->reden));
    }
    const Startgegevens start = ControleerBruikbaar(databasePad);

    // The passwords of this database are kept encrypted with its own key.
    RegistreerGeheimen(databasePad, verbinding());
    m_versie->ControleerDatabaseVersie(dialogs, Get_BuildNummer(), upgradevenster, start.versie);

    // An upgrade may have changed the product's columns: after one they are read again.
    const QStringList produktKolommen = start.versie < Get_BuildNummer() ? kolommenVan(QStringLiteral("PRODUKT")) : start.produktKolommen;
    const auto behalve = [&produktKolommen](const QStringList &weglaten) {
        QStringList kolommen;
        for (const QString &kolom : produktKolommen)
            if (!weglaten.contains(kolom))
                kolommen << kolom;
        return kolommen;
    };
    cdsProdukt->setCommandText(QStringLiteral("select %1 from PRODUKT where NUMMER = :nummer")
                                   .arg(behalve({QStringLiteral("OVERIGESORTEERKODEN"), QStringLiteral("FOTOCODES")}).join(QStringLiteral(", "))));
    QString afgeleid;
    for (int pos = 1; pos <= 4; ++pos) {
        const QString rij = QStringLiteral("from EAB_PRODUKT_SORTEERKODE s where s.PRODUKT = p.NUMMER and s.BRIEFPOS = %1").arg(pos);
        afgeleid += QStringLiteral(", (select first 1 cast(s.WAARDE as varchar(3)) %1) as SK%2_WAARDE").arg(rij).arg(pos);
        afgeleid += QStringLiteral(", (select first 1 s.SORTEERKOD %1) as SORTEERKD%2").arg(rij).arg(pos);
    }
    QStringList lijstKolommen = behalve({QStringLiteral("BELADING")});
    for (QString &kolom : lijstKolommen)
        kolom.prepend(QStringLiteral("p."));
    cdsproductlijst->setCommandText(QStringLiteral("select %1%2 from PRODUKT p order by p.NUMMER").arg(lijstKolommen.join(QStringLiteral(", ")), afgeleid));

    OpenAlleDatasets(dialogs);
    if (!m_beschadigd.isEmpty())
        stopMet(DatabaseProbleem::Beschadigd, databasePad, m_beschadigd);
    // Without the settings row nothing of the program can work: the start
    // stops with the reason. Other data that could not be opened is told, and
    // the start goes on without it.
    if (!cdsAlginst->active())
        stopMet(DatabaseProbleem::Instellingen, databasePad, m_nietGeopend.join(QLatin1Char('\n')));
    if (!m_nietGeopend.isEmpty())
        dialogs.warning(QStringLiteral("Niet alle gegevens konden worden geopend; wat ze nodig heeft werkt niet:\n")
                        + m_nietGeopend.join(QLatin1Char('\n')));
    // A workstation without the passwords' key works on without them.
    if (const QString reden = geheimen().OnleesbaarReden(); !reden.isEmpty())
        dialogs.warning(reden);

    // A direct statement that changes only what differs: a second workstation
    // starting at the same moment meets the same write, no one's change.
    if (cdsAlginst->active() && !cdsAlginst->isEmpty()) {
        const int layout = cdsAlginst->fieldByName(QStringLiteral("FH_LAYOUT")).asInteger();
        if (layout != 0 && layout != 99) {
            platform::voerUitEigenWijziging(sqlConn(),
                                            QStringLiteral("update ALGINST set FH_LAYOUT = 0 where FH_LAYOUT is not null and FH_LAYOUT not in (0, 99)"));
            cdsAlginst->refresh();
        }
    }
    cdsKopers->setFilter(QStringLiteral("ZICHTBAAR='J' "));
    cdsKopers->setFiltered(true);
    cdsOpstelblok->setFilter(QStringLiteral("( VESTIGING = 0) OR (VESTIGING=4) "));
    cdsOpstelblok->setFiltered(true);
}

void TDM::stopMet(DatabaseProbleem probleem, const QString &pad, const QString &reden)
{
    Log::error(LogChannel::General, QStringLiteral("Database niet te openen: ") + reden);
    SluitAlleDatasetsZonderBewaren();
    sqlConn().close();
    platform::stopMetWaarschuwing(DatabaseMelding(probleem, pad, reden));
}

void TDM::SluitAlleDatasetsZonderBewaren()
{
    for (Dataset *ds : m_datasets)
        ds->close();
}

TDM::Startgegevens TDM::ControleerBruikbaar(const QString &pad)
{
    Startgegevens gegevens;
    std::optional<ProbleemEnReden> probleem;
    {
        // Every check reads in the one transaction: one of its own per
        // statement costs the engine two forced page writes each. Nothing is
        // written in it; it is rolled back as it ends.
        platform::TransactionScope lezen(m_verbinding);
        probleem = LeesStartgegevens(gegevens);
    }
    if (probleem)
        stopMet(probleem->probleem, pad, probleem->reden);
    return gegevens;
}

std::optional<ProbleemEnReden> TDM::LeesStartgegevens(Startgegevens &gegevens)
{
    const auto geweigerd = [](const QString &reden) {
        return ProbleemEnReden{IsBeschadigd(reden) ? DatabaseProbleem::Beschadigd : DatabaseProbleem::Vreemd, reden};
    };
    QSet<QString> tabellen;
    try {
        if (platform::SqlOpdracht(sqlConn(), QStringLiteral("select MON$READ_ONLY from MON$DATABASE")).eersteWaarde().toInt() == 1)
            return ProbleemEnReden{DatabaseProbleem::AlleenLezen, QStringLiteral("de database staat op alleen-lezen")};
        // The tables in one read, not a statement per table.
        platform::SqlOpdracht lijst(sqlConn(), QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS"));
        auto &q = lijst.open();
        while (q.next())
            tabellen.insert(q.value(0).toString());
    } catch (const platform::SqlFout &fout) {
        return geweigerd(fout.reden());
    }
    QStringList ontbrekend;
    for (const Dataset *ds : m_datasets) {
        if (!ds->commandText().isEmpty() && !tabellen.contains(tabelVan(ds->commandText())))
            ontbrekend << tabelVan(ds->commandText());
    }
    if (!ontbrekend.isEmpty())
        return ProbleemEnReden{DatabaseProbleem::Vreemd, QStringLiteral("tabellen ontbreken: ") + ontbrekend.join(QStringLiteral(", "))};
    const auto versie = m_versie->LeesDatabaseVersie();
    if (!versie.build)
        return geweigerd(versie.reden);
    gegevens.versie = *versie.build;
    gegevens.produktKolommen = kolommenVan(QStringLiteral("PRODUKT"));
    return std::nullopt;
}

QStringList TDM::kolommenVan(const QString &tabel)
{
    platform::SqlOpdracht opdracht(sqlConn(), QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                                                             "where rdb$relation_name = ? order by rdb$field_position"));
    auto &q = opdracht.open({tabel});
    QStringList kolommen;
    while (q.next())
        kolommen << q.value(0).toString();
    return kolommen;
}

void TDM::OpenAlleDatasets(platform::Dialogs &dialogs)
{
    m_nietGeopend.clear();
    const auto nietGeopend = [this](Dataset *ds, const std::exception &fout) {
        Log::error(LogChannel::General, QStringLiteral("Fout bij openen :") + ds->objectName() + QStringLiteral(": ")
                                            + QString::fromUtf8(fout.what()));
        m_nietGeopend << QString::fromUtf8(fout.what()); // the dataset's name and the engine's reason
    };
    // The settings row first, on its own: opening it may ask the grower
    // something and write the row, and no question waits while a
    // transaction holds rows.
    try {
        cdsAlginst->open();
    } catch (const std::exception &fout) {
        nietGeopend(cdsAlginst, fout);
    }
    {
        // One transaction for all of them: a transaction of its own per dataset
        // costs the engine two forced page writes (its start and its commit).
        platform::TransactionScope transactie(m_verbinding);
        for (Dataset *ds : m_datasets) {
            // Datasets without a statement of their own are opened by their
            // routines; the settings row tried above is not tried (and told) twice.
            if (ds->commandText().isEmpty() || ds->active() || ds == cdsAlginst)
                continue;
            try {
                ds->open();
                Log::info(LogChannel::General, QStringLiteral("Geopend :") + ds->objectName());
            } catch (const std::exception &fout) {
                nietGeopend(ds, fout);
                // A table the engine cannot read stops start-up; other failures only cost that dataset.
                if (m_beschadigd.isEmpty() && IsBeschadigd(QString::fromUtf8(fout.what())))
                    m_beschadigd = QString::fromUtf8(fout.what());
            }
        }
        // What an opened dataset completed on opening (the loading densities)
        // is written in it; a damaged database stops the start below anyway.
        if (m_beschadigd.isEmpty() && !transactie.commit())
            dialogs.error(QStringLiteral("Aanvullingen bij het openen van de gegevens zijn niet opgeslagen: ")
                          + sqlConn().lastError().databaseText());
    }
    if (m_beeldbankopslag)
        m_beeldbankopslag->BeeldbankAccountsAanvullenAlsLeeg(dialogs);
}

Beeldbankopslag &TDM::beeldbankopslag()
{
    if (!m_beeldbankopslag)
        throw std::logic_error("no image-bank storage was made on the central module");
    return *m_beeldbankopslag;
}

void TDM::zorgVoorVerbinding(const QString &melding)
{
    QSqlDatabase db = sqlConn();
    // Closed because the database was out of reach: opened again, or the
    // lost connection said in the grower's words while it stays away.
    if (db.isOpen() || platform::heropenVerbroken(db))
        return;
    const std::optional<QString> reden =
        db.isValid() ? platform::openConnection(db) : std::optional<QString>(QStringLiteral("geen verbinding ") + m_verbinding);
    if (!reden)
        return;
    Log::error(LogChannel::Sql, melding + QStringLiteral(" ") + *reden);
    platform::stopMetMelding(melding);
}

int TDM::ExecSQL(const QString &sql, const QVariantList &waarden)
{
    platform::LogScope scope(LogChannel::Sql, "TDM.ExecSQL");
    const int rijen = platform::SqlOpdracht(sqlConn(), sql).voerUit(waarden);
    Log::info(LogChannel::Sql, sql + QStringLiteral(" : ") + QString::number(rijen));
    return rijen;
}

QString TDM::HeleTabelSql(const QString &tabel)
{
    return QStringLiteral("select * from %1").arg(tabel);
}

void TDM::StartTransactie()
{
    if (platform::Transactions::inTransaction(m_verbinding))
        return;
    if (!platform::Transactions::begin(m_verbinding))
        throw DatabaseError(QStringLiteral("Transactie starten mislukt: ") + sqlConn().lastError().text());
}

void TDM::CommitTransactie()
{
    if (!platform::Transactions::inTransaction(m_verbinding))
        return;
    if (!platform::Transactions::commit(m_verbinding))
        throw DatabaseError(QStringLiteral("Transactie vastleggen mislukt: ") + sqlConn().lastError().text());
}

namespace {

// First column of the first row; a null QVariant for no row or NULL. A failing
// SELECT reaches the caller with the database's text.
QVariant eersteWaarde(TDM &dm, const QString &sql, const QVariantList &waarden)
{
    return platform::SqlOpdracht(dm.sqlConn(), sql).eersteWaarde(waarden);
}

} // namespace

int TDM::Get_IntValue(const QString &sql, const QVariantList &waarden)
{
    Log::info(LogChannel::Sql, QStringLiteral("TDM.Get_IntValue ") + sql);
    zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    const QVariant waarde = eersteWaarde(*this, sql, waarden);
    int getal = 0;
    if (!waarde.isNull()) {
        bool ok = false;
        if (waarde.typeId() == QMetaType::QString) {
            getal = waarde.toString().trimmed().toInt(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("'%1' is geen geldig geheel getal").arg(waarde.toString()).toStdString());
        } else if (waarde.typeId() == QMetaType::Double) {
            getal = qRound(waarde.toDouble());
        } else {
            getal = waarde.toInt();
        }
    }
    Log::info(LogChannel::Sql, QStringLiteral(" => Result : ") + QString::number(getal));
    return getal;
}

QString TDM::Get_StrValue(const QString &sql, const QVariantList &waarden)
{
    Log::info(LogChannel::Sql, QStringLiteral("TDM.Get_StrValue : ") + sql);
    zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    const QVariant waarde = eersteWaarde(*this, sql, waarden);
    const QString tekst = waarde.isNull() ? QString() : waarde.toString();
    Log::info(LogChannel::Sql, QStringLiteral(" => Result : ") + tekst);
    return tekst;
}

double TDM::Get_FloatValue(const QString &sql, const QVariantList &waarden)
{
    Log::info(LogChannel::Sql, QStringLiteral("TDM.Get_FloatValue : ") + sql);
    zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    const QVariant waarde = eersteWaarde(*this, sql, waarden);
    double getal = 0.0;
    if (!waarde.isNull()) {
        bool ok = false;
        getal = waarde.toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is geen geldig getal").arg(waarde.toString()).toStdString());
    }
    Log::info(LogChannel::Sql, QStringLiteral(" => Result : ") + QLocale().toString(getal));
    return getal;
}

QDateTime TDM::Get_DateValue(const QString &sql, const QVariantList &waarden)
{
    Log::info(LogChannel::Sql, QStringLiteral("TDM.Get_DateValue : ") + sql);
    zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    const QVariant waarde = eersteWaarde(*this, sql, waarden);
    QDateTime moment;
    if (waarde.typeId() == QMetaType::QDate)
        moment = waarde.toDate().startOfDay();
    else if (!waarde.isNull())
        moment = waarde.toDateTime();
    Log::info(LogChannel::Sql, QStringLiteral(" => Result : ") + QLocale().toString(moment.date(), QLocale::ShortFormat));
    return moment;
}

void TDM::OpenInto(const QString &sql, Dataset *target)
{
    // Each call reads through a dataset of its own, so a routine that calls
    // another one while it walks its rows never loses them.
    Log::info(LogChannel::Sql, QStringLiteral("OpenInto : ") + sql);
    zorgVoorVerbinding(QStringLiteral("qTmp niet verbonden !?"));
    Dataset bron;
    bron.setConnectionName(m_verbinding);
    bron.setCommandText(sql);
    try {
        bron.open();
    } catch (const std::exception &fout) {
        Log::error(LogChannel::Sql, sql);
        Log::error(LogChannel::Sql, QString::fromUtf8(fout.what()));
        throw;
    }
    target->cloneCursor(bron, false, false);
}

int TDM::NextNumber(const QString &tabel)
{
    platform::LogScope scope(LogChannel::Sql, "TDM.NextNumber");
    zorgVoorVerbinding(QStringLiteral("sqlConn niet verbonden !?"));
    try {
        const int nummer = int(VolgendNummer(sqlConn(), tabel));
        Log::info(LogChannel::Sql, tabel + QStringLiteral(" => ") + QString::number(nummer));
        return nummer;
    } catch (const SleutelFout &fout) {
        Log::error(LogChannel::Sql, QString::fromStdString(fout.what()));
        throw DatabaseError(fout.what());
    }
}

QString TDM::EmptyTableVraag(const Dataset &dataset)
{
    return QStringLiteral("Tabel %1 leegmaken? (Alle gegevens worden definitief verwijderd (!)) ").arg(dataset.objectName().mid(3));
}

void TDM::EmptyTable(platform::Dialogs &dialogs, Dataset *dataset)
{
    if (!dialogs.confirm(EmptyTableVraag(*dataset)))
        return;
    ExecSQL(QStringLiteral("Delete from ") + dataset->objectName().mid(3));
    dataset->refresh();
}

void TDM::SetFieldValue(platform::Field &field, const QVariant &waarde, bool post, bool wissen)
{
    Dataset &ds = field.dataset();
    if (!ds.editing())
        ds.edit();
    if (wissen)
        field.clear();
    else
        field.setValue(waarde);
    if (post)
        ds.post();
}

namespace {

QString bewaarFoutTekst(const Dataset &dataset)
{
    return QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... ") + dataset.objectName();
}

// The save-failure message, with the database's reason to unfold, also in the log.
Bewaarfout bewaarfout(const Dataset &dataset, const QString &reden)
{
    Bewaarfout fout{bewaarFoutTekst(dataset), reden};
    Log::error(LogChannel::General, fout.tekst + QStringLiteral(" : ") + reden);
    return fout;
}

} // namespace

void BewarenOfStoppen(Dataset &dataset)
{
    if (dataset.applyUpdates(0) == 0)
        return;
    const QString reden = dataset.lastApplyError();
    dataset.cancelUpdates();
    platform::stopMetWaarschuwing(bewaarFoutTekst(dataset), reden);
}

std::optional<Bewaarfout> BewaarWijzigingen(Dataset &dataset)
{
    if (dataset.applyUpdates(0) == 0)
        return std::nullopt;
    Bewaarfout fout = bewaarfout(dataset, dataset.lastApplyError());
    dataset.cancelUpdates();
    return fout;
}

void PostenOfInvoerHouden(Dataset &dataset)
{
    const bool nieuw = dataset.state() == platform::DatasetState::Insert;
    const platform::Bookmark rij = dataset.bookmark();
    QList<std::pair<QString, QVariant>> invoer;
    for (const platform::Field *veld : dataset.fields())
        if (!veld->isCalculated() && !veld->readOnly())
            invoer.append({veld->fieldName(), veld->value()});
    // The row reached the database but the commit failed (refused by the
    // engine, or the connection lost): nothing of it is stored, and the
    // dataset goes back to what is, as after a refused statement. Kept
    // pending, the row would look stored and a second OK would write it
    // once more beside the input put back here.
    const auto invoerTerug = [&] {
        if (!dataset.editing() && dataset.changeCount() > 0)
            dataset.cancelUpdates();
        if (!dataset.editing()) {
            if (nieuw) {
                dataset.append();
            } else if (dataset.bookmarkValid(rij)) {
                dataset.gotoBookmark(rij);
                dataset.edit();
            }
        }
        if (dataset.editing()) {
            for (const auto &[naam, waarde] : invoer)
                dataset.fieldByName(naam).setValue(waarde);
        }
    };
    try {
        platform::TransactionScope transactie(dataset.connectionName());
        dataset.post();
        platform::Vastleggen(transactie);
    } catch (const platform::DatasetGewijzigdElders &geweigerd) {
        // Another workstation changed the row: asked once the write has
        // ended, with what is stored now, as a save of its own asks.
        invoerTerug();
        platform::vraagGewijzigdElders(geweigerd);
    } catch (...) {
        invoerTerug();
        throw;
    }
}

void ToonBewaarfout(const Bewaarfout &fout, platform::Dialogs &dialogs)
{
    dialogs.warningWithDetail(fout.tekst, fout.reden);
}

void TDM::DatasetVerversen(Dataset *dataset)
{
    if (!dataset->active())
        return;
    const int recNo = dataset->recNo();
    dataset->close();
    dataset->open();
    // Back to the same place; with fewer rows now, to the last one.
    dataset->setRecNo(recNo);
}

void TDM::SluitAlleDatasets()
{
    for (Dataset *ds : m_datasets) {
        if (!ds->active())
            continue;
        // Closed anyway: the upgrade that asks for this needs them closed; the
        // user hears what could not be stored.
        try {
            if (ds->applyUpdates(0) > 0)
                ToonBewaarfout(bewaarfout(*ds, ds->lastApplyError()), m_dialogs);
        } catch (const std::exception &fout) {
            ToonBewaarfout(bewaarfout(*ds, QString::fromUtf8(fout.what())), m_dialogs);
        }
        ds->close();
    }
}

int TDM::Get_VolgendeTeller()
{
    // The counter goes on from the last value stored, also after a restart:
    // starting again at 1 would repeat the references of the same minute.
    if (m_teller < 0)
        m_teller = platform::RegistryState::readInteger(QStringLiteral("Software\\Tulvermark\\"), QStringLiteral("Teller"), 0);
    if (++m_teller > 9999 || m_teller < 1)
        m_teller = 1;
    platform::RegistryState::writeInteger(QStringLiteral("Software\\Tulvermark\\"), QStringLiteral("Teller"), m_teller);
    return m_teller;
}

void TDM::bindAlginstEvents()
{
    cdsAlginst->beforePost = [](Dataset &ds) {
        if (ds.text("FH_A4") == QStringLiteral("J") && ds.text("NAW_PRINTE") == QStringLiteral("N"))
            ds.fieldByName(QStringLiteral("NAW_PRINTE")).setAsString(QStringLiteral("J"));
    };
    cdsAlginst->afterPost = [this](Dataset &) { StandaardwaardenInstellingen(); };
    const auto logOpen = cdsAlginst->afterOpen;
    cdsAlginst->afterOpen = [this, logOpen](Dataset &ds) {
        logOpen(ds);
        m_mappen->ControleerBerichtenMappen();
        m_veilingadressen->EdiAdresBleiswijkBijwerken();
        const auto tijdControle = [this](platform::Field &field) {
            const QString tekst = field.asString();
            if (!tekst.trimmed().isEmpty() && !isGeldigeTijd(tekst))
                m_dialogs.showMessage(QStringLiteral("Ongeldige tijd. Voer in hh:mm (bv 17:00) "));
        };
        ds.fieldByName(QStringLiteral("LEVERTIJD_FH")).onChange = tijdControle;
        ds.fieldByName(QStringLiteral("LEVERTIJD_VBA")).onChange = tijdControle;
    };
}

void TDM::StandaardwaardenInstellingen()
{
    Dataset *ds = cdsAlginst;
    int fouten = 0;
    // Each reason once, however often the row was refused.
    QStringList redenen;
    const auto bewaar = [&] {
        fouten += ds->applyUpdates(0);
        if (!ds->lastApplyError().isEmpty() && !redenen.contains(ds->lastApplyError()))
            redenen << ds->lastApplyError();
    };
    try {
        bewaar();
    } catch (const platform::SilentAbort &) {
        // Another workstation changed the row: told and chosen, nothing more to count.
        throw;
    } catch (const platform::ActieGestopt &) {
        throw;
    } catch (const platform::VerbindingVerbroken &) {
        // Nothing was stored: the grower reads why, once, and the save does
        // not count as done.
        throw;
    } catch (const platform::GegevensBezet &) {
        throw;
    } catch (const std::exception &fout) {
        // Counted and told with the others in the message below.
        ++fouten;
        Log::error(LogChannel::General, QStringLiteral("Algemene Instellingen niet bewaard: ") + QString::fromUtf8(fout.what()));
        redenen << QString::fromUtf8(fout.what());
    }
    // The posts below must not run this routine again.
    const platform::AfterPostUitgesteld eigenBewaren(*ds);

    const auto regel = [&](bool geldt, const std::function<void()> &zet) {
        if (!geldt)
            return;
        if (!ds->editing())
            ds->edit();
        zet();
        ds->post();
        bewaar();
    };
    const auto zet = [ds](const char *naam, const QVariant &waarde) {
        ds->fieldByName(QString::fromLatin1(naam)).setValue(waarde);
    };
    // A new row gets what "Default" of each auction fills in: the EDI
    // addresses the installation knows and the subject.
    const EdiStandaard standaard = EdiStandaardAdressen();
    for (const TVeiling veiling : {TVeiling::FloraHolland, TVeiling::Aalsmeer, TVeiling::Plantion, TVeiling::Ai2})
        for (const std::pair<const char *, QString> &w : EdiStandaardWaarden(veiling, standaard))
            regel(ds->isNull(w.first) && !w.second.isEmpty(), [&] { zet(w.first, w.second); });
    regel(ds->isNull("SCHONELEI"), [&] { zet("SCHONELEI", QStringLiteral("J")); });
    regel(ds->trimmedText("DC").isEmpty(), [&] { zet("DC", QStringLiteral("S")); });
    for (const char *vestiging : {"VES_BW", "VES_EEL", "VES_NW", "VES_RBG"})
        regel(ds->isNull(vestiging), [&] { zet(vestiging, QStringLiteral("J")); });
    regel(ds->isNull("BB_LEN_SK"), [&] {
        zet("BB_LEN_SK", 2);
        zet("BVH_LEN_SK", 2);
    });
    regel(ds->isNull("SNMTP_PORT"), [&] { zet("SNMTP_PORT", QStringLiteral("25")); });
    regel(ds->isNull("POP3_PORT"), [&] { zet("POP3_PORT", QStringLiteral("110")); });
    regel(ds->text("EM_ID_HAAL") == QStringLiteral("ONBEPAALD"), [&] { zet("EM_ID_HAAL", ds->fieldByName(QStringLiteral("EM_ID")).value()); });

    if (fouten == 0)
        return;
    const QString melding = QStringLiteral("Aantal fouten bij bewaren van Algemene Instellingen : ") + QString::number(fouten)
                            + QLatin1Char('\n') + redenen.join(QLatin1Char('\n'));
    // Inside a caller's write the action stops: its writes roll back first
    // and the guard tells it then, so no message holds their rows.
    if (platform::Transactions::inTransaction(m_verbinding))
        platform::stopMetWaarschuwing(melding);
    m_dialogs.showMessage(melding);
}

} // namespace core
