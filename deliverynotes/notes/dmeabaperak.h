#pragma once
// The acknowledgements (APERAK) of the notes, with their error lines, and
// the link of every acknowledgement to its note.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
class DatasetModel;
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

class EABAperaks {
public:
    // The datasets live as long as `nota`; the code lists describe the
    // message and document types, and `nota`'s overview names the note of
    // OpenAperaksVanEAB(-1).
    EABAperaks(core::TDM &dm, masterdata::TDM_VBN &vbn, TDM_EAB &nota);

    // Acknowledgement `nummer` with its error lines; false when there is none.
    bool OpenAperak(int nummer);
    // The acknowledgements of note `eab` (-1: the overview's current note),
    // newest first, with the error lines of the newest; `alle`: every
    // acknowledgement (and false). False when the note has none.
    bool OpenAperaksVanEAB(int eab, bool alle);
    // Links every acknowledgement to its note, then says "Klaar", followed by
    // `toelichting` (what reading the archive again reported) when there is one.
    void KoppelAperaks(platform::Dialogs &dlg, const QString &toelichting = {});

    platform::Dataset *const cdsAperak;
    platform::Dataset *const cdsAperak_Foutregels;

    // ---- What the acknowledgement window shows (dmeabaperakweergave.cpp) ----
    struct Kop {
        int nummer = 0;
        int fouttype = 0; // the highest of its error lines
        QString berichttypeOmschrijving;
        QString bronBerichttypeOmschrijving;
        QString bronDocumenttypeOmschrijving;
        QDateTime bronDatum;
    };
    // The open acknowledgement; nullopt when none is open.
    std::optional<Kop> OpenKop() const;
    struct Foutregel {
        QString partijref;
        QString volgnummer;
        QString tekst;
    };
    // The current error line of the open acknowledgement; nullopt without one.
    std::optional<Foutregel> HuidigeFoutregel() const;
    // The grid of the open acknowledgement's error lines, with its columns in
    // their order (the note's number of each line is not shown).
    platform::DatasetModel *FoutregelModel(QObject *ouder) const;
    static QStringList FoutregelKolommen();
    // `gekozen` runs, while `ontvanger` lives, whenever another error line
    // becomes the current one or the lines are read again.
    void VolgHuidigeFoutregel(QObject *ontvanger, std::function<void()> gekozen) const;

private:
    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    TDM_EAB &m_nota;
};

// An acknowledgement's own message type in words: a receipt confirmation
// (962) or an error message (963), else its description in the code lists'
// data element 1001, else the code with the remark that it is unknown.
QString AperakBerichttypeTekst(masterdata::TDM_VBN &vbn, const QString &code);

} // namespace deliverynotes
