#pragma once
// The grower's two prints in the benchmark, each by the program's own road:
// a new note with its lots, trolleys and letters, made as the note editor
// makes it and printed to PDF by the editor's print road, and an invoice
// printed to PDF as the invoicing window's "PDF Factuur" prints it. Only the
// print is timed. Every PDF is read back for the grower's name before its
// time counts, so a print that failed never passes for a quick one.
#include "bench/administratie.h"
#include "bench/tijd.h"
#include "core/database/dmalg.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/factuurafdruk.h"
#include "platform/reports/reportuitvoer.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace bench {

inline constexpr int kPartijenNieuweNota = 12;
inline constexpr int kTransactiesAfgedrukteFactuur = 20;

// What a grower has beyond his first settings: his company's name and his
// product list, each product with the sort codes its letters carry. Written
// over what is there, so that a database kept from an earlier build gets
// them as well.
inline void kwekerAanvullen(core::TDM &dm)
{
    dm.ExecSQL(QStringLiteral("update ALGINST set NAAM = 'Kwekerij Zonneveld'"));
    const struct {
        int nummer;
        const char *kode, *naam, *vbn, *lengte;
    } producten[] = {{1, "ROOS1", "Roos Avalanche", "104935", "050"},
                     {2, "ROOS2", "Roos Red Naomi", "114437", "060"},
                     {3, "ROOS3", "Roos Freedom", "109012", "070"}};
    for (const auto &p : producten) {
        dm.ExecSQL(QStringLiteral("update or insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, FHFUSTKODE, INHOUDFUST, AANTALFUST, "
                                  "SNIJBLOEME, ZICHTBAAR) values (%1, '%2', '%3', '%4', 575, 50, 12, 'J', 'J') matching (NUMMER)")
                       .arg(p.nummer)
                       .arg(QLatin1StringView(p.kode), QLatin1StringView(p.naam), QLatin1StringView(p.vbn)));
        // Stem length and ripeness, the two the code lists make compulsory for roses.
        for (const auto &[code, waarde, positie] : {std::tuple{"S20", p.lengte, 1}, std::tuple{"S05", "002", 2}})
            dm.ExecSQL(QStringLiteral("update or insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) "
                                      "values (%1, '%2', '%3', %4) matching (PRODUKT, BRIEFPOS)")
                           .arg(p.nummer)
                           .arg(QLatin1StringView(code), QLatin1StringView(waarde))
                           .arg(positie));
    }
    dm.DatasetVerversen(dm.cdsproductlijst);
}

// Throws unless `pad` is a PDF file whose text, as pdftotext reads it, holds the grower's name.
inline void pdfControleren(const QString &pad)
{
    if (QFileInfo(pad).size() <= 0)
        throw std::runtime_error("no PDF written: " + pad.toStdString());
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {pad, QStringLiteral("-")});
    if (!tekst.waitForFinished(60000) || tekst.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pad.toStdString());
    if (!QString::fromUtf8(tekst.readAllStandardOutput()).contains(QStringLiteral("Zonneveld")))
        throw std::runtime_error("the grower's name is not in " + pad.toStdString());
}

// The data modules a workstation has open, on one database.
struct Werkplek {
    Werkplek(testsupport::TestDatabase &db, const QString &vbnDatabase)
        : fx(db)
    {
        vbn.DataModuleCreate(vbnDatabase, fx.dialogs);
    }
    testsupport::TestDM fx;
    masterdata::TDM_VBN vbn{fx.dm};
    core::TDMAlg alg{fx.dm}; // the program's id in the note's message
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    orders::TDM_EKT ekt{fx.dm, vbn, fx.dialogs};
};

