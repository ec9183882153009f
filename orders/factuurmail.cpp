/*
 * Prepares an invoice mail for a grower and hands it to the mail transport as one finished
 * message. FactuurMailVoorKweker looks up the grower and fills the fields, and
 * FactuurMailVersturen reads the PDF, builds header, text and attachment, and sends. A PDF that
 * cannot be read ends the sending with an exception before anything goes out, so callers have to
 * catch it.
 */
#include "orders/factuurmail.h"

#include "core/mailopmaak.h"
#include "core/mailtransport.h"
#include "orders/dmekt.h"
#include "platform/dataset.h"

#include <QFile>
#include <QFileInfo>

namespace orders {

FactuurMail FactuurMailVoorKweker(TDM_EKT &dm, const QString &pdf, int kweker, const QString &eigenAdres)
{
    FactuurMail mail;
    mail.bijlage = pdf;
    platform::Dataset &kwekers = *dm.cdsKwekers;
    if (!kwekers.active())
        kwekers.open();
    // The lookup moves the current row of the growers in dm. An unknown grower gets placeholders
    // in brackets, and bcc stays empty.
    if (kwekers.locate(QStringLiteral("FH_NUMMER"), kweker)) {
        const auto veld = [&](const char *naam) { return kwekers.fieldByName(QString::fromLatin1(naam)).asString().trimmed(); };
        // Each part is trimmed by veld, and the outer trim removes the joining space when one of
        // them is empty.
        mail.naam = (veld("NAAM") + u' ' + veld("BEDRIJFSNAAM")).trimmed();
        mail.aan = veld("EMAIL");
        mail.bcc = eigenAdres.trimmed();
    } else {
        mail.aan = QStringLiteral("[emailadres]");
        mail.naam = QStringLiteral("[onbekend]");
    }
    // The greeting uses mail.naam, so this follows the lookup.
    mail.tekst = FactuurMailStandaardTekst(pdf, mail.naam);
    return mail;
}

// Returns one entry per line, with empty entries as blank lines. The folder of the PDF is left
// out.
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

void FactuurMailVersturen(const core::MailInstellingen &instellingen, const FactuurMail &mail, const QDateTime &moment)
{
    // The blind copy is deliberately absent from this header, since the recipient would be able to
    // read it there.
    const core::MailKop kop{instellingen.vanAdres, instellingen.vanNaam, {}, {mail.aan.trimmed()}, {}, mail.onderwerp, moment};
    // The addresses the mail is delivered to, kept apart from the header: with one addressee and a
    // blind copy this list holds two, while kop.aan still holds one.
    QStringList ontvangers = kop.aan;
    if (!mail.bcc.isEmpty())
        ontvangers << mail.bcc;
    // An invoice mail without its invoice is never sent: the grower would
    // count it as sent while the customer got nothing to pay.
    QFile pdf(mail.bijlage);
    // Opening the file is the test, so a file that exists but cannot be read is refused as well.
    // The exception carries the path.
    if (mail.bijlage.isEmpty() || !pdf.open(QIODevice::ReadOnly))
        throw std::runtime_error(FactuurNietGevonden(mail.bijlage).toStdString());
    // The PDF travels as a PDF: as plain text mail programs would mangle it.
    const QByteArray tekst
        = core::BijlagenmailTekst(kop, mail.tekst, {{QFileInfo(mail.bijlage).fileName(), pdf.readAll(), "application/pdf"}});
    core::VerstuurMail(instellingen, ontvangers, tekst);
}

QString FactuurNietGevonden(const QString &pdf)
{
    return QStringLiteral("Factuur niet gevonden :") + pdf;
}

} // namespace orders
