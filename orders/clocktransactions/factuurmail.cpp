/*
 * Builds the mail that brings an invoice PDF to a grower and sends it. FactuurMailVoorKweker fills
 * address, name, blind copy and text from the grower's row; the caller may change that mail before
 * passing it to FactuurMailVersturen. Sending checks the PDF, copies the fields into an outgoing
 * message and returns the outcome, so a missing file comes back as a failed result and not as an
 * exception.
 */
#include "orders/clocktransactions/factuurmail.h"

#include "core/database/dm.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "orders/clocktransactions/dmekt.h"
#include "platform/dataset/dataset.h"

#include <QFileInfo>

namespace orders {

// The address is returned as stored; FactuurMailVoorKweker trims it.
QString EigenAdres(core::TDM &dm)
{
    return dm.Get_StrValue(QStringLiteral("select first 1 NAW_MAIL from ALGINST"));
}

// Opens the growers when needed, and a successful locate moves their current row, which other
// users of the same TDM_EKT see too.
FactuurMail FactuurMailVoorKweker(TDM_EKT &dm, const QString &pdf, int kweker, const QString &eigenAdres)
{
    FactuurMail mail;
    mail.bijlage = pdf;
    platform::Dataset &kwekers = *dm.cdsKwekers;
    if (!kwekers.active())
        kwekers.open();
    if (kwekers.locate(QStringLiteral("FH_NUMMER"), kweker)) {
        // The outer trim drops the joining space when either name is empty.
        mail.naam = (kwekers.trimmedText("NAAM") + u' ' + kwekers.trimmedText("BEDRIJFSNAAM")).trimmed();
        mail.aan = kwekers.trimmedText("EMAIL");
        mail.bcc = eigenAdres.trimmed();
    } else {
        mail.aan = QStringLiteral("[emailadres]");
        mail.naam = QStringLiteral("[onbekend]");
    }
    // Built last, because the greeting needs the name chosen above.
    mail.tekst = FactuurMailStandaardTekst(pdf, mail.naam);
    return mail;
}

// Only the file name of the PDF appears in the text, not its folder. The first line looks like a
// subject but is part of the body; the real subject is FactuurMail::onderwerp.
QStringList FactuurMailStandaardTekst(const QString &pdf, const QString &naam)
{
    return {QStringLiteral("Betreft : Factuur ") + QFileInfo(pdf).fileName(),
            QString(),
            QStringLiteral("Beste ") + naam + u',',
            QString(),
            QStringLiteral("Bij deze doen wij u de factuur toekomen. "),
            QString(),
            QStringLiteral("met vriendelijk groeten,"),
            QString(),
            QStringLiteral("Kestrum plant"),
            QString()};
}

platform::ItemUitkomst FactuurMailVersturen(const core::MailInstellingen &instellingen, const FactuurMail &mail, const QDateTime &moment)
{
    // Names this mail in the outcome, for success and failure alike.
    const QString wat = QStringLiteral("Factuur %1").arg(QFileInfo(mail.bijlage).fileName());
    // An invoice mail without its invoice is never sent: the grower would
    // count it as sent while the customer got nothing to pay.
    if (mail.bijlage.isEmpty() || !QFileInfo(mail.bijlage).isFile())
        return platform::ItemUitkomst{wat, false, FactuurNietGevonden(mail.bijlage)};
    // The PDF travels as a PDF: as plain text mail programs would mangle it.
    deliverynotes::UitgaandBericht bericht{wat, {}, mail.bijlage, mail.aan, {}, mail.onderwerp};
    bericht.bcc = mail.bcc;
    bericht.tekst = mail.tekst;
    bericht.bijlageType = "application/pdf";
    return deliverynotes::VerstuurGeschrevenBericht(instellingen, bericht, {}, {}, moment);
}

QString FactuurNietGevonden(const QString &pdf)
{
    return QStringLiteral("Factuur niet gevonden :") + pdf;
}

} // namespace orders
