#pragma once
// The remark a grower mails to the supplier's support mailbox: its text with
// the grower's details, the message files of a period as attachments, and
// the sending through the program's mail settings.
#include "core/database/dmalg.h"
#include "core/mail/mailinstellingen.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

struct SupportAfzender {
    QString naam;
    QString telefoon1;
    QString telefoon2;
    QString telefax;
    QList<EigenKwekernummer> kwekernummers;
    QString versie;
};

// The lines of the mail: the grower's details, then the remark between two
// lines of 44 hyphens.
QStringList SupportBerichtTekst(const SupportAfzender &afzender, const QStringList &opmerking);

// The folders whose files of a period go along, in this order.
struct SupportBijlageMappen {
    QString verzondenEAB; // or the program folder's "Log" folder in log mode
    QString gelezenOrders;
    QString orderResponses;
};
struct SupportBijlageKeuze {
    bool eab = false;
    bool orders = false;
    bool responses = false;
    bool any() const { return eab || orders || responses; }
};
// A chosen folder that is not set stops the action with its message (see
// BestandenInMapOpDatum).
QStringList SupportBijlagen(const SupportBijlageMappen &mappen, const SupportBijlageKeuze &keuze, const QDate &van,
                            const QDate &tot);

// Sends the mail "Tulvermark bericht" to `aan`: a plain text mail without
// files, else a text with the files attached in order. Errors are thrown
// (MailFout).
void VerstuurSupportMail(const MailInstellingen &instellingen, const QString &aan, const QStringList &regels,
                         const QStringList &bijlagen, const QDateTime &moment = QDateTime::currentDateTime());

} // namespace core
