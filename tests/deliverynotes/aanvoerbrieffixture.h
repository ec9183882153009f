#pragma once
// A test database with what the delivery-note editor needs: the settings of
// a FloraHolland grower at Naaldwijk, and a few products with sort codes.
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/nieuweeab.h"
#include "platform/actions/dialogs.h"
#include "tests/deliverynotes/eabfixture.h"

struct AanvoerbriefFixture : EABFixture {
    core::TDMAlg alg{fx.dm}; // the program's id in a note's message
    // The modules as the program hands them to the windows a test opens;
    // they ask whatever answerer is installed at the moment of asking.
    const deliverynotes::Modules modules{fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab};

    AanvoerbriefFixture()
    {
        alginst(QStringLiteral("VES_NW"), QStringLiteral("J"));
        alginst(QStringLiteral("FH_A4"), QStringLiteral("N"));
        alginst(QStringLiteral("LEVERTIJD_FH"), QStringLiteral("06:15"));
        alginst(QStringLiteral("FHBARKODE"), QStringLiteral("AB1000"));
        product(1, QStringLiteral("TULP1"), QStringLiteral("Tulp Strong Gold"), QStringLiteral("J"), QStringLiteral("0.35"));
        product(2, QStringLiteral("TULP2"), QStringLiteral("Tulp Purple Prince"), QStringLiteral("J"), QString());
        product(3, QStringLiteral("ROOS1"), QStringLiteral("Roos Avalanche"), QStringLiteral("J"), QStringLiteral("0,40"));
        product(4, QStringLiteral("VIOOL"), QStringLiteral("Viola cornuta"), QStringLiteral("N"), QString());
        // Product 1 has a letter sort code and one beyond the letter's four.
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S20', '040', 1)"));
        sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S05', '012', 5)"));
        fx.dm.DatasetVerversen(fx.dm.cdsproductlijst);
    }

    void product(int nummer, const QString &kode, const QString &naam, const QString &snij, const QString &opmerking)
    {
        sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, FHFUSTKODE, INHOUDFUST, AANTALFUST, SNIJBLOEME, "
                           "ZICHTBAAR, OPMERKING) values (%1, '%2', '%3', '%4', 575, 50, 12, '%5', 'J', %6)")
                .arg(nummer)
                .arg(kode, naam, QString::number(1000 + nummer), snij,
                     opmerking.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(opmerking)));
    }

    // Small flowers at the clock, Naaldwijk, as the first note button makes it.
    static deliverynotes::NieuweEABKeuze klokBloemen()
    {
        deliverynotes::NieuweEABKeuze k;
        k.aanvoertype = core::TAanvoerType::atBloemKlok;
        k.berichttype = core::TBerichtType::btKlok;
        k.vestiging = core::TVestiging::vesNaaldwijk;
        k.kwekernummer = 4711;
        k.transport = core::TTransportmiddel::tmSTW;
        return k;
    }

    int aantal(const QString &tabel, const QString &waar)
    {
        return getal(QStringLiteral("select count(*) from %1 where %2").arg(tabel, waar));
    }
};