// Seconds of printing a new note to PDF in `map`: the note button's clock
// note, its lots typed in by product code (the trolleys following each), its
// setting-up block, then "PDF" with the grower's address on the letters, every
// question answered yes ("Is de brief correct afgedrukt ? ", "Barcode ophogen ?").
inline double notaAfdrukken(Werkplek &w, const QString &map)
{
    using namespace deliverynotes;
    Aanvoerbrief brief{w.fx.dm, w.vbn, w.eab, w.fx.dialogs};
    NotaKarren karren{w.fx.dm, w.fx.dialogs, brief};
    brief.NaOpslaan = [&] { karren.Bewaren(); };
    brief.Nieuw(klokNota());
    karren.Nieuw();
    for (int i = 0; i < kPartijenNieuweNota; ++i) {
        if (!brief.PartijToevoegen(QStringLiteral("ROOS%1").arg(1 + i % 3)))
            throw std::runtime_error("a lot could not be added to the new note");
        karren.PartijenGewijzigd();
    }
    brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
    w.fx.dialogs.clear();
    AfdrukInstellingen instellingen;
    instellingen.naw = true;
    QStringList bestanden;
    BriefBestemming bestemming{true, {}, map, [&](const QStringList &geschreven) { bestanden = geschreven; }};
    Afdrukroute route{w.fx.dm, w.vbn, brief};
    QElapsedTimer t;
    t.start();
    const Afdrukroute::Uitkomst uitkomst
        = AfdrukrouteVolgen(w.fx.dialogs, route, AfdrukModus::Afdrukken, instellingen, bestemming);
    const double seconden = t.nsecsElapsed() / 1e9;
    brief.NaOpslaan = nullptr;
    if (uitkomst != Afdrukroute::Uitkomst::Gemaakt || bestanden.isEmpty())
        throw std::runtime_error("the note was not printed: " + w.fx.dialogs.texts().join(QLatin1Char('|')).toStdString());
    for (const QString &bestand : bestanden)
        pdfControleren(bestand);
    return seconden;
}

// Seconds of printing a new invoice of the grower's oldest open transactions
// to PDF in `map` as "PDF Factuur" does: saved, numbered, written, and
// processed with its file after "Is de factuur correct verwerkt?".
inline double factuurAfdrukken(Werkplek &w, const QString &map)
{
    const std::vector<int> transacties = openTransacties(w.fx.dm, kTransactiesAfgedrukteFactuur);
    if (int(transacties.size()) != kTransactiesAfgedrukteFactuur)
        throw std::runtime_error("too few open clock transactions for the invoice");
    orders::MarkeerVoorFactuur(w.fx.dm, transacties);
    orders::Facturering f(w.fx.dialogs, w.ekt, kKweker, true, 0);
    f.Vastleggen();
    QElapsedTimer t;
    t.start();
    f.Bewaren();
    f.Nummeren();
    const QString bestand = f.PdfBestand(map);
    if (const QString reden = platform::SchrijfPDF(orders::FactuurPaginas(w.ekt), bestand); !reden.isEmpty())
        throw std::runtime_error("the invoice's PDF could not be written: " + reden.toStdString());
    f.Verwerkt(bestand);
    const double seconden = t.nsecsElapsed() / 1e9;
    pdfControleren(bestand);
    return seconden;
}

struct Afdruktijden {
    Tijd nota, factuur;
};
struct Afdrukvergelijking {
    Afdruktijden groot, leeg;
};

// Both prints on `groot` and on an empty database of the same grower in
// turn, three runs each, so that both meet the same load of the machine.
// Before each run `ontvangen` stores a day's clock transactions with message
// number `nummer` through the data modules it is given, as the mailbox does;
// the workstation's modules are opened before and closed after each run.
inline Afdrukvergelijking afdrukkenVergelijken(testsupport::TestDatabase &groot,
                                               const std::function<void(core::TDM &, masterdata::TDM_VBN &, int nummer)> &ontvangen)
{
    testsupport::TestDatabase leeg;
    testsupport::setForcedWrites(leeg.path(), true);
    testsupport::TestVbnDatabase vbnDatabase;
    {
        testsupport::TestDM fx(leeg);
        kwekerInstellen(fx.dm);
        kwekerAanvullen(fx.dm);
    }
    constexpr int kRuns = 3;
    std::array<double, kRuns> notaGroot{}, notaLeeg{}, factuurGroot{}, factuurLeeg{};
    const auto run = [&](testsupport::TestDatabase &db, int nummer, double &nota, double &factuur) {
        Werkplek w(db, vbnDatabase.path());
        ontvangen(w.fx.dm, w.vbn, nummer);
        const QTemporaryDir map;
        nota = notaAfdrukken(w, map.path());
        factuur = factuurAfdrukken(w, map.path());
    };
    for (int i = 0; i < kRuns; ++i) {
        run(groot, 920000 + i, notaGroot[i], factuurGroot[i]);
        run(leeg, 930000 + i, notaLeeg[i], factuurLeeg[i]);
    }
    return {{uitRuns(notaGroot), uitRuns(factuurGroot)}, {uitRuns(notaLeeg), uitRuns(factuurLeeg)}};
}

} // namespace bench
