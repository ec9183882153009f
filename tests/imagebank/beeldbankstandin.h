#pragma once
// A stand-in of an auction's image web service on 127.0.0.1: it answers the
// SOAP posts of both operations with what the test gives it, records every
// request with its login, and can wait before answering (to let the client's
// time-out pass). Beside it, a fresh test database with account 1 set up for
// it and a program folder whose settings point at it.
#include "imagebank/storage/beeldbank.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/sqlliteral.h"
#include "tests/support/database/testdm.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct BeeldbankStandIn {
    struct Verzoek {
        std::string pad;
        std::string soapActie;
        std::string authorization;
        std::string body;
    };
    // How an answer goes wrong on the way, as real services and networks do:
    // the login refused (401), the body cut off half-way (the connection
    // closes before the announced length), or no answer at all until the
    // stand-in stops.
    enum class Storing { Geen, AanmeldingGeweigerd, Afgebroken, Stil };
    struct Antwoord {
        int status = 200;
        std::string body;
        Storing storing = Storing::Geen;
    };
    std::mutex slot;
    std::condition_variable vrijgeven; // a silent or slow answer waits for it
    bool stoppen = false;
    std::vector<Verzoek> verzoeken;
    Antwoord getImage;
    // When set, a fetch is answered per picture identification asked for
    // (instead of with getImage).
    std::function<Antwoord(const std::string &id)> getImagePerBeeld;
    Antwoord putImage{200, putImagesResponse(true)};
    std::atomic<int> wachtenMs{0};
    // Called on the server's thread with each request's SOAPAction, before it
    // is answered: a test records there what else had happened by then.
    std::function<void(const std::string &soapActie)> bijVerzoek;
    std::string login = "kweker";
    std::string wachtwoord = "geheim!";
    std::string andereLogin; // a second account's login:password, accepted too
    httplib::Server server;
    std::thread draad;
    int poort = 0;

    BeeldbankStandIn()
    {
        server.Post("/ccxcbb/commercialsupplierwebservice.asmx", [this](const httplib::Request &req, httplib::Response &res) {
            Antwoord antwoord;
            {
                std::lock_guard lock(slot);
                verzoeken.push_back({req.path, req.get_header_value("SOAPAction"), req.get_header_value("Authorization"), req.body});
                const bool ophalen = req.get_header_value("SOAPAction").find("GetImage") != std::string::npos;
                antwoord = !ophalen ? putImage : getImagePerBeeld ? getImagePerBeeld(gevraagdeId(req.body)) : getImage;
            }
            if (bijVerzoek)
                bijVerzoek(req.get_header_value("SOAPAction"));
            // A slow bank answers after `wachtenMs`; once the test is over
            // it answers no more, so that no test waits out a call its
            // client has long given up.
            {
                std::unique_lock lock(slot);
                if (vrijgeven.wait_for(lock, std::chrono::milliseconds(wachtenMs.load()), [this] { return stoppen; }))
                    return;
            }
            if (antwoord.storing == Storing::Stil) {
                std::unique_lock lock(slot);
                vrijgeven.wait(lock, [this] { return stoppen; });
                return;
            }
            const std::string aanmelding = req.get_header_value("Authorization");
            if (antwoord.storing == Storing::AanmeldingGeweigerd
                || (aanmelding != basis(login + ":" + wachtwoord) && (andereLogin.empty() || aanmelding != basis(andereLogin)))) {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"beeldbank\"");
                return;
            }
            res.status = antwoord.status;
            if (antwoord.storing == Storing::Afgebroken) {
                // Half of the announced body, then the connection closes.
                const auto body = std::make_shared<std::string>(antwoord.body);
                res.set_content_provider(body->size(), "text/xml; charset=utf-8", [body](std::size_t, std::size_t, httplib::DataSink &sink) {
                    sink.write(body->data(), body->size() / 2);
                    return false;
                });
                return;
            }
            res.set_content(antwoord.body, "text/xml; charset=utf-8");
        });
        poort = server.bind_to_any_port("127.0.0.1");
        draad = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BeeldbankStandIn()
    {
        {
            std::lock_guard lock(slot);
            stoppen = true;
        }
        vrijgeven.notify_all();
        server.stop();
        draad.join();
    }
    // The settings in program folder `map` point at this stand-in, and
    // account 1 of `dm` logs in as it expects.
    void aansluiten(const QString &map, core::TDM &dm, int tijdslimiet = 10)
    {
        QSettings ini(QDir(map).filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:%1").arg(poort));
        ini.setValue(QStringLiteral("Beeldbank/Tijdslimiet"), tijdslimiet);
        ini.setValue(QStringLiteral("Beeldbank/PortaalAdres"), QStringLiteral("https://portaal.example"));
        ini.sync();
        QFile wsdl(QDir(map).filePath(QStringLiteral("commercialsupplierwebservice .wsdl")));
        EXPECT_TRUE(wsdl.open(QIODevice::WriteOnly));
        wsdl.write("<definitions/>");
        wsdl.close();
        dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set EAN='8712345000011', LOGIN='kweker', WACHTWOORD='geheim!' where NUMMER=1"));
        // The central module's image bank is this storage; its accounts read again.
        static_cast<imagebank::Beeldbank &>(dm.beeldbankopslag()).accounts().refresh();
    }

    std::vector<Verzoek> ontvangen()
    {
        std::lock_guard lock(slot);
        return verzoeken;
    }

    // The picture identification (GLN and code) a request names.
    static std::string gevraagdeId(const std::string &verzoek)
    {
        const std::string begin = "schemeName=\"IRN\">";
        const std::size_t van = verzoek.find(begin);
        if (van == std::string::npos)
            return {};
        const std::size_t eind = verzoek.find('<', van + begin.size());
        return verzoek.substr(van + begin.size(), eind - van - begin.size());
    }

    static std::string basis(const std::string &loginWachtwoord)
    {
        return "Basic " + QByteArray::fromStdString(loginWachtwoord).toBase64().toStdString();
    }

    // A PutImage answer acknowledging one picture with `resultaat`, with error codes when given.
    static std::string putImagesResponse(bool resultaat, const std::vector<std::pair<std::string, std::string>> &codes = {})
    {
        std::string xml = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<PutImagesResponse xmlns=\"urn:fec:florecom:xml:data:draft:ImagesStandardMessage:5\"><Body>"
                          "<PutImagesResponseDetails><ImageAcknowledge><ImageResult>";
        xml += resultaat ? "true" : "false";
        xml += "</ImageResult></ImageAcknowledge></PutImagesResponseDetails></Body>";
        if (!codes.empty()) {
            xml += "<Error>";
            for (const auto &[code, omschrijving] : codes)
                xml += "<ErrorCode>" + code + "</ErrorCode><DescriptionText>" + omschrijving + "</DescriptionText>";
            xml += "</Error>";
        }
        return xml + "</PutImagesResponse></soap:Body></soap:Envelope>";
    }

    // A fetch answer with one picture line.
    static std::string imageLine(const std::string &id, const std::string &eind, const std::string &beeldBase64 = {},
                                 const std::string &categorie = "Supplier")
    {
        std::string lijn = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                           "<ImagesResponse xmlns=\"urn:fec:florecom:xml:data:draft:ImagesStandardMessage:5\"><Body>"
                           "<ImagesResponseDetails><ImageLine>"
                           "<ID schemeName=\"IRN\">" + id + "</ID><CategoryCode>" + categorie + "</CategoryCode>"
                           "<TakenDateTime>2024-03-01T10:00:00.000Z</TakenDateTime>"
                           "<Product><IndustryAssignedID>1234567</IndustryAssignedID><DescriptionText>Rosa Avalanche</DescriptionText></Product>";
        if (!eind.empty()) // none: the answer has no validity period
            lijn += "<ValidityPeriod><StartDateTime>2024-03-01T00:00:00Z</StartDateTime><EndDateTime>" + eind + "</EndDateTime></ValidityPeriod>";
        if (!beeldBase64.empty())
            lijn += "<DigitalImageBinaryObject mimeCode=\"image/jpeg\">" + beeldBase64 + "</DigitalImageBinaryObject>";
        return lijn + "</ImageLine></ImagesResponseDetails></Body></ImagesResponse></soap:Body></soap:Envelope>";
    }
    // What real services answer besides SOAP: nothing, a web page (a proxy's
    // login or error page), XML cut off halfway, and a service out of order.
    struct SlechtAntwoord {
        const char *naam;
        Antwoord antwoord;
        const char *begin; // what the grower's message quotes of it
    };
    static std::vector<SlechtAntwoord> slechteAntwoorden()
    {
        return {
            {"leeg", {200, ""}, "(leeg)"},
            {"HTML", {200, "<!DOCTYPE html><html><head><title>Aanmelden</title></head><body>Log in</body></html>"}, "\"<!DOCTYPE html>"},
            {"afgebroken XML", {200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ImagesRes"},
             "\"<soap:Envelope"},
            {"503", {503, "<html><body>Service Unavailable</body></html>"}, "tijdelijk buiten dienst (HTTP-status 503)"},
        };
    }

    // A SOAP fault without an error code: only the service's words.
    static std::string foutZonderCode(const std::string &tekst)
    {
        return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
               "<faultcode>soap:Server</faultcode><faultstring>" + tekst + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    }

    // A SOAP fault carrying error codes.
    static std::string fout(const std::vector<std::pair<std::string, std::string>> &codes)
    {
        std::string xml = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                          "<faultcode>soap:Client</faultcode><faultstring>Fout</faultstring><detail><Error>";
        for (const auto &[code, omschrijving] : codes)
            xml += "<ErrorCode>" + code + "</ErrorCode><DescriptionText>" + omschrijving + "</DescriptionText>";
        return xml + "</Error></detail></soap:Fault></soap:Body></soap:Envelope>";
    }
};

// The database, the program folder and the stand-in, with account 1
// ("FloraHolland", GLN 8712345000011) logging in as the stand-in expects.
struct BeeldbankFixture {
    testsupport::TestDM fx;
    QTemporaryDir programmamap;
    BeeldbankStandIn dienst;

    BeeldbankFixture(int tijdslimiet = 10)
    {
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        dienst.aansluiten(programmamap.path(), fx.dm, tijdslimiet);
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set DIR2=") + core::StrToSQL(programmamap.filePath(QStringLiteral("Fotoboek"))));
        fx.dm.cdsAlginst->refresh();
    }

    // A picture row of account 1; its file in the program folder when `inhoud` is given.
    void beeld(int nummer, const QString &beeldId, const QVariant &geldigTot, const QByteArray &inhoud = {},
               const QString &soort = QStringLiteral("S"))
    {
        const QString bestand = programmamap.filePath(beeldId + QStringLiteral(".jpg"));
        if (!inhoud.isEmpty()) {
            QFile f(bestand);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        QSqlQuery q(fx.dm.sqlConn());
        q.prepare(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESTAND, PRODUCTCODE, SOORT, HERGEBRUIKEN, GELDIG_TOTENMET, "
                                 "ACCOUNT, BEELDBANK, FOTOTYPE, S1, K1) values (?, ?, ?, '1234567', ?, 'N', ?, 1, 'F', 2, 'S20', '020')"));
        q.addBindValue(nummer);
        q.addBindValue(beeldId);
        q.addBindValue(bestand);
        q.addBindValue(soort);
        q.addBindValue(geldigTot);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        fx.beeldbank.BeeldenOpenen(false, 0);
    }
};
