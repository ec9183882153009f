#pragma once
// The mail that carries an invoice PDF to its grower: address, name and
// blind copy as the invoice mail window starts them, the standard text, and
// the sending (text plus the PDF as attachment) through the program's mail
// settings.
#include "core/mail/mailinstellingen.h"
#include "platform/actions/uitkomsten.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orders {

class TDM_EKT;

struct FactuurMail {
    QString aan;   // the recipient's address
    QString naam;  // the recipient's name
    QString bcc;   // the user's own address as blind copy; empty for none
    QString onderwerp = QStringLiteral("Factuur");
    QStringList tekst;
    QString bijlage; // the PDF's full path
};

// The mail for grower `kweker` (looked up in the growers of `dm`) with `pdf`
// attached; an unknown grower gets "[emailadres]" and "[onbekend]" and no
// blind copy. `eigenAdres` is the user's own address (NAW_MAIL).
FactuurMail FactuurMailVoorKweker(TDM_EKT &dm, const QString &pdf, int kweker, const QString &eigenAdres);
// The user's own address on letters (NAW_MAIL of the settings of `dm`).
QString EigenAdres(core::TDM &dm);

// The ten lines of the standard text.
QStringList FactuurMailStandaardTekst(const QString &pdf, const QString &naam);

// Sends the mail with the PDF attached through the one sending road: sent,
// or not with the reason. Without its PDF nothing is sent and the reason is
// FactuurNietGevonden.
platform::ItemUitkomst FactuurMailVersturen(const core::MailInstellingen &instellingen, const FactuurMail &mail,
                                        const QDateTime &moment = QDateTime::currentDateTime());

// "Factuur niet gevonden :" and the path.
QString FactuurNietGevonden(const QString &pdf);

} // namespace orders
