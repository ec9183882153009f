#pragma once
// What kind of delivery note a note is, and how far it has come: the rules
// behind the note module's questions (clock note, large lot, plants, Connect,
// take-home, sample trolley, QR code) and the derived status 0 to 9, as plain
// functions of the stored values, so that they hold the same for the current
// note, for an overview row and in tests.
#include "core/helpers/utype.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace deliverynotes {

// A "J"/"N" flag as stored: only "J" (after trimming CHAR padding) counts.
bool IsJa(const QString &vlag);

// Classification by supply type.
bool IsKlok(core::TAanvoerType type);
bool IsPlanten(core::TAanvoerType type);
bool IsBloemen(core::TAanvoerType type);
// The supply types 2, 4, 8 and 9, or a note whose GP flag is "J".
bool IsGrotePartij(core::TAanvoerType type, const QString &gp);
// SNYBLOEMEN "J" or "N" decides; any other value falls back to IsBloemen.
bool IsSnijbloemen(const QString &snybloemen, core::TAanvoerType type);

// Connect (a mediated sale, not a clock sale): btConnect, btIngeleverdeBrief
// and btStandaardVerkoop; btKlokservice only on a note that is no clock note.
// A value beyond the enumeration is no Connect, for the reason "onbekend BerichtType".
core::Omzetting<bool> IsConnectBerichtType(core::TBerichtType type, bool isKlok);

// One letter for all trolleys of a take-home note.
bool IsBDOEenBrief(int aantalPartijen, const QString &bdo, int aantalKarren, const QString &iedereKarEenBrief);
// Sample trolley in front of the clock at Naaldwijk, on Danish containers.
bool IsDenenveilen(bool monsterkarVoorKlok, core::TVestiging eindvestiging, core::TTransportmiddel middel);
// An Aalsmeer clock note on Danish containers without a sample trolley.
bool IsVBADCKlok(core::TVeiling veiling, bool isKlok, core::TTransportmiddel middel, bool monsterkarVoorKlok);
// Letters carry a QR code on A4 clock notes, except at Bleiswijk, Rhein-Maas,
// Ai2 and an undetermined site.
bool MetQRCode(bool a4, bool isKlok, core::TVestiging eindvestiging);

// What the status of a note is derived from. APERAK_STATUS empty reads as -1.
struct EABStatusGegevens {
    QVariant aperakStatus;
    bool heeftBericht = false; // BERICHT filled
    bool verzonden = false;    // VERZONDEN filled
    int fustenGeveild = 0;
    int fustenTotaal = 0;
};

// 0 to 9, the index into StatusTeksten().
int BepaalStatus(const EABStatusGegevens &eab);
// "onbepaald", "geen EAB aangemaakt", ... "gedeeltelijk geveild".
const QStringList &StatusTeksten();
QString StatusTekst(int status);

} // namespace deliverynotes
