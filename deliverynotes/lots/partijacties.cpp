/*
 * Handles what surrounds adding an order line to a note as a lot, and reads two lot columns for a
 * whole note at once. The first function runs before the line is added and posts pending edits;
 * the second runs after it, fills in a missing buyer, redoes the lot letters and then recalculates
 * the trolleys. The two column readers only query the database and return a hash keyed by lot
 * number.
 */
#include "deliverynotes/lots/partijacties.h"

#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/trolleys/karverdeling.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "masterdata/codelists/dmvbn.h"

#include <QSqlRecord>

namespace deliverynotes {

void BestellingAlsPartijVoorbereiden(Aanvoerbrief &brief)
{
    TDM_EAB &eab = brief.module();
    // The header is posted before the lots. A closed dataset, or one in Browse, has nothing
    // pending and is skipped.
    for (platform::Dataset *ds : {eab.cdsEAB, eab.cdsPartijen})
        if (ds->active() && ds->state() != platform::DatasetState::Browse)
            ds->post();
}

void BestellingAlsPartijAfronden(platform::Dialogs &dlg, masterdata::TDM_VBN &vbn, Aanvoerbrief &brief, NotaKarren &karren,
                                 const core::GekozenBestelling &keuze)
{
    TDM_EAB &eab = brief.module();
    platform::Dataset *nota = eab.cdsEAB;
    // A buyer already on the note wins; the order's buyer is used only when the note has no EAN
    // and the order does.
    if (nota->fieldByName(QStringLiteral("EAN_KOPER")).asString().trimmed().isEmpty() && !keuze.koperEan.isEmpty()) {
        int koper = 0;
        QString naam;
        vbn.relaties().GetKoperBijEAN(keuze.koperEan, koper, naam, dlg);
        brief.ZetVeld(QStringLiteral("EAN_KOPER"), keuze.koperEan);
        // A number of 0 or less is stored as empty text, while the EAN is kept.
        brief.ZetVeld(QStringLiteral("KOPER_NUMMER"), koper > 0 ? QString::number(koper) : QString());
        brief.ZetVeld(QStringLiteral("KOPER_NAAM"), naam.trimmed().left(30));
        if (nota->editing())
            nota->post();
    }

    // The new lot takes its letter code and follow letter like any lot
    // added; one lot more than a letter takes starts the next letter.
    brief.BarcodesBepalen(false);
    karren.MarkeerGewijzigd();
    karren.Berekenen(Wijziging::Aantallen);
}

QHash<int, QString> SnijbloemenVanNota(const QSqlDatabase &db, int eab)
{
    QHash<int, QString> vlaggen;
    // The inner join drops lots without a product, so a caller must expect lot numbers that are
    // not in the hash.
    for (const QSqlRecord &r : platform::leesRijen(db, QStringLiteral("select l.NUMMER, p.SNIJBLOEME from EAB_PARTIJEN l join PRODUKT p on p.NUMMER = l.PRODUCTNUMMER "
                                                                      "where l.EAB = ?"),
                                                   {eab}))
        vlaggen.insert(r.value(0).toInt(), r.value(1).toString().trimmed());
    return vlaggen;
}

QHash<int, QString> ExtraSorteerkenmerkenTeksten(const QSqlDatabase &db, int eab)
{
    QHash<int, QString> teksten;
    // The first code of a lot creates its text and later ones are appended, so two codes give "[1]
    // S20:040, [2] S05:3, " with the last comma kept. Code and value go into one arg call, so a
    // percent sign in the code is not taken for a placeholder.
    for (const QSqlRecord &r : platform::leesRijen(db, QStringLiteral("select s.PARTIJ, s.VOLGNUMMER, s.SORTEERKODE, s.WAARDE from EAB_PARTIJ_SORTEERKODEN s "
                                                                      "join EAB_PARTIJEN l on l.NUMMER = s.PARTIJ where l.EAB = ? "
                                                                      "order by s.PARTIJ, s.VOLGNUMMER"),
                                                   {eab}))
        teksten[r.value(0).toInt()] +=
            QStringLiteral("[%1] %2:%3, ").arg(r.value(1).toInt()).arg(r.value(2).toString().trimmed(), r.value(3).toString().trimmed());
    return teksten;
}

} // namespace deliverynotes
