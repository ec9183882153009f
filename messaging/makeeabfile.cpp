// Writing a delivery note's EAB interchange to a file and recording it.
#include "messaging/makeeabfile.h"

#include "core/datumtijd.h"
#include "core/dm.h"
#include "core/dmalg.h"
#include "deliverynotes/berichtbestandsnaam.h"
#include "messaging/eabinterchange.h"
#include "messaging/eabnotitieladen.h"
#include "platform/abort.h"
#include "platform/dialogs.h"
#include "platform/logging.h"
#include "platform/transactions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace messaging {

using platform::Log;
using platform::LogChannel;

namespace {

bool schrijfBestand(const QString &pad, const QStringList &segmenten)
{
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly))
        return false;
    for (const QString &regel : segmenten)
        bestand.write(regel.toLatin1() + "\r\n");
    return bestand.commit();
}

void meldSchrijffout(const QString &dir1)
{
    const QString eerste = dir1.left(1).toUpper();
    if (eerste == QStringLiteral("A") || eerste == QStringLiteral("B"))
        platform::dialogs().error(QStringLiteral("Er is geen goede diskette aangetroffen"));
    else
        platform::dialogs().error(QStringLiteral("Kan het bestand niet maken. Controleer de algemene instellingen (versturen : "
                                                 "berichten klaarzetten in ...\rNeem kontakt op met uw leverancier als dit "
                                                 "probleem zich blijft voordoen"));
}

bool voerUit(QSqlQuery &q, const QString &sql, const QVariantList &waarden)
{
    q.prepare(sql);
    for (const QVariant &w : waarden)
        q.addBindValue(w);
    if (q.exec()) {
        Log::info(LogChannel::Sql, sql + QStringLiteral(" : ") + QString::number(q.numRowsAffected()));
        return true;
    }
    Log::error(LogChannel::Sql, sql + QStringLiteral(" : ") + q.lastError().text());
    return false;
}

// DOCUMENT_ID and the used letter numbers together, so that a note never
// shows a reference whose letter numbers are still free, or the reverse.
bool legVast(int nummer, const QString &documentId, const QStringList &briefnummers)
{
    const QString verbinding = core::TDM::conQX;
    if (!platform::Transactions::begin(verbinding))
        return false;
    QSqlQuery q(core::DM->sqlConn());
    bool gelukt = voerUit(q, QStringLiteral("update EAB set DOCUMENT_ID = ? where NUMMER = ?"), {documentId, nummer});
    for (const QString &briefnr : briefnummers) {
        if (gelukt)
            gelukt = voerUit(q, QStringLiteral("update BRIEFNUMMERS set GEBRUIKT = 'J' where BRIEFNR = ?"), {briefnr});
    }
    if (gelukt && platform::Transactions::commit(verbinding))
        return true;
    platform::Transactions::rollback(verbinding);
    return false;
}

void toon(const EabResultaat &resultaat)
{
    for (const QString &melding : resultaat.meldingen)
        platform::dialogs().warning(melding);
    if (!resultaat.gelukt()) {
        Log::error(LogChannel::Edi, resultaat.fout);
        platform::dialogs().error(resultaat.fout);
    }
}

} // namespace

void MakeEabFile(int nummer, bool a4, int bestandsSoort, int beeldbankAccount, QString &bestandsnaam)
{
    platform::LogScope scope(LogChannel::Edi, "MakeEabFile");
    bestandsnaam.clear();
    const QString dir1 = core::DM->cdsAlginst->fieldByName(QStringLiteral("DIR1")).asString();
    if (bestandsSoort != BESTANDSSOORT_EAB) {
        platform::dialogs().error(QStringLiteral("error 23/6/15 : Ongeldig Bestandstype"));
        return;
    }
    try {
        const QString pad = deliverynotes::NieuweEABBestandsnaam(false, QDate::currentDate());
        const std::optional<EabNotitie> notitie = LaadEabNotitie(nummer, beeldbankAccount);
        if (!notitie) {
            platform::dialogs().error(QStringLiteral("EAB niet gemaakt: aanvoerbrief %1 niet gevonden.").arg(nummer));
            return;
        }
        const EabResultaat resultaat = ComposeEabMessage(
            *notitie, {a4, QDateTime::currentDateTime(), core::DMAlg->Get_ProgrammaID(), [] { return core::DM->Get_VolgendeTeller(); }});
        toon(resultaat);
        if (!resultaat.gelukt())
            return;
        if (!schrijfBestand(pad, resultaat.segmenten)) {
            Log::error(LogChannel::Edi, QStringLiteral("EAB-bestand niet geschreven: ") + pad);
            meldSchrijffout(dir1);
            return;
        }
        if (!legVast(nummer, resultaat.documentId, resultaat.briefnummers)) {
            QFile::remove(pad);
            return;
        }
        Log::info(LogChannel::Edi, QStringLiteral("EAB %1 geschreven: %2 (%3)").arg(nummer).arg(pad, resultaat.documentId));
        bestandsnaam = pad;
    } catch (const platform::SilentAbort &) {
        Log::warning(LogChannel::Edi, QStringLiteral("EAB %1 niet gemaakt: actie afgebroken").arg(nummer));
    } catch (const core::DatabaseError &fout) {
        Log::error(LogChannel::Edi, QString::fromStdString(fout.what()));
        platform::dialogs().error(QStringLiteral("EAB niet gemaakt: ") + QString::fromStdString(fout.what()));
    }
}

} // namespace messaging
