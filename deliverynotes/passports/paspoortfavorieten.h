#pragma once
// The saved plant passports ("favourites") in the passport layout folder:
// "PPDATA4.XML", a client-dataset data packet (DATAPACKET with METADATA and
// one ROW per favourite), written whole after every save and delete. An
// older "PPDATA.XML" is taken over column by column when the new file does
// not exist yet.
#include "deliverynotes/passports/paspoort.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace deliverynotes {

// One favourite: its values by column name (texts; GeprintOp as an ISO date-time).
using PaspoortFavoriet = QHash<QString, QString>;

struct FavorietKolom {
    const char *naam;
    const char *soort; // "string", "dateTime" or "i4"
    int breedte;       // for "string"
};
// The columns of the settings file, in order.
const QList<FavorietKolom> &FavorietKolommen();

class PaspoortFavorieten {
public:
    // Reads the favourites of layout folder `map`. A file that cannot be read
    // is told through `dlg`, kept as "<name>.bak" and replaced by an empty list.
    void Laad(platform::Dialogs &dlg, const QString &map);
    // Writes every favourite to "PPDATA4.XML"; throws with the reason when
    // it cannot be written.
    void Bewaar() const;

    // The index of the favourite of that name; -1 when there is none.
    int Zoek(const QString &naam) const;
    // Both write the file; when that fails they throw and the list stays as it was.
    void Verwijder(int index);
    // Adds the favourite or replaces that at `index` (>= 0).
    void Zet(const PaspoortFavoriet &favoriet, int index = -1);

    const QList<PaspoortFavoriet> &Rijen() const { return m_rijen; }
    QString Bestand() const { return m_bestand; }
    // The rows came from the old file and are not written yet.
    bool Gemigreerd() const { return m_gemigreerd; }

private:
    void wijzig(const std::function<void()> &wijziging);

    QList<PaspoortFavoriet> m_rijen;
    QString m_bestand;
    bool m_gemigreerd = false;
};

// The favourite of a passport: every column from the passport; administratienummer,
// naam and adres kept from `oud`.
PaspoortFavoriet AlsFavoriet(const Paspoort &paspoort, const QString &omschrijving, const QString &layout,
                             const QDateTime &geprintOp, const PaspoortFavoriet &oud = {});
// A favourite's values over `paspoort` (the number of passports stays);
// `layout` gets its layout's file name.
void NeemFavoriet(Paspoort &paspoort, const PaspoortFavoriet &favoriet, QString &layout);

} // namespace deliverynotes
