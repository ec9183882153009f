#pragma once
// The photo-ID check of the prepared, unsent delivery notes of the last two
// days: every photo code their lots carry is checked at the image bank, and
// pictures the bank does not know yet are uploaded. One row per code, each
// coloured by its outcome; AllesGoed tells whether everything went well.
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;

struct FotoCodeRij {
    QString FOTOID;
    QString Uploaded; // "J" or "N"
    QString info;
    QString Bank; // "F" or "P"
    QString Foutcoden;
    // The upload's call got no verdict of the bank: Foutcoden holds the whole reason.
    bool ZonderOordeel = false;
    QString Bestand;
    QString Account;
    int Beeldnummer = 0;
    int Accountnummer = 0;
    // Colour codes of the cells (1 olive, 2 none, 3 lime, 4 red, 5 yellow,
    // 6 white, 7 light orange, 8 light yellow; others leave the cell as it is).
    int Kleur = 0;
    int KleurUploaded = 0;
    int kleurBestand = 0;
    int kleurID = 0;
    int kleurInfo = 0;
};

class FotoCodeControle {
public:
    // `vragen` hears the warnings of a pass and answers its questions.
    FotoCodeControle(core::TDM &dm, Beeldbank &beeldbank, platform::Dialogs &vragen);

    std::vector<FotoCodeRij> rijen;
    bool AllesGoed = true;
    // Set by the window's STOP or its progress window's "Stoppen" (also
    // during a call, which then ends without an answer).
    bool StopGevraagd = false;
    bool Bezig = true;
    // A check of the last pass got an answer of the bank.
    bool ContactGehad = false;
    // How long each check of a pass waits for the bank, when that is shorter
    // than the service's own time-out (the automatic check's 30 seconds).
    std::optional<int> controleTijdslimietSeconden;
    // The list covers every unsent note, whatever its date (the send run),
    // instead of those of the last two days.
    bool AlleWachtendeNotas = false;

    // Called after each change of a row (its index) and between rows, so a
    // window repaints and lets STOP and its timers through.
    std::function<void(int rij)> rijBijgewerkt;
    // The login test of an account whose login the bank refused, offered to
    // the grower during a check; a pass without it (the send run) only
    // reports the refusal on the row.
    std::function<void(int account)> accountControleren;

    void LijstVullen();
    void AllesControleren();
    void OntbrekendeUploaden();
    // The account a row's calls use: its own, else the first of its bank, else 1.
    int RijAccount(const FotoCodeRij &rij);

private:
    void bijgewerkt(int rij);
    void gestopt(int rij);
    core::TDM &m_dm;
    Beeldbank &m_beeldbank;
    platform::Dialogs &m_vragen;
};

// The first step of the send run: the photo codes of every unsent delivery
// note, whatever its date, that the image bank has not received yet are
// checked there and uploaded, one line per code tried, without a window.
// Every code not uploaded has its cause: a code the pass did not reach names
// where it ended, and one the bank holds but the photo book still lacks an
// upload date for counts as not uploaded. What the pass asks or tells goes
// to `vragen`.
QList<FotoUploadRegel> UploadVoorVerzenden(core::TDM &dm, Beeldbank &beeldbank, platform::Dialogs &vragen);

} // namespace imagebank
