/*
 * Runs an HTTP server on a free local port in its own thread, next to a database and a temporary
 * program folder made for one test. The test sets status, reply and delay, takes the address from
 * dienst(), turns it with service() into the call that Briefnummerbeheer makes, and reads the
 * recorded requests afterwards. The handler reads the reply fields without the lock, so they are
 * set before the call starts. The two functions at the end build the reply text from series and
 * end dates.
 */
#pragma once
// The letter-number stock on a fresh test database, with a stand-in of the
// auction's letter-number service on 127.0.0.1 that answers what the test
// gives it and records every request.
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "deliverynotes/letternumbers/briefnummerbeheer.h"
#include "tests/support/database/testdm.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct BriefnummerDienstStandIn {
    struct Verzoek {
        std::string soapActie;
        std::string body;
    };
    int status = 200;
    std::string antwoord;
    std::chrono::milliseconds wachten{0}; // before answering
    std::mutex slot;
    std::condition_variable gestopt; // ends the wait when the test is over
    bool stoppen = false;
    std::vector<Verzoek> verzoeken;
    httplib::Server server;
    std::thread draad;
    int poort = 0;

    BriefnummerDienstStandIn()
    {
        // The request is recorded before the wait, so a call whose client gives up still counts as
        // asked.
        server.Post("/FHBriefnrs.asmx", [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard lock(slot);
                verzoeken.push_back({req.get_header_value("SOAPAction"), req.body});
            }
            // Once the test is over a slow answer comes no more: no test
            // waits out a call its client has long given up.
            {
                std::unique_lock lock(slot);
                // Gives the value of stoppen when the wait ends. With no delay and the test still
                // running that is false at once, and the reply goes out.
                if (gestopt.wait_for(lock, wachten, [this] { return stoppen; }))
                    return;
            }
            res.status = status;
            res.set_content(antwoord, "text/xml; charset=utf-8");
        });
        // Binding comes first because it yields the port; listening blocks and therefore gets its
        // own thread. The loop below holds the test until the server runs.
        poort = server.bind_to_any_port("127.0.0.1");
        draad = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BriefnummerDienstStandIn()
    {
        {
            // Set under the lock, so a handler cannot miss the wake-up between checking stoppen
            // and going to sleep. Stopping the server then ends the listening thread, without
            // which join would not return.
            std::lock_guard lock(slot);
            stoppen = true;
        }
        gestopt.notify_all();
        server.stop();
        draad.join();
    }
    deliverynotes::BriefnummerDienst dienst(int seconden = 10) const
    {
        return {QStringLiteral("http://127.0.0.1:%1/FHBriefnrs.asmx").arg(poort), QStringLiteral("http://tempuri.org/"), seconden};
    }
};

struct BriefnummerFixture {
    testsupport::TestDM fx;
    QTemporaryDir programmamap;

    BriefnummerFixture() { core::ProgrammaMap = programmamap.path() + QLatin1Char('/'); }

    void alginst(const QString &kolom, const QVariant &waarde)
    {
        fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(kolom), waarde, true);
    }
    // `aantal` stock rows "S0001"... with NUMMER 1... .
    void voorraad(int aantal)
    {
        // The keys run from 1, so this is meant for an empty table; three rows give S0001 to
        // S0003.
        QSqlQuery q(fx.dm.sqlConn());
        q.prepare(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR) values (?, ?)"));
        for (int i = 1; i <= aantal; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(q.exec());
        }
    }
    QString logMap() const { return programmamap.filePath(QStringLiteral("Log")); }
    deliverynotes::Briefnummerbeheer::Service service(const deliverynotes::BriefnummerDienst &dienst)
    {
        // The settings are copied into the function, so it stays valid when service() was given a
        // temporary, as in service(standIn.dienst()).
        return [dienst](int aanvoerdernr, const QString &softwarecode, const QString &toegangscode) {
            return deliverynotes::FHOpvragenBriefnrs(dienst, aanvoerdernr, softwarecode, toegangscode);
        };
    }
};

inline QString briefnummerReeks(const QString &reeks, const QString &einddatum)
{
    return QStringLiteral("<Briefnummers><Reeks>%1</Reeks><Einddatum>%2</Einddatum></Briefnummers>").arg(reeks, einddatum);
}

inline QString briefnummerResultaat(const QString &inhoud)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><FHOpvragenBriefnrsResponse "
                          "xmlns=\"http://tempuri.org/\"><FHOpvragenBriefnrsResult>%1</FHOpvragenBriefnrsResult>"
                          "</FHOpvragenBriefnrsResponse></soap:Body></soap:Envelope>")
        .arg(inhoud);
}
