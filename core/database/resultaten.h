#pragma once
// What the auctions send back, in the main database: the delivery note of a
// letter barcode, sale results (PTYVWD) linked to their delivery notes with
// their totals, clearing the result tables, and the acknowledgement status of
// a mail.
#include "core/helpers/utype.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace core {

class Resultaten {
public:
    // `verbinding`: the name of the central module's connection.
    explicit Resultaten(const QString &verbinding);

    // The delivery note of a letter barcode: 0 none, -1 not a barcode of that auction.
    // Letter numbers recur: when several notes carry the code, the note is the
    // newest of that auction delivered on or before `datum` (the message's
    // day), sent or not, of one day the one made last; 0 when none fits.
    // `meerdere` (when given) is set when that choice was not unambiguous:
    // none fits, another fits the same day, or the chosen note was never sent.
    int Get_EABVanBarcode(const QString &barcode, TVeiling veiling, const QDateTime &datum = {},
                          bool *meerdere = nullptr);
    // Links the rows since the first delivery note (`alle`), else those of note
    // `eabNummer`, else those not linked yet; then totals FUSTEN_GEVEILD per note.
    // A note number that is no number is refused (OngeldigVerzoek).
    void PTYVWD_KoppelenAanEAB(bool alle, const QString &eabNummer);
    void PTYVWD_SorteerkodenBijwerken(const QString &bericht); // empty: all messages
    void PTYVWD_TotalenBijwerken(const QString &bericht);      // empty: all messages
    void OverzichtTabellenLegen();
    // Removes every sale result row (PTYVWD) of every day and auction.
    void OpbrengstenWissen();
    TAperakStatus Get_AperakStatusVanMail(const QString &mailId, QString &partij);

private:
    QSqlDatabase db() const;

    QString m_verbinding;
};

} // namespace core
