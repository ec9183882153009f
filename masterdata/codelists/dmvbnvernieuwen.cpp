// TDM_VBN's refresh after a schema upgrade and its fallback: the auction-group
// table built from the few groups shipped with the program (veilgroepen.csv),
// when the code lists cannot be imported.
#include "masterdata/codelists/dmvbn.h"

#include "core/database/dm.h"
#include "masterdata/codelists/codelijstimport.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>

#include <algorithm>

namespace masterdata {

using platform::Log;
using platform::LogChannel;

namespace {

struct Veilgroep {
    int locatie = 0;
    int nummer = 0;
    QString omschrijving;
    QString ingangsdatum; // yyyy.mm.dd
};

// The shipped groups in the order they are inserted: by number, then site.
std::vector<Veilgroep> meegeleverdeVeilgroepen()
{
    QFile bestand(QStringLiteral(":/masterdata/veilgroepen.csv"));
    std::vector<Veilgroep> groepen;
    if (!bestand.open(QIODevice::ReadOnly | QIODevice::Text))
        return groepen;
    while (!bestand.atEnd()) {
        const QString regel = QString::fromUtf8(bestand.readLine()).trimmed();
        const QStringList delen = regel.split(QLatin1Char(';'));
        if (regel.startsWith(QLatin1Char('#')) || delen.size() != 4)
            continue;
        groepen.push_back({delen[0].toInt(), delen[1].toInt(), delen[2], delen[3]});
    }
    std::stable_sort(groepen.begin(), groepen.end(), [](const Veilgroep &a, const Veilgroep &b) {
        return std::pair(a.nummer, a.locatie) < std::pair(b.nummer, b.locatie);
    });
    return groepen;
}

} // namespace

void TDM_VBN::VernieuwVBNData(platform::Dialogs &vragen)
{
    const platform::LogScope scope(LogChannel::General, "TDM_VBN.VernieuwVBNData");
    vragen.showMessage(QStringLiteral("De laatste VBN-data met de veilgroepen wordt ingelezen. dit kan even duren...  "));
    try {
        CodelijstImport import(m_dm, *this);
        import.acImportExecute(vragen);
        if (import.gelukt()) {
            m_dm.ExecSQL(QStringLiteral("update alginst set VBNDATA_Datum = 'TODAY' "));
            return;
        }
    } catch (const std::exception &fout) {
        Log::error(LogChannel::General, QString::fromUtf8(fout.what()));
        vragen.showMessage(QStringLiteral("Fout bij het binnenhalen van de VBN Data !"));
    }
    vragen.showMessage(QStringLiteral("Het bijwerken van de VBN-data is niet foutloos verlopen. De veilgroepen worden alsnog "
                                      "toegevoegd, maar deze zijn van oudere datum. Probeer z.s.m. handmatig de VBN-data "
                                      "bij te werken (!)"));
    // Without a code-list file there is nothing to add the groups to: once
    // logged, not one reconnect message per statement.
    if (!sqlConn().isOpen() && !VerbindingOpenen(sqlConn().databaseName())) {
        Log::error(LogChannel::General, QStringLiteral("Geen VBN-database: de veilgroepen zijn niet toegevoegd"));
        return;
    }
    // Fails quietly (logged) when the table is there already. No collation:
    // the code-list files are UTF8, which has no collation NONE.
    ExecSQL(QStringLiteral("CREATE TABLE VBN_VEILGROEP(VEILINGLOCATIE INTEGER NOT NULL, VEILGROEP_NUMMER  INTEGER NOT NULL, "
                           "VEILGROEP_OMSCHRIJVING VARCHAR(20), ENTRY_DATE DATE NOT NULL, EXPIRY_DATE DATE, "
                           "CHANGE_DATE_TIME DATE, CONSTRAINT PK_VBN_VEILGROEP PRIMARY KEY (VEILINGLOCATIE, "
                           "VEILGROEP_NUMMER, ENTRY_DATE) )"));
    VoegVeilgroepenToe(vragen);
}

void TDM_VBN::VoegVeilgroepenToe(platform::Dialogs &vragen)
{
    // Bound values: the driver writes each date in the column's own type, so
    // a table whose CHANGE_DATE_TIME is a DATE takes the rows as well as one
    // with a TIMESTAMP.
    const QString sql = QStringLiteral("insert into VBN_VEILGROEP (VEILINGLOCATIE, VEILGROEP_NUMMER, VEILGROEP_OMSCHRIJVING, ENTRY_DATE, "
                                       "EXPIRY_DATE, CHANGE_DATE_TIME) values (?, ?, ?, ?, NULL, ?)");
    const QDateTime gewijzigd(QDate(2018, 9, 9), QTime(18, 30));
    QString laatsteFout;
    platform::SqlOpdracht toevoegen(sqlConn(), sql);
    for (const Veilgroep &g : meegeleverdeVeilgroepen()) {
        try {
            toevoegen.voerUit({g.locatie, g.nummer, g.omschrijving, QDate::fromString(g.ingangsdatum, QStringLiteral("yyyy.MM.dd")),
                               gewijzigd});
        } catch (const platform::SqlFout &fout) {
            // A group that is there already fails on the key: logged and skipped.
            laatsteFout = fout.reden();
            Log::error(LogChannel::Sql, QStringLiteral("VBN_VEILGROEP %1/%2: %3").arg(g.locatie).arg(g.nummer).arg(laatsteFout));
        }
    }
    if (Get_IntValue(QStringLiteral("select count(*) from VBN_VEILGROEP")) == 0)
        vragen.warning(QStringLiteral("De veilgroepen konden niet worden toegevoegd.\n") + laatsteFout);
}

} // namespace masterdata
