#pragma once
// One lot of a received sale result (PTYVWD final account, PVWEDI interim
// account) or day statement (DAGSTA), as the result reader fills it and the
// stores write it. The value names are the columns they fill.
#include "core/helpers/utype.h"
#include "messaging/reading/bedrag.h"
#include "messaging/reading/sorteerkoden.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace messaging {

// A charge or discount on a lot; kinds 1 to 7 (0: a code the program does not know).
struct THeffing {
    int soort = 0;
    Bedrag percentage;
    Bedrag bedrag;
};

// The charge kind of an ALC code: "AAC" 1 (BI), "CAB" 2 (KAR), "FA" 3 (BDO),
// "FC" 4 (PARTY), "FI" 5 (PROVISIE), "PAD" 6 (EAB), "TD" 7 (BB), else 0.
int HeffingSoort(QStringView code);


// One clock transaction of a lot, or a correction of one.
struct TPTYVWD_LIN_Transacties {
    int KOPERNR = 0;
    QString KOPER;
    QString KOPER_AGENCY;
    int AANTAL = 0;
    Bedrag PRIJS;
    int PRIJS_EENHEID = 0;
    QDateTime Veiltijd;
    QString FTXCode;
    bool Correctie = false;
    QDateTime Correctiedatum;
    QString Correctietekst;
};

struct TPartij {
    // The message the lot came in: its reference (UNH; "1" becomes the
    // interchange time "_ddMMyy-hh:mm") and date (DTM+137, else the
    // interchange's). With the lot's barcode, auction and sale day they tell
    // the same result read again, or resent in another interchange, which
    // replaces its own rows and nothing else.
    QString BERICHT;
    QDateTime DATUM_DAGAFSCHRIFT;
    QString PARTY_ID = QStringLiteral("onbepaald");
    QString BARCODE = QStringLiteral("onbepaald");
    int PRODUCT = 0;
    QString PTYVWD_PRODUCTOMSCHRIJVING;
    QString PLANTENPASPPORT;
    QString BI;
    QString BI_TEKST;
    QString KEURMEESTER;
    QDateTime DATUM_TRANSACTIE;
    int TRANSACTIE_VEILING = 0;
    int TRANSACTIE_KLOKNUMMER = 0;
    int SERVICECODE = 0;
    int FUSTCODE = 0;
    int FUSTINHOUD = 0;
    int AANTAL_TRANSPORTMIDDEL = 0;
    int AANTAL_TABLEAUS = 0;
    int TRANSPORMIDDEL = 0;
    core::TVerkoopwijze VERKOOPWIJZE = core::TVerkoopwijze::vwOnbekend;
    QChar BTW = u'?';
    Bedrag VEILING_GEMPRIJS;
    int VEILING_PRIJSEENHEID = 0;
    int VEILING_VERKOCHT = -1;

    std::vector<TrecSorteerKoden> Kenmerken;
    std::vector<THeffing> Heffingen;
    std::vector<TPTYVWD_LIN_Transacties> LINRegels;
    bool HeeftCorrecties = false;
    bool HeeftVerkopen = false;
};

} // namespace messaging
