// Two copies of the program on one note: every write of this copy first
// raises the note's write count from the count it read, in the transaction
// of the write. A copy whose count is behind writes nothing and tells the
// grower who changed the note and when.
#include "deliverynotes/notes/dmeabversie.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QMetaObject>
#include <QSysInfo>

#include <stdexcept>

namespace deliverynotes {

namespace {

// Raised inside the write's transaction, so that it rolls back before the
// grower is asked. Its text is for a caller that began the transaction itself.
class NotaGewijzigd : public std::runtime_error {
public:
    NotaGewijzigd()
        : std::runtime_error("Deze EAB is intussen door een ander gewijzigd; uw wijziging is niet opgeslagen. Lees de EAB opnieuw in.")
    {
    }
};

} // namespace

QString DezeWerkplek()
{
    QString gebruiker = qEnvironmentVariable("USER");
    if (gebruiker.isEmpty())
        gebruiker = qEnvironmentVariable("USERNAME");
    const QString machine = QSysInfo::machineHostName();
    return (gebruiker.isEmpty() ? machine : QStringLiteral("%1 (%2)").arg(gebruiker, machine)).left(60);
}

EABVersie::EABVersie(TDM_EAB &nota, platform::Dialogs &dialogs)
    : Werkplek(DezeWerkplek())
    , m_nota(nota)
    , m_dialogs(dialogs)
{
}

void EABVersie::versieLezen()
{
    m_gestempeldIn = 0;
    const platform::Dataset &eab = *m_nota.cdsEAB;
    if (!eab.active() || eab.isEmpty())
        m_versie.reset();
    else
        m_versie = eab.fieldByName(QStringLiteral("WIJZIGVERSIE")).asInteger();
}

void EABVersie::stempelen(int eab)
{
    const quint64 transactie = platform::Transactions::currentId(m_nota.verbinding());
    if (transactie != 0 && transactie == m_gestempeldIn)
        return;
    const int gelezen = *m_versie;
    int rijen = 0;
    try {
        rijen = platform::voerUit(m_nota.sqlConn(), QStringLiteral("update EAB set WIJZIGVERSIE = ?, GEWIJZIGD_DOOR = ?, GEWIJZIGD_OP = ? "
                                                                   "where NUMMER = ? and coalesce(WIJZIGVERSIE, 0) = ?"),
                                  {gelezen + 1, platform::tekstOfNull(Werkplek), QDateTime::currentDateTime(), eab, gelezen});
    } catch (const platform::GelijktijdigGewijzigd &fout) {
        // Another copy wrote the note after this transaction began: its
        // snapshot still shows the old count, the database refuses the write.
        platform::Log::note(platform::LogChannel::DeliveryNoteData,
                            QStringLiteral("EAB %1 tegelijk op een andere werkplek gewijzigd: %2").arg(eab).arg(fout.detail()));
    }
    if (rijen == 0)
        throw NotaGewijzigd();
    m_gestempeldIn = transactie;
    platform::Transactions::afterCommit(m_nota.verbinding(), [this, gelezen] { m_versie = gelezen + 1; });
}

void EABVersie::NotaSchrijven(const std::function<void()> &werk)
{
    const int eab = m_nota.HuidigeEAB();
    if (eab == 0 || !m_versie) {
        // A note this copy is making: nobody else knows it yet.
        werk();
        const int nieuw = m_nota.HuidigeEAB();
        if (!m_versie && nieuw != 0)
            m_versie = platform::leesWaarde(m_nota.sqlConn(), QStringLiteral("select coalesce(WIJZIGVERSIE, 0) from EAB where NUMMER = ?"), {nieuw}).toInt();
        return;
    }
    if (platform::Transactions::inTransaction(m_nota.verbinding())) {
        stempelen(eab);
        werk();
        return;
    }
    try {
        InEenTransactie(m_nota.sqlConn(), eab, [&] {
            stempelen(eab);
            werk();
        });
    } catch (const NotaGewijzigd &) {
        gewijzigdElders(eab);
    }
}

void EABVersie::gewijzigdElders(int eab)
{
    const std::vector<QSqlRecord> rij =
        platform::leesRijen(m_nota.sqlConn(), QStringLiteral("select GEWIJZIGD_DOOR, GEWIJZIGD_OP from EAB where NUMMER = ?"), {eab});
    const QString door = rij.empty() ? QString() : rij.front().value(0).toString().trimmed();
    const QDateTime op = rij.empty() ? QDateTime() : rij.front().value(1).toDateTime();
    const QString wie = door.isEmpty() ? QStringLiteral("een andere gebruiker") : door;
    const QString wanneer = op.isValid() ? op.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) : QStringLiteral("een onbekend moment");
    platform::Log::warning(platform::LogChannel::DeliveryNoteData,
                           QStringLiteral("EAB %1 niet opgeslagen: gewijzigd door %2 op %3").arg(eab).arg(wie, wanneer));
    const platform::Answer keuze = m_dialogs.ask(
        QStringLiteral("Deze EAB is gewijzigd door %1 op %2. Uw wijziging is niet opgeslagen.\n\n"
                       "Ja: de EAB opnieuw inlezen (uw wijziging vervalt).\n"
                       "Annuleren: uw invoer blijft staan, zodat u die kunt overnemen. Opslaan kan pas na opnieuw inlezen.")
            .arg(wie, wanneer),
        platform::Buttons::YesCancel, platform::DialogIcon::Warning, platform::Answer::Cancel);
    if (keuze == platform::Answer::Yes) {
        // Read again once the write that asked has unwound: a dataset is
        // never reopened inside its own post.
        QMetaObject::invokeMethod(
            &m_nota,
            [this, eab] {
                if (m_nota.HuidigeEAB() != eab)
                    return;
                m_nota.OpenEAB(eab);
                emit m_nota.NotaHerladen(eab);
            },
            Qt::QueuedConnection);
    }
    platform::abortSilently(QStringLiteral("EAB %1 gewijzigd door %2 op %3").arg(eab).arg(wie, wanneer));
}

} // namespace deliverynotes
