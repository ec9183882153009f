#pragma once
// The state of one EAB composition: the note, its kinds, the segments written
// so far, the warnings gathered for the user, the letter numbers to mark as
// used, and the trolley cursor that the lot group and the equipment block
// move as the interchange layout asks.
#include "deliverynotes/interchange/eabkenmerken.h"
#include "deliverynotes/interchange/eabnotitie.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace deliverynotes {

// Stops the composition; the text tells the user why no EAB was made.
class EabStop : public std::runtime_error {
public:
    explicit EabStop(const QString &tekst)
        : std::runtime_error(tekst.toStdString()), m_tekst(tekst) {}
    QString tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// The selected trolleys with a current row. Like a dataset cursor: next() on
// the last row sets eof and stays on that row.
class KarCursor {
public:
    void selecteer(const QList<EabKar> &karren, const QStringList &soorten);
    void first();
    void next();
    bool eof() const { return m_eof; }
    bool eersteRij() const { return m_positie == 0; }
    const EabKar &huidig() const { return *m_rijen.at(m_positie); }

private:
    std::vector<const EabKar *> m_rijen;
    std::size_t m_positie = 0;
    bool m_eof = true;
};

struct EabContext {
    const EabNotitie &notitie;
    EabKenmerken kenmerken;
    QStringList segmenten;
    QStringList meldingen;
    QStringList briefnummers; // BRIEFNR values to mark as used, in order
    KarCursor karren;
    bool a4 = false;
    bool monsterRonde = false; // the sample trolleys of a sample-trolley note are being written
    QString tijd;              // "hhmm" of the composition
    QString locatiecode;

    // Appends the segment unless it is blank.
    void AddSegment(const QString &segment);
    void markeerBriefnummer(const QString &briefnr);
};

} // namespace deliverynotes
