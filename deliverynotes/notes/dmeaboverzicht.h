#pragma once
// The overview of all notes (the list on the main window) with its filters
// and calculated columns, and the sale results of one note. The filter rules
// and column texts are plain functions (eaboverzicht.h).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QObject;

namespace core {
class TDM;
}
namespace platform {
class Dataset;
class DatasetModel;
}

namespace deliverynotes {

class EABOverzicht {
public:
    // The datasets live as long as `eigenaar`; the central module's settings
    // give each note's address and subject.
    EABOverzicht(core::TDM &dm, QObject *eigenaar);

    // `vandaag` is the day the filter counts from (a test sets it).
    void FilterEABOverzicht(int code, const QDate &vandaag = QDate::currentDate());
    void VerversEABInfo();
    // The results of note `eab`; none for 0.
    void OpenOpbrengstInfo(int eab);

    // The overview's current note as the list's commands read it; all empty
    // or 0 without one.
    struct Regel {
        int nummer = 0;
        bool heeftBericht = false; // a message was made (BERICHT)
        QString bericht;
        QString emailadres;  // where the message goes
        bool isVerzonden = false;
        QDateTime verzonden; // invalid when not sent
        int aperakStatus = 0; // -1: no acknowledgement received
        int kwekernummer = 0;
        int fustenGeveild = 0;
        QString barcodes;
    };
    Regel HuidigeRegel() const;
    // A note as the list shows it, for the send run.
    struct Verzendregel {
        int nummer = 0;
        int status = 0;     // see BepaalStatus; 2: ready to send
        QString emailadres; // where the message goes
    };
    // Note `eab` as the list shows it now, read without moving the list's
    // current row; nullopt when the list (its filter) does not show it.
    std::optional<Verzendregel> VerzendregelVan(int eab) const;
    // The trolleys, containers and lots of the notes in the list not sent yet.
    // The list's own position stays.
    struct Totalen {
        int karren = 0;
        int fusten = 0;
        int partijen = 0;
    };
    Totalen NietVerzondenTotalen();

    // The overview; deleting a row deletes its note.
    platform::Dataset *const cdsEABInfo;
    // The three: the overview, then the note's lots and transactions of the results.
    std::array<platform::Dataset *, 3> datasets() const { return {cdsEABInfo, cdsEAB_PTYVWD_Info, cdsEAB_Transacties_info}; }

    // ---- The overview as a grid of another window (dmeaboverzichtrij.cpp) ----
    // A model over every column; the window picks and names the ones it shows.
    platform::DatasetModel *NotaModel(QObject *ouder) const;
    // Moves the overview's current note as a navigator does.
    enum class NotaStap { Eerste, TienTerug, Vorige, Volgende, TienVerder, Laatste };
    void NaarNota(NotaStap stap);
    // NUMMER of the overview's current note; nullopt when it is closed or empty.
    std::optional<int> HuidigeNota() const;
    // The stored message of the overview's current note as bytes; empty without one.
    QByteArray HuidigBericht() const;

    // ---- The overview as the main window's list (dmeaboverzichtrij.cpp) ----
    // The overview read again when it is open; false when it holds a change
    // of the grower's not written yet (it waits for it).
    bool NotasVerversen();
    // Only notes `notas` read again; false as above.
    bool NotasVerversen(const QList<int> &notas);
    // The open results of the note read again; false as above.
    bool OpbrengstenVerversen();
    // Whether the results read last hold a lot.
    bool HeeftOpbrengsten() const;
    // The two lists of a note's results.
    enum class Opbrengstlijst { Partijen, Transacties };
    // A model over every column of one of them.
    platform::DatasetModel *OpbrengstModel(Opbrengstlijst lijst, QObject *ouder) const;
    // `fn` runs on `ontvanger` after every read of the whole overview.
    void VolgInlezen(QObject *ontvanger, const std::function<void()> &fn) const;
    // Note `eab` made the current row; false when the list does not show it.
    bool ZoekNota(int eab);
    // The current row (from 1), and back to row `rij` after a note left the
    // list; nothing when the list has fewer rows now.
    int HuidigeRij() const;
    void NaarRij(int rij);

private:
    // The results of one note.
    platform::Dataset *const cdsEAB_PTYVWD_Info;
    platform::Dataset *const cdsEAB_Transacties_info;
    core::TDM &m_dm;
    int m_teVerwijderen = 0; // the note a delete is about to remove
};

} // namespace deliverynotes
