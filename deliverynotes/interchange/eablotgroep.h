#pragma once
// The segments that describe one lot inside every FLOWAV message of an EAB
// interchange, from PTY to the SGP group. The single segments are pure
// builders over the note, the lot and the current trolley: each returns the
// segment text, or an empty text when the segment is left out, and adds the
// warnings it raises to `meldingen`.
#include "deliverynotes/interchange/eabcontext.h"

#include <QStringList>

namespace deliverynotes {

// "NAD+<qualifier>+<value>'".
QString BuildNad(const QString &kwalificatie, const QString &waarde);
// "NAD+<qualifier>+<value>:160:9'", or for the delivery point
// "8714231208631" the address form from the delivery location.
QString BuildNadAddress(const EabNotitie &notitie, const QString &kwalificatie, const QString &waarde,
                        QStringList &meldingen);

QString BuildLoc(const EabNotitie &notitie);
QString BuildFtxAbm(const EabNotitie &notitie, const EabKenmerken &k, bool monsterRonde);
QString BuildFtxAcb(const EabKenmerken &k, const EabPartij &partij, QStringList &meldingen);
QString BuildPia(const EabPartij &partij);
// The IMD lines of the lot's sort codes (SK1 to SK4, the further codes and
// the country code of Rhein-Maas).
QStringList BuildSorteerkodeRegels(const EabNotitie &notitie, const EabKenmerken &k, const EabPartij &partij,
                                   QStringList &meldingen);
QStringList BuildPositieRegels(const EabPartij &partij);
QStringList BuildBeeldRegels(const EabNotitie &notitie, const EabPartij &partij, const EabKar &kar,
                             QStringList &meldingen);
QStringList BuildPrijsRegels(const EabKenmerken &k, const EabPartij &partij);

QString BuildSgpId(const EabNotitie &notitie, const EabKenmerken &k, const EabKar &kar, QStringList &meldingen);
QString BuildSgpLotId(const EabNotitie &notitie, const EabKar &kar, const EabPartij &partij, QStringList &meldingen);

// PTY with the barcode chosen for the lot and the current trolley; records
// the letter numbers to mark as used. Stops the composition when the barcode
// cannot be determined.
QString BuildFirstLotSegment(EabContext &ctx, const EabPartij &partij);

// The whole group of one lot, appended to the context's segments. At
// Aalsmeer the SGP part moves the trolley cursor.
void AddLotGroup(EabContext &ctx, const EabPartij &partij);

} // namespace deliverynotes
