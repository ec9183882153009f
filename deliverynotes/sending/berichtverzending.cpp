/*
 * Writes a message file, mails it and then records the sending in the database, turning failures
 * on the way into an outcome with a reason. VerstuurBericht writes the file, reads it back and
 * hands over to VerstuurGeschrevenBericht, which mails and marks. The marks come last because a
 * transaction can be rolled back and a mail cannot. Mail errors arrive as MailFout and database
 * errors as DatabaseError; other exceptions pass on to the caller.
 */
#include "deliverynotes/sending/berichtverzending.h"

#include "core/database/dm.h"
#include "core/mail/mailopmaak.h"
#include "core/mail/mailtransport.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"
#include "platform/database/transactions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

namespace {

// The text with the file attached, to the address, the copy and the blind
// copy of the message itself (the settings' blind copies are for the
// message files).
void verstuurMetBijlage(const core::MailInstellingen &instellingen, const UitgaandBericht &bericht, const QDateTime &moment)
{
    QFile bestand(bericht.bestand);
    // VerstuurGeschrevenBericht catches this MailFout and reports its text as the reason.
    if (!bestand.open(QIODevice::ReadOnly))
        throw core::MailFout(QStringLiteral("Kan %1 niet lezen: %2").arg(bericht.bestand, bestand.errorString()));
    core::MailKop kop{instellingen.vanAdres, instellingen.vanNaam, {}, {bericht.adres.trimmed()}, {}, bericht.onderwerp, moment};
    if (!bericht.cc.trimmed().isEmpty())
        kop.cc << bericht.cc.trimmed();
    QStringList ontvangers = kop.aan + kop.cc;
    // The blind copy joins only the list of recipients, not `kop`: with one address, one cc and
    // one bcc the mail goes to three, while the header data names two.
    if (!bericht.bcc.trimmed().isEmpty())
        ontvangers << bericht.bcc.trimmed();
    const QByteArray tekst = core::BijlagenmailTekst(
        kop, bericht.tekst, {{QFileInfo(bericht.bestand).fileName(), bestand.readAll(), bericht.bijlageType}});
    core::VerstuurMail(instellingen, ontvangers, tekst);
}

platform::ItemUitkomst nietVerzonden(const QString &wat, const QString &reden)
{
    Log::warning(LogChannel::Mail, QStringLiteral("%1 niet verzonden: %2").arg(wat, reden));
    return platform::ItemUitkomst{wat, false, reden};
}

} // namespace

platform::ItemUitkomst VerstuurBericht(const core::MailInstellingen &instellingen, const UitgaandBericht &bericht,
                                   const QString &verbinding, const std::function<void()> &markeer, const QDateTime &moment)
{
    // Checked before writing, so a message without an address leaves no file behind.
    if (bericht.adres.trimmed().isEmpty())
        return nietVerzonden(bericht.wat, QStringLiteral("emailadres niet opgegeven. Versturen is niet mogelijk."));
    QDir().mkpath(QFileInfo(bericht.bestand).absolutePath());
    if (const QString fout = platform::SchrijfGeheel(bericht.bestand, bericht.inhoud); !fout.isEmpty())
        return nietVerzonden(bericht.wat, fout);
    // The mail carries the file as it lies in the folder: it must be the stored message.
    if (QFile geschreven(bericht.bestand); !geschreven.open(QIODevice::ReadOnly) || geschreven.readAll() != bericht.inhoud)
        return nietVerzonden(bericht.wat, QStringLiteral("%1 verschilt van het opgeslagen bericht")
                                              .arg(QDir::toNativeSeparators(bericht.bestand)));
    return VerstuurGeschrevenBericht(instellingen, bericht, verbinding, markeer, moment);
}

platform::ItemUitkomst VerstuurGeschrevenBericht(const core::MailInstellingen &instellingen, const UitgaandBericht &bericht,
                                             const QString &verbinding, const std::function<void()> &markeer, const QDateTime &moment)
{
    // Checked here too, because callers with a finished file enter at this point.
    if (bericht.adres.trimmed().isEmpty())
        return nietVerzonden(bericht.wat, QStringLiteral("emailadres niet opgegeven. Versturen is niet mogelijk."));
    try {
        // Without a text, `bcc` and `bijlageType` play no part.
        if (bericht.tekst.isEmpty())
            core::MailBestandVersturen(instellingen, bericht.bestand, bericht.adres.trimmed(), bericht.onderwerp,
                                       bericht.cc.trimmed(), moment);
        else
            verstuurMetBijlage(instellingen, bericht, moment);
    } catch (const core::MailFout &fout) {
        return nietVerzonden(bericht.wat, QString::fromUtf8(fout.what()));
    }

    if (!markeer)
        return platform::ItemUitkomst{bericht.wat, true, {}};
    const QString nietVastgelegd = QStringLiteral("gemaild, maar niet als verzonden vastgelegd: ");
    try {
        // Opened after the mail, so this transaction does not stay open while the mail server
        // answers.
        platform::TransactionScope transactie(verbinding);
        markeer();
        platform::Vastleggen(transactie, QStringLiteral("vastleggen geweigerd"));
    } catch (const core::DatabaseError &fout) {
        // The mail has gone, though the outcome says not sent. verstuurEAB tells this case from a
        // failed mail by the flag its own `markeer` sets, and then keeps VERZENDPOGING.
        return nietVerzonden(bericht.wat, nietVastgelegd + QString::fromUtf8(fout.what()));
    }
    return platform::ItemUitkomst{bericht.wat, true, {}};
}

} // namespace deliverynotes
