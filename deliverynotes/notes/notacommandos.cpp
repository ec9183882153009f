/*
 * Changes the grower number of a stored note, and mails its stored message again or a removal
 * message made from it. Both mail commands pass verstuur a text, a copy address and a marking
 * function. verstuur builds the outgoing message and lets VerstuurBericht call back into that
 * function. The marking function does its updates and returns the numbers of the notes it wrote,
 * which become one change report for the list. The same `moment` is used for the file name, the
 * sending and the stored VERZONDEN.
 */
#include "deliverynotes/notes/notacommandos.h"

#include "core/database/dm.h"
#include "core/mail/nogmaalskopie.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/interchange/verwijderingsbericht.h"
#include "edifact/edifacttekst.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/wijzigingen.h"

#include <functional>

namespace deliverynotes {

namespace {

// `bericht` of the note to the list's address, marked by `markeer` once it
// went; `markeer` returns the notes it wrote.
platform::ItemUitkomst verstuur(core::TDM &dm, TDM_EAB &eab, const core::MailInstellingen &instellingen, const OpgeslagenNota &nota, const QString &bericht,
                            const QString &cc, const QDateTime &moment, const std::function<QList<int>()> &markeer)
{
    // The members are filled by position and several are plain text, so a swapped pair, such as
    // address and copy address, would still compile.
    const UitgaandBericht uit{QStringLiteral("EAB %1").arg(nota.eab),
                              edifact::Bestandsinhoud(bericht),
                              eab.NieuweEABBestandsnaam(true, moment.date()),
                              nota.adres,
                              cc,
                              dm.instellingen().mailOnderwerp()};
    // The callback holds references to `markeer` and `dm`, so it has to run before this function
    // returns.
    return VerstuurBericht(instellingen, uit, dm.verbinding(), [&] {
        // The note list reads those notes again once the marks are kept.
        platform::Wijzigingen::meld(dm.verbinding(), platform::Gegevens::Notas, markeer());
    }, moment);
}

} // namespace

void KwekernummerZetten(const QSqlDatabase &db, int eab, int kweker)
{
    // Only the column changes; the stored message text is left as it is.
    platform::voerUit(db, QStringLiteral("update EAB set KWEKERNUMMER = ? where NUMMER = ?"), {kweker, eab});
    platform::Wijzigingen::meld(db.connectionName(), platform::Gegevens::Notas, {eab});
}

platform::ItemUitkomst VerwijderingsberichtVersturen(core::TDM &dm, TDM_EAB &eab, const core::MailInstellingen &instellingen, const OpgeslagenNota &nota,
                                                 const QDateTime &moment)
{
    // The counter is taken before mailing because the new reference is part of the text that goes
    // out, and the same text is then stored with the deletion note.
    const QString bericht = VerwijderingsBericht(nota.bericht, VerwijderingsTeller(dm.Get_VolgendeTeller()));
    // The deletion note exists only once its message went: a failed one
    // leaves nothing that a later run could send while the note still holds.
    return verstuur(dm, eab, instellingen, nota, bericht, {}, moment, [&] {
        // Made first, since the update below needs its number. Both notes are returned because
        // both rows change in the list.
        const int verwijdering = eab.MaakVerwijderingsEAB(nota.eab, bericht);
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set VERZONDEN = ?, APERAK_STATUS = -1 where NUMMER = ?"), {moment, verwijdering});
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set SOORT = 'x' where NUMMER = ?"), {nota.eab});
        return QList<int>{nota.eab, verwijdering};
    });
}

platform::ItemUitkomst NogmaalsVersturen(core::TDM &dm, TDM_EAB &eab, const core::MailInstellingen &instellingen, const OpgeslagenNota &nota, Nogmaals soort,
                                     const QDateTime &moment)
{
    if (soort == Nogmaals::Geselecteerd)
        return verstuur(dm, eab, instellingen, nota, nota.bericht, {}, moment, [&] {
            // EMAILADRES and APERAK_STATUS keep their values here, so an acknowledgement already
            // recorded survives this resend.
            platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set VERZONDEN = ? where NUMMER = ?"), {moment, nota.eab});
            return QList<int>{nota.eab};
        });
    // Here the status goes back to -1, so the note waits for an acknowledgement again, and the
    // address just used replaces the stored one.
    return verstuur(dm, eab, instellingen, nota, nota.bericht, core::NogmaalsKopieAdres(), moment, [&] {
        platform::voerUit(dm.sqlConn(), QStringLiteral("update EAB set VERZONDEN = ?, EMAILADRES = ?, APERAK_STATUS = -1 where NUMMER = ?"),
                          {moment, platform::tekstOfNull(nota.adres), nota.eab});
        return QList<int>{nota.eab};
    });
}

} // namespace deliverynotes
