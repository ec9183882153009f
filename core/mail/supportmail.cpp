/*
 * Composes a message for the support mailbox and sends it, with files attached when there are any.
 * One routine makes the lines from the sender's details and the remark, another gathers file paths
 * by kind and date range, and the last turns such lines and paths into mail text and hands it to
 * VerstuurMail. The three share no state: what the first two return has the form the third takes.
 */
#include "core/mail/supportmail.h"

#include "core/helpers/bestandenopdatum.h"
#include "core/mail/mailopmaak.h"
#include "core/mail/mailtransport.h"

#include <QFile>
#include <QFileInfo>

namespace core {

QStringList SupportBerichtTekst(const SupportAfzender &afzender, const QStringList &opmerking)
{
    QStringList regels{QStringLiteral("BERICHT UIT TULVERMARK"), QStringLiteral("Kweker    :") + afzender.naam};
    // With no number the line is still there, with nothing after the colon; from two on, each
    // number gets its own line with its auction.
    if (afzender.kwekernummers.size() < 2) {
        regels << QStringLiteral("Kwekernummer :")
                      + (afzender.kwekernummers.isEmpty() ? QString() : afzender.kwekernummers.first().kwekernummer);
    } else {
        for (const EigenKwekernummer &nummer : afzender.kwekernummers)
            regels << QStringLiteral("Kwekernummers :") + nummer.kwekernummer + QStringLiteral(" (")
                          + VeilingToString(nummer.veiling) + QLatin1Char(')');
    }
    regels << QStringLiteral("Telefoon 1:") + afzender.telefoon1 << QStringLiteral("Telefoon 2:") + afzender.telefoon2
           << QStringLiteral("Fax       :") + afzender.telefax << QStringLiteral("QX Versie :") + afzender.versie;
    const QString streep(44, QLatin1Char('-'));
    regels << streep << opmerking << streep;
    return regels;
}

QStringList SupportBijlagen(const SupportBijlageMappen &mappen, const SupportBijlageKeuze &keuze, const QDate &van,
                            const QDate &tot)
{
    QStringList alle;
    const auto voegToe = [&](bool gekozen, const QString &map) {
        if (!gekozen)
            return;
        QStringList bestanden;
        BestandenInMapOpDatum(bestanden, map, van, tot);
        alle << bestanden;
    };
    // The order of these calls fixes the order of the returned paths.
    voegToe(keuze.eab, mappen.verzondenEAB);
    voegToe(keuze.orders, mappen.gelezenOrders);
    voegToe(keuze.responses, mappen.orderResponses);
    return alle;
}

void VerstuurSupportMail(const MailInstellingen &instellingen, const QString &aan, const QStringList &regels,
                         const QStringList &bijlagen, const QDateTime &moment)
{
    MailKop kop;
    kop.vanAdres = instellingen.vanAdres;
    kop.vanNaam = instellingen.vanNaam;
    kop.aan = QStringList{aan.trimmed()};
    kop.onderwerp = QStringLiteral("Tulvermark bericht");
    kop.datum = moment;
    QByteArray tekst;
    if (bijlagen.isEmpty()) {
        tekst = TekstmailTekst(kop, regels);
    } else {
        QList<MailBijlage> delen;
        for (const QString &pad : bijlagen) {
            QFile bestand(pad);
            // One unreadable file stops everything before a connection is made, so no mail goes
            // out with files missing.
            if (!bestand.open(QIODevice::ReadOnly))
                throw MailFout(QStringLiteral("Bestand kan niet worden gelezen: ") + pad);
            // The receiver sees the file's name, not the folders of this PC.
            delen << MailBijlage{QFileInfo(pad).fileName(), bestand.readAll()};
        }
        tekst = BijlagenmailTekst(kop, regels, delen);
    }
    // Blind copies from the settings are not added here, unlike in MailBestandVersturen.
    VerstuurMail(instellingen, kop.aan, tekst);
}

} // namespace core
