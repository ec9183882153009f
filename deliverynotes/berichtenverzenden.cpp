// Sending waiting delivery notes and clock transactions (see berichtenverzenden.h).
#include "app/shell/berichtenverzenden.h"

#include "core/bestanden.h"
#include "core/dm.h"
#include "core/mailtransport.h"
#include "core/sqlliteral.h"
#include "deliverynotes/dmeab.h"
#include "orders/dmekt.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace app {

using core::DM;
using deliverynotes::DM_EAB;
using platform::Log;
using platform::LogChannel;

namespace {

// Replaces an existing file of that name; false when it cannot be opened or takes fewer bytes than
// given.
bool schrijfBestand(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// A failing statement is logged and not thrown. The query returned then has no rows, so to a
// caller that reads from it a failure looks the same as an empty result.
QSqlQuery vraag(const QString &sql, const QVariantList &waarden)
{
    QSqlQuery q(DM->sqlConn());
    q.prepare(sql);
    for (const QVariant &w : waarden)
        q.addBindValue(w);
    if (!q.exec())
        Log::error(LogChannel::Sql, sql + QStringLiteral(" : ") + q.lastError().text());
    return q;
}

// The first column of the first row; empty when there is no row as well as when the field is null.
QString tekstVan(const QString &sql, int eab)
{
    QSqlQuery q = vraag(sql, {eab});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

BerichtenVerzenden::BerichtenVerzenden(core::MailInstellingen instellingen, Klok klok)
    : m_instellingen(std::move(instellingen))
    , m_klok(std::move(klok))
{
}

// An empty text means that nothing went, and VerstuurEABs relies on that to choose its other
// message. With several notes the clock transactions are left out: 3 notes and 2 EKTs give the
// text for 3 EAB's, while 1 and 1 names both.
QString VerzendMelding(const Verzonden &v)
{
    if (v.eabs > 1)
        return QStringLiteral("Er zijn %1 EAB's  verzonden.").arg(v.eabs);
    if (v.eabs == 1)
        return v.ekts > 0 ? QStringLiteral("EAB én EKT zijn verzonden.") : QStringLiteral("EAB is verzonden.");
    if (v.ekts > 0)
        return QStringLiteral("EKT is verzonden.");
    return {};
}

Verzonden BerichtenVerzenden::VerstuurEABs(bool meldGeenVerzonden)
{
    Verzonden verzonden;
    // The numbers are collected first, so that the query on EAB is done before the loop starts to
    // update that table.
    QList<int> wachtend;
    for (QSqlQuery q = vraag(QStringLiteral("select nummer from EAB where EAB.Verzonden is null and EAB.BERICHT is not null"), {});
         q.next();)
        wachtend << q.value(0).toInt();
    if (wachtend.isEmpty()) {
        if (meldGeenVerzonden)
            platform::dialogs().warning(QStringLiteral("Er staan geen  EAB's klaar om te verzenden"));
        return verzonden;
    }

    // The loop moves this dataset's current record with locate, and verstuurEAB reads the note
    // from that record.
    platform::Dataset *overzicht = DM_EAB->cdsEABInfo;
    if (!overzicht->active())
        overzicht->open();
    for (const int eab : std::as_const(wachtend)) {
        // Only what the overview shows as ready goes; the rest waits for a later run.
        if (!overzicht->locate(QStringLiteral("NUMMER"), eab)
            || overzicht->fieldByName(QStringLiteral("Status")).asInteger() != 2)
            continue;
        if (!verstuurEAB(eab))
            continue; // the buyer's clock transactions wait for the note
        // The note counts as sent whatever happens to its EKT: that one is tried afterwards and
        // has a count of its own.
        ++verzonden.eabs;
        if (EKTVanNota(eab))
            ++verzonden.ekts;
    }

    const QString melding = VerzendMelding(verzonden);
    if (!melding.isEmpty())
        platform::dialogs().showMessage(melding);
    else if (meldGeenVerzonden)
        platform::dialogs().warning(QStringLiteral("Er zijn geen EAB's verzonden. Controleer de gegevens"));
    // Refreshed after the loop and not during it, because the loop takes status, address and
    // message from this dataset.
    DM_EAB->VerversEABInfo();
    // DM_EKT may be absent, hence the test; closing and opening again makes the dataset run its
    // query anew.
    if (verzonden.ekts > 0 && orders::DM_EKT) {
        // The EKT page shows the sent date of what just went.
        orders::DM_EKT->cdsEKT->close();
        orders::DM_EKT->cdsEKT->open();
    }
    return verzonden;
}

// Precondition: the current record of cdsEABInfo is note `eab`. Address and message come from that
// record, while the update at the end goes by number, so a record of another note would mail one
// note and mark the other. VerstuurEABs locates it just before the call.
bool BerichtenVerzenden::verstuurEAB(int eab)
{
    platform::Dataset *overzicht = DM_EAB->cdsEABInfo;
    const QString adres = overzicht->fieldByName(QStringLiteral("calc_emailadres")).asString().trimmed();
    const QString bestand = DM_EAB->NieuweEABBestandsnaam(true, m_klok().date());
    QDir().mkpath(QFileInfo(bestand).absolutePath());
    // The mail takes its content from this file, so without the file nothing is sent and the note
    // stays waiting.
    if (!schrijfBestand(bestand, overzicht->fieldByName(QStringLiteral("BERICHT")).asString().toUtf8())) {
        Log::error(LogChannel::Mail, QStringLiteral("EAB %1 niet verzonden: %2 niet te schrijven").arg(eab).arg(bestand));
        return false;
    }
    const QString onderwerp = DM->cdsAlginst->fieldByName(QStringLiteral("EM_SUBJECT")).asString();
    try {
        // There are two ways to fail: a false result, which returns without a log line here, and a
        // MailFout, which is logged. Both skip the update below, so VERZONDEN stays null and a
        // later run finds the note again.
        if (!core::MailBestandVersturen(m_instellingen, bestand, adres, onderwerp, {}, m_klok()))
            return false;
    } catch (const core::MailFout &fout) {
        // The note stays waiting and its file stays in the sent folder.
        Log::warning(LogChannel::Mail, QStringLiteral("EAB %1 niet verzonden: %2").arg(eab).arg(QString::fromUtf8(fout.what())));
        return false;
    }
    // Comes after the mail has gone, since a filled VERZONDEN takes the note out of the waiting
    // list. Status -1 is the one KoppelAperaksAanEABs also gives a sent note without an
    // acknowledgement.
    DM->ExecSQLFmt(QStringLiteral("update EAB set VERZONDEN = %1, EMAILADRES = %2, APERAK_STATUS = -1 where NUMMER = %3"),
                   core::DatumTijdToSQL(m_klok()), core::StrToSQL(adres), QString::number(eab));
    return true;
}

// Builds the EKT anew and then sends it. False covers three cases: EKTVersturen says no, which
// passes without a message, the build fails, or the sending fails.
bool BerichtenVerzenden::EKTVanNota(int eab)
{
    if (!DM_EAB->EKTVersturen(eab))
        return false;
    // A build error must not send an older message of the note.
    if (!DM_EAB->MaakEKT(eab, m_klok())) {
        platform::dialogs().warning(QStringLiteral("Let op: EKT is níet verzonden (!)"));
        return false;
    }
    return VerstuurEKT(eab);
}

// Sends the EKT stored for the note; it builds nothing, so MaakEKT has to have run before. The
// steps are: find the buyer's addresses, put them on the stored row, write the file, mail it, and
// then record the result in EAB and EKT. A failure up to and including the mail leaves both tables
// without a sent mark.
bool BerichtenVerzenden::VerstuurEKT(int eab)
{
    // -1 stands for the note that is current in the overview.
    if (eab == -1)
        eab = DM_EAB->cdsEABInfo->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Shared tail of the two selects below: the buyer is the one whose FH_ADM_NR equals the note's
    // KOPER_NUMMER.
    const QString koper = QStringLiteral(" from KOPERS where FH_ADM_NR in (select KOPER_NUMMER from EAB where NUMMER = ?)");
    const QString adres = tekstVan(QStringLiteral("select EMAIL_EKT") + koper, eab).trimmed();
    const QString cc = tekstVan(QStringLiteral("select EKT_CC") + koper, eab).trimmed();
    // A rough test: an '@' and a '.' anywhere in the text are enough, so a wrong address can still
    // pass and then shows up in the mailing.
    if (adres.isEmpty() || !adres.contains(QLatin1Char('@')) || !adres.contains(QLatin1Char('.'))) {
        platform::dialogs().warning(QStringLiteral("Let op koper heeft geen (EKT) emailadres. Versturen niet mogelijk. "));
        return false;
    }

    // Only this program's rows of the note ('QX') hold the message to send;
    // received transactions linked to the note have rows numbered from 1 too.
    // The buyer's addresses go onto the first of them.
    QSqlQuery eerste = vraag(QStringLiteral("select first 1 NUMMER, EMAIL, EKT_CC from EKT where EAB = ? and MAIL_ID = 'QX' "
                                            "order by NUMMER, VOLGNUMMER"),
                             {eab});
    // The update runs only when an address differs from what is stored.
    if (eerste.next() && (eerste.value(1).toString() != adres || eerste.value(2).toString() != cc))
        vraag(QStringLiteral("update EKT set EMAIL = ?, EKT_CC = ? where NUMMER = ?"), {adres, cc, eerste.value(0)});

    // Read after the update above, so that EMAIL and EKT_CC are the buyer's present addresses; the
    // mail below uses these values and not `adres` and `cc`.
    QSqlQuery rij = vraag(QStringLiteral("select NUMMER, BERICHT, EMAIL, EKT_CC from EKT where EAB = ? and VOLGNUMMER = 1 and "
                                         "MAIL_ID = 'QX'"),
                          {eab});
    // No row to send, or a row with an empty message, ends here without a dialog.
    if (!rij.next() || rij.value(1).toString().isEmpty())
        return false;
    const int ekt = rij.value(0).toInt();
    const QString email = rij.value(2).toString().trimmed();
    const QString bestand = DM_EAB->NieuweEKTBestandsnaam(m_klok().date());
    if (email.isEmpty()) {
        platform::dialogs().warning(QStringLiteral("Geen emailadres van koper ingevoerd: EKT wordt niet verstuurd"));
        return false;
    }
    QDir().mkpath(QFileInfo(bestand).absolutePath());
    if (!schrijfBestand(bestand, rij.value(1).toString().toUtf8()))
        return false;
    try {
        if (!core::MailBestandVersturen(m_instellingen, bestand, email, QStringLiteral("CLOCKT;QUB"),
                                        rij.value(3).toString().trimmed(), m_klok()))
            return false;
    } catch (const core::MailFout &fout) {
        // The file stays in the waiting folder.
        Log::warning(LogChannel::Mail, QStringLiteral("EKT %1 niet verzonden: %2").arg(ekt).arg(QString::fromUtf8(fout.what())));
        return false;
    }
    // Links the note to the EKT that went. EKTAanmakenEnVersturen reads this number to ask whether
    // it should be made again.
    DM->ExecSQLFmt(QStringLiteral("update EAB set EKT=%1 where nummer = %2"), QString::number(ekt), QString::number(eab));
    QString doel = DM->Get_MapVerzondenEKT() + QFileInfo(bestand).fileName();
    // When the move fails the mail has gone all the same, so the run goes on and BESTAND gets the
    // place where the file still is.
    if (!core::BestandVerplaatsen(bestand, doel, false))
        doel = bestand;
    // BESTAND holds 50 characters: a longer path keeps the file name only.
    if (doel.size() > 50)
        doel = QFileInfo(doel).fileName();
    // VERZONDEN gets a date without a time here, while the note's own VERZONDEN gets both. A
    // failure of this update is logged by `vraag` and does not change the result.
    vraag(QStringLiteral("update EKT set VERZONDEN = ?, BESTAND = ? where NUMMER = ?"), {m_klok().date(), doel, ekt});
    return true;
}

// The checks run before MaakEKT, so a refusal or a cancel leaves the stored EKT untouched. True
// means that the EKT was mailed, not merely made.
bool BerichtenVerzenden::EKTAanmakenEnVersturen(int eab)
{
    platform::Dialogs &dlg = platform::dialogs();
    QSqlQuery nota = vraag(QStringLiteral("select KOPER_NAAM, EKT, VERZONDEN from EAB where NUMMER = ?"), {eab});
    if (!nota.next() || nota.value(0).toString().trimmed().isEmpty()) {
        dlg.showMessage(QStringLiteral("Selecteer een Connect-EAB waarvan minstens de koper is opgegeven. Anders is een EKT niet mogelijk."));
        return false;
    }
    // An empty EKT field reads as 0, so the question comes only for a note that already has an EKT
    // number.
    if (nota.value(1).toInt() >= 1
        && dlg.ask(QStringLiteral("Van deze EAB is al eerder een EKT gemaakt. Nogmaals (opnieuw) aanmaken en versturen ? "),
                   platform::Buttons::YesCancel)
            != platform::Answer::Yes)
        return false;
    if (nota.value(2).isNull()) {
        dlg.showMessage(QStringLiteral("EKT alleen mogelijk voor EAB's die verzonden zijn."));
        return false;
    }
    // A build error has been told; nothing older is offered for sending.
    if (!DM_EAB->MaakEKT(eab, m_klok()))
        return false;
    // Anything but Yes leaves the new EKT stored and unsent, and the result is false.
    if (dlg.ask(QStringLiteral("EKT is aangemaakt. nu verzenden ? "), platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    return VerstuurEKT(eab);
}

} // namespace app
