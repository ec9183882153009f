#pragma once
// The EAB interchange of one delivery note: an EDIFACT interchange of FLOWAV
// messages (version 002:012, 002:002 for Plantion) in syntax level A, one
// segment per line. One message per trolley, or one per pass for Aalsmeer
// and single-message take-home notes; a sample-trolley note writes its sample
// trolleys first and then the trolleys that go to the clock. Every message
// carries all lots of the note.
//
// Composing is a pure function of the note copy: the clock, the program id
// and the interchange counter come in through EabOpties, the warnings for the
// user and the letter numbers to mark as used come out in the result.
#include "deliverynotes/interchange/eabcontext.h"
#include "deliverynotes/interchange/eabnotitie.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deliverynotes {

struct EabOpties {
    bool a4 = false;                  // letters printed on A4 from the letter-number stock
    QDateTime nu;                     // the moment of composition
    QString programmaId;              // "QXP" + build
    std::function<int()> volgendeTeller; // the next interchange counter (1 to 9999)
};

struct EabResultaat {
    QStringList segmenten;    // empty when the composition stopped
    QString documentId;       // the interchange reference
    QString fout;             // why the composition stopped; empty on success
    QStringList meldingen;    // warnings for the user, each once, in the order they first arose
    QStringList briefnummers; // letter numbers to mark as used once the file is written
    bool gelukt() const { return fout.isEmpty(); }
};

EabResultaat ComposeEabMessage(const EabNotitie &notitie, const EabOpties &opties);

// The location code of the receiving site; nullopt for an undetermined site.
std::optional<QString> BuildLotLocationCode(const EabKenmerken &k);

// The reference of the current trolley's message.
QString BuildMessageReference(EabContext &ctx, const EabOpties &opties);

// Appends the equipment segments that close the current message.
void BuildEquipmentBlock(EabContext &ctx);

// Aalsmeer notes and take-home notes without a letter per trolley write one
// message per pass, whose equipment block walks all trolleys.
bool IsEenBerichtNotitie(const EabNotitie &notitie, const EabKenmerken &k);

} // namespace deliverynotes
