#pragma once
// Waiting delivery notes with a buyer who wants clock transactions, for the
// send tests against a real SMTP server on 127.0.0.1.
#include "core/mail/mailinstellingen.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/servers/mailservers.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <chrono>

namespace verzendtest {

inline const QDateTime kNu(QDate::currentDate(), QTime(9, 30, 0));

inline QString datum(int dagenGeleden)
{
    return QStringLiteral("'%1'").arg(QDate::currentDate().addDays(-dagenGeleden).toString(QStringLiteral("dd.MM.yyyy")));
}

// Two waiting notes of buyer 700 who wants clock transactions: note 1 made
// today, note 2 three days ago (outside "Alleen vandaag"), each with two lots
// on one trolley. A received transaction (row 1 of its own) is linked to note 1.
struct Verzendfixture {
    explicit Verzendfixture(const QString &ektAdres = QStringLiteral("inkoop@koper.nl"))
    {
        f.alginst(QStringLiteral("DIR1"), map.path());
        f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@veiling.nl"));
        f.alginst(QStringLiteral("EM_SUBJECT"), QStringLiteral("FLOWAV;QUB"));
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, EMAIL_EKT, EKT_CC, EKT_VERSTUREN) "
                             "values (1, 'Koper', 700, '%1', 'kopie@koper.nl', 'J')")
                  .arg(ektAdres));
        const QString kolommen = QStringLiteral("AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT, KOPER_NUMMER");
        f.nota(1, kolommen, datum(0) + QStringLiteral(", 'UNA:+.? ''\nUNB+UNOA:3''\nUNZ+1''\n', 2, '1', '102', 'N', '9', '700'"));
        f.nota(2, kolommen, datum(3) + QStringLiteral(", 'UNB+2''\n', 2, '1', '102', 'N', '9', '700'"));
        for (int nota : {1, 2}) {
            for (int lot = 1; lot <= 2; ++lot)
                f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, FUST_CODE, FUST_AANTAL, "
                                     "FUST_INHOUD, PRIJS) values (%1, %2, %3, '2731', '533', 12, 50, 0.25)")
                          .arg(nota * 100 + lot)
                          .arg(nota)
                          .arg(lot));
            f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (%1, %1, 1, 24)").arg(nota));
        }
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID, BERICHT) values (11, 1, 1, 'mail-1', 'UNB+ONTVANGEN''\n')"));
        f.eab.overzicht().FilterEABOverzicht(11, QDate::currentDate()); // "Alleen vandaag", not sent
    }

    core::MailInstellingen instellingen(const testsupport::SmtpServer &server) const
    {
        core::MailInstellingen m;
        m.vanAdres = QStringLiteral("kweker@tulp.nl");
        m.smtpHost = QStringLiteral("127.0.0.1");
        m.smtpPoort = server.port();
        m.tijdslimiet = std::chrono::seconds(10);
        return m;
    }

    // The same server in the installation's settings, for windows that send.
    void mailNaar(const testsupport::SmtpServer &server)
    {
        f.alginst(QStringLiteral("EM_ADRES"), QStringLiteral("kweker@tulp.nl"));
        f.alginst(QStringLiteral("SNMTP_HOST"), QStringLiteral("127.0.0.1"));
        f.alginst(QStringLiteral("SNMTP_PORT"), QString::number(server.port()));
    }

    QTemporaryDir map;
    EABFixture f;
    testsupport::ScriptedDialogs &dialogs = f.fx.dialogs;
};

} // namespace verzendtest
